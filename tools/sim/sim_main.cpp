// rkv3ma-sim: the simulated device, PC Wi-Fi and Internet on 127.0.0.1 (see sim_world.h).
//   rkv3ma-sim [--scenario NAME] [--port-file PATH] [--restart-seconds N] [--dhcp-seconds N]
// Prints the port (or writes it to PATH) once it listens; runs until SIGINT or SIGTERM.
#include "sim_world.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char* argv[]) {
    std::string scenario_name = "happy";
    std::string port_file;
    double restart_seconds = -1;
    double dhcp_seconds = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value == nullptr) {
            std::fprintf(stderr, "rkv3ma-sim: %s needs a value\n", option.c_str());
            return 2;
        }
        if (option == "--scenario") scenario_name = value;
        else if (option == "--port-file") port_file = value;
        else if (option == "--restart-seconds") restart_seconds = std::atof(value);
        else if (option == "--dhcp-seconds") dhcp_seconds = std::atof(value);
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
    if (restart_seconds >= 0) scenario->restart_seconds = restart_seconds;
    if (dhcp_seconds >= 0) scenario->dhcp_seconds = dhcp_seconds;

    // Signals are taken by sigwait below, on this thread alone.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    rkv3ma_sim::World world(*scenario);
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
