// rkv3ma-sim: the simulated devices, PC Wi-Fi and Internet on 127.0.0.1 (see sim_world.h).
//   rkv3ma-sim [--scenario NAME] [--firmware parts|stock-2014|stock-2015] [--lapse-before scan|submission|status]
//              [--portal-style redirect|meta-refresh|script|status-511] [--port-file PATH] [--request-log PATH]
//              [--restart-seconds N] [--dhcp-seconds N] [--join-seconds N] [--pc-on SSID]
// Prints the port (or writes it to PATH) once it listens; runs until SIGINT or SIGTERM.
#include "sim_world.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

void print_usage() {
    std::string firmwares;
    for (const rkv3ma_sim::FirmwareTraits& traits : rkv3ma_sim::firmwares) {
        firmwares += std::string(firmwares.empty() ? "" : ", ") + traits.name;
    }
    std::printf("Usage: rkv3ma-sim [OPTION VALUE]...\n"
                "The simulated RKV3MA, PC Wi-Fi and Internet on 127.0.0.1. Prints its port (or writes it to the\n"
                "port file) once it listens, and runs until SIGINT or SIGTERM.\n\n"
                "  --scenario NAME          happy (default), slow-wifi, wifi-never, dhcp-never, location-refused,\n"
                "                           wifi-off, ethernet-only, expiring-login, device-500s, malformed-json,\n"
                "                           old-uplink, configured (already a client of HomeNet, online at the\n"
                "                           start); the networks around the device: other-internet,\n"
                "                           home-router-on-cable, same-subnet, ethernet-other-internet,\n"
                "                           ethernet-home-router, lease-gap, proxy (set http_proxy to the\n"
                "                           simulator's address), portal, portal-no-icmp; the air and the user:\n"
                "                           wrong-password (the cable goes in once asked), form-rejects-key,\n"
                "                           open-network, wpa3-only, enterprise, hidden-network, 5ghz-only; the\n"
                "                           PC: pc-on-home-office (its Wi-Fi on HomeOffice at the start); more\n"
                "                           devices: two-devices (RKV3MA-5F2A as in happy, RKV3MA-7C11 as in\n"
                "                           wifi-never)\n"
                "  --firmware NAME          %s (default: parts)\n"
                "  --lapse-before KIND      the login lapses once, just before the first scan, submission or status\n"
                "  --portal-style STYLE     how the sign-in page answers: redirect (default, a 302 to its login\n"
                "                           page), meta-refresh or script (a page that sends the browser there),\n"
                "                           status-511 (Network Authentication Required with such a page)\n"
                "  --port-file PATH         write the port to PATH instead of printing it\n"
                "  --request-log PATH       append a line to PATH for each request that reaches a device's address:\n"
                "                           SSID METHOD PATH (the answering device, - for none; the session token\n"
                "                           masked, no query, no body), flushed line by line\n"
                "  --restart-seconds N      how long the device's wireless restart takes\n"
                "  --dhcp-seconds N         how long the external network takes to give the device an address\n"
                "  --join-seconds N         how long the PC's Wi-Fi takes to join a network after a connect\n"
                "  --pc-on SSID             the PC's Wi-Fi is on SSID at the start, with a stored profile (an\n"
                "                           external network of the air, or one added for it)\n"
                "  --help                   this text\n",
                firmwares.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
    std::string scenario_name = "happy";
    std::string port_file;
    std::string request_log;
    double restart_seconds = -1;
    double dhcp_seconds = -1;
    double join_seconds = -1;
    std::string firmware_name = "parts";
    std::string lapse_before;
    std::string portal_style = "redirect";
    std::string pc_on;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            print_usage();
            return 0;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value == nullptr) {
            std::fprintf(stderr, "rkv3ma-sim: %s needs a value\n", option.c_str());
            return 2;
        }
        if (option == "--scenario") scenario_name = value;
        else if (option == "--port-file") port_file = value;
        else if (option == "--request-log") request_log = value;
        else if (option == "--restart-seconds") restart_seconds = std::atof(value);
        else if (option == "--dhcp-seconds") dhcp_seconds = std::atof(value);
        else if (option == "--join-seconds") join_seconds = std::atof(value);
        else if (option == "--firmware") firmware_name = value;
        else if (option == "--lapse-before") lapse_before = value;
        else if (option == "--portal-style") portal_style = value;
        else if (option == "--pc-on") pc_on = value;
        else {
            std::fprintf(stderr, "rkv3ma-sim: unknown option %s\n", option.c_str());
            return 2;
        }
        ++i;
    }
    auto scenario = rkv3ma_sim::scenario_named(scenario_name);
    if (!scenario) {
        std::fprintf(stderr, "rkv3ma-sim: unknown scenario %s\n", scenario_name.c_str());
        return 2;
    }
    const auto firmware = rkv3ma_sim::firmware_named(firmware_name);
    if (!firmware) {
        std::fprintf(stderr, "rkv3ma-sim: unknown firmware %s (parts, stock-2014, stock-2015)\n", firmware_name.c_str());
        return 2;
    }
    if (!lapse_before.empty() && lapse_before != "scan" && lapse_before != "submission" && lapse_before != "status") {
        std::fprintf(stderr, "rkv3ma-sim: --lapse-before takes scan, submission or status\n");
        return 2;
    }
    const auto style = rkv3ma_sim::portal_style_named(portal_style);
    if (!style) {
        std::fprintf(stderr, "rkv3ma-sim: --portal-style takes redirect, meta-refresh, script or status-511\n");
        return 2;
    }
    scenario->firmware = *firmware;
    scenario->portal_style = *style;
    scenario->lapse_before = lapse_before;
    if (restart_seconds >= 0) scenario->restart_seconds = restart_seconds;
    if (dhcp_seconds >= 0) scenario->dhcp_seconds = dhcp_seconds;
    if (join_seconds >= 0) scenario->join_seconds = join_seconds;
    if (!pc_on.empty()) scenario->pc_on = pc_on;

    // Signals are taken by sigwait below, on this thread alone.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    rkv3ma_sim::World world(*scenario);
    if (!request_log.empty() && !world.log_requests(request_log)) {
        std::fprintf(stderr, "rkv3ma-sim: cannot write the request log %s\n", request_log.c_str());
        return 2;
    }
    const int port = world.bind();
    if (port <= 0) {
        std::fprintf(stderr, "rkv3ma-sim: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::thread serving([&] { world.listen(); });
    if (port_file.empty()) {
        std::printf("%d\n", port);
        std::fflush(stdout);
    } else {
        const std::string temporary = port_file + ".part";
        std::ofstream(temporary) << port << "\n";
        std::rename(temporary.c_str(), port_file.c_str());  // readers see the whole number or nothing
    }
    int received = 0;
    sigwait(&stop_signals, &received);
    world.stop();
    serving.join();
    return 0;
}
