#pragma once

// The simulated world of the demo and the end-to-end tests: an RKV3MA device with its LuCI web
// interface, the PC's Wi-Fi as the fake netsh sees it, and the Internet behind the device. It
// runs in real time and answers over HTTP on 127.0.0.1 only.

#include "luci_firmware.h"

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rkv3ma_sim {

using Clock = std::chrono::steady_clock;

// Credentials of the simulated device: simulator-only values, known to the demo script.
inline constexpr const char* device_ssid = "RKV3MA-5F2A";
inline constexpr const char* device_wifi_key = "sim-device-wifi";
inline constexpr const char* router_user = "admin";
inline constexpr const char* router_key = "sim-admin";

struct ExternalNetwork {
    std::string ssid;
    std::string key;
    int signal;
};

struct Scenario {
    double restart_seconds = 3;  // the device's Wi-Fi is gone this long after a submission
    double join_seconds = 1.5;   // from a connect command (or the device's return) to the join
    bool device_never_returns = false;
    double dhcp_seconds = 2;          // from the client link to the WWAN lease
    bool dhcp_never = false;          // until told to grant the lease
    bool location_refused = false;    // netsh refuses to list networks (Windows 11 24H2 text)
    bool wifi_off = false;            // the WLAN service is not running; the device answers on the cable
    bool ethernet_only = false;       // no device Wi-Fi in the air; the device answers on the cable
    int session_requests = 0;         // firmwares that count requests: this many before the login lapses; 0: never
    double errors_seconds = 0;        // status pages answer 500 this long after a submission
    int malformed_polls = 0;          // the first wireless status answers are not JSON
    bool old_uplink = false;          // the device is a client of another network before
    double reload_delay_seconds = 0;  // from a submission to the start of the wireless restart
    Firmware firmware = Firmware::parts;
    double session_seconds = 0;  // firmwares that time logins: the login lapses this long after it; 0: never
    std::string lapse_before;    // "scan", "submission" or "status": the login lapses once, just before
    // The networks around the device, which a real PC has besides its link to it:
    bool other_internet = false;        // a second way to the Internet (a phone), preferred by Windows' metrics
    bool upstream_internet = true;      // the external networks lead on to the Internet
    bool home_router_on_cable = false;  // a home router at the device's address, cabled, preferred for its range
    bool same_subnet = false;           // the external networks give out the device's own range
};

// Reads a scenario name ("happy", "slow-wifi", "wifi-never", "dhcp-never", "location-refused",
// "wifi-off", "ethernet-only", "expiring-login", "device-500s", "malformed-json", "old-uplink",
// "other-internet", "home-router-on-cable", "same-subnet"); nothing for an unknown one.
std::optional<Scenario> scenario_named(const std::string& name);

class World {
public:
    explicit World(Scenario scenario);

    // Serves the device, the PC's commands and the Internet on 127.0.0.1 until stop().
    int bind();  // the port
    void listen();
    void stop();

private:
    struct CommandResult {
        std::string out;
        std::string err;
        int exit = 0;
    };

    const FirmwareTraits& traits() const { return traits_of(scenario_.firmware); }
    Clock::duration join_time() const {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(scenario_.join_seconds));
    }
    void advance(Clock::time_point now);  // the passing of time: restarts, joins, leases
    bool device_wifi_up(Clock::time_point now) const;
    bool new_settings(Clock::time_point now) const;
    bool reachable(Clock::time_point now) const;
    bool linked(Clock::time_point now) const;
    bool online(Clock::time_point now) const;
    const ExternalNetwork* external(const std::string& ssid) const;

    // The PC's adapters, each with a loopback address of its own standing for its real one, and
    // Windows' choice among them: a request or ping bound to an address leaves through the
    // adapter that holds it; an unbound one ("127.0.0.1") goes the way the routes say.
    std::string adapter_address(const std::string& adapter, Clock::time_point now) const;
    std::string route_to_device(Clock::time_point now) const;    // the source Windows uses toward the device
    std::string route_to_internet(Clock::time_point now) const;  // ... toward anything else
    enum class Answerer { device, home_router, nobody };
    Answerer at_device_address(const std::string& source, Clock::time_point now) const;
    bool internet_from(const std::string& source, Clock::time_point now) const;
    void home_router(const httplib::Request& request, httplib::Response& response);

    void device(const httplib::Request& request, httplib::Response& response);
    void logged_in(const httplib::Request& request, httplib::Response& response, const std::string& rest, Clock::time_point now);
    void login(const httplib::Request& request, httplib::Response& response, Clock::time_point now);
    void lapsed(const httplib::Request& request, httplib::Response& response, const std::string& rest);
    void start_reload(Clock::time_point now);
    CommandResult netsh(const std::vector<std::string>& args, const std::string& file, Clock::time_point now);
    CommandResult ping(const std::vector<std::string>& args, Clock::time_point now) const;
    std::string networks_output() const;
    std::string interfaces_output() const;

    Scenario scenario_;
    std::vector<ExternalNetwork> air_;
    httplib::Server server_;
    std::mutex mutex_;

    // The device.
    std::string token_;
    std::string cookie_;
    int requests_left_ = 0;
    Clock::time_point logged_in_at_;
    bool lapse_used_ = false;
    std::string sta_ssid_;
    std::string sta_key_;
    std::optional<Clock::time_point> wifi_down_until_;  // set by a submission; nullopt before
    std::optional<Clock::time_point> applied_at_;
    std::optional<Clock::time_point> reload_at_;  // the restart begins; until then the old settings hold
    std::optional<Clock::time_point> joined_at_;
    bool lease_granted_ = false;
    int wireless_polls_ = 0;

    // The PC.
    std::map<std::string, std::string> profiles_;
    std::string current_ssid_;
    std::string joining_ssid_;
    std::optional<Clock::time_point> joins_at_;
    bool rejoin_device_ = false;  // Windows returns to the device's Wi-Fi by itself (auto mode)
};

}  // namespace rkv3ma_sim
