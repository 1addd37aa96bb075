#pragma once

// The simulated world of the demo and the end-to-end tests: RKV3MA devices with their LuCI web
// interface (one in most scenarios), the PC's Wi-Fi as the fake netsh sees it, and the Internet
// behind the devices. It runs in real time and answers over HTTP on 127.0.0.1 only.

#include "luci_firmware.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rkv3ma_sim {

using Clock = std::chrono::steady_clock;

// Credentials of the simulated devices, the same on each: simulator-only values, known to the
// demo script. device_ssid is the first device's Wi-Fi, the only one in most scenarios.
inline constexpr const char* device_ssid = "RKV3MA-5F2A";
inline constexpr const char* device_wifi_key = "sim-device-wifi";
inline constexpr const char* router_user = "admin";
inline constexpr const char* router_key = "sim-admin";

// How an access point is secured, which decides what a client must send to associate.
enum class Security {
    wpa2_personal,    // WPA2-PSK (CCMP)
    wpa2_wpa3,        // transition mode: WPA2-PSK and SAE on one network
    wpa3_sae,         // WPA3-Personal alone: no WPA2 passphrase client associates
    wpa2_enterprise,  // 802.1X: a user's sign-in, never a passphrase
    open,             // no security
    wep,              // given up by the device's firmware
};

// "wpa2-personal", "wpa2-wpa3", "wpa3-sae", "wpa2-enterprise", "open", "wep".
const char* security_name(Security security);

struct ExternalNetwork {
    std::string ssid;
    std::string key;  // the passphrase; empty for an open network
    int signal;
    Security security = Security::wpa2_personal;
    bool hidden = false;    // no name broadcast: off the device's scan page, an empty name to the PC
    bool five_ghz = false;  // only the PC sees it: the device's radio is 2.4 GHz
};

// How a sign-in page (captive portal) answers a request that it holds: a redirect to its login
// page, a page of its own that sends the browser there (a meta refresh, a script that sets the
// location), or status 511 (Network Authentication Required) with such a page.
enum class PortalStyle { redirect, meta_refresh, script, status_511 };

// "redirect", "meta-refresh", "script", "status-511"; nothing for another name.
std::optional<PortalStyle> portal_style_named(const std::string& name);

// What sets one device of a world apart from the others; the rest (firmware, timings, faults) is
// the scenario's and the same for each.
struct SimulatedDevice {
    std::string ssid = device_ssid;
    std::string bssid = "02:1a:11:f0:5f:2a";  // its access point's, as netsh writes it
    bool never_returns = false;               // its Wi-Fi stays away after a submission
    // Set up earlier and restarted since: at the start a client of this external network with
    // its key, linked and with its lease; empty: a client of nothing.
    std::string configured_on;
};

struct Scenario {
    double restart_seconds = 3;  // the device's Wi-Fi is gone this long after a submission
    double join_seconds = 1.5;   // from a connect command (or the device's return) to the join
    // The devices in the world, each with its own Wi-Fi. Over the cable the PC reaches the first.
    std::vector<SimulatedDevice> devices{SimulatedDevice{}};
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
    // Windows' route for the device's address names "Cellular" (a route for the device's range
    // that a phone's or a VPN's software left behind); see device_delivery in sim_world.cpp.
    bool device_route_elsewhere = false;
    // The PC's Wi-Fi holds no address on the device's link this long once the device reported
    // its WWAN lease (the PC's own lease on the device's network is being renewed).
    double link_address_gap_seconds = 0;
    // A proxy program on the PC at the simulator's own port (the environment's http_proxy).
    bool proxy = false;
    // A sign-in page on the external networks holds every web request through the device until
    // a request for its login page signs the device in.
    bool portal = false;
    bool portal_passes_ping = true;  // ... while letting ICMP through
    PortalStyle portal_style = PortalStyle::redirect;
    // Networks in the air beside the three that every scenario has.
    std::vector<ExternalNetwork> more_networks;
    // The device's form refuses a key with a byte outside printable ASCII (0x20 to 0x7E), as
    // LuCI's wpakey validation does; elsewhere the simulated form takes any key.
    bool form_checks_key = false;
    // The user plugs the PC's cable into the device when the tool asks: once Windows' Wi-Fi was
    // disconnected while the device's own Wi-Fi is down after a submission.
    bool cable_when_asked = false;
    // The PC's Wi-Fi is on this external network at the start, with a stored profile of its name
    // (the network is put in the air if no other part of the scenario has it); empty: on none.
    std::string pc_on;
};

// Reads a scenario name ("happy", "slow-wifi", "wifi-never", "dhcp-never", "location-refused",
// "wifi-off", "ethernet-only", "expiring-login", "device-500s", "malformed-json", "old-uplink",
// "configured", "other-internet", "home-router-on-cable", "same-subnet", "ethernet-other-internet",
// "ethernet-home-router", "lease-gap", "proxy", "portal", "portal-no-icmp"; the air and the
// user: "wrong-password", "form-rejects-key", "open-network", "wpa3-only", "enterprise",
// "hidden-network", "5ghz-only"; the PC: "pc-on-home-office"; more than one device:
// "two-devices"); nothing for an unknown one.
std::optional<Scenario> scenario_named(const std::string& name);

class World {
public:
    explicit World(Scenario scenario);

    // From now on appends a line to the file at path for each request that reaches the device's
    // address: "SSID METHOD PATH", with the SSID of the device that answered ("-" where none
    // did) and the path's session token masked; never a body or a query, which carry passwords.
    // False where the file cannot be opened.
    bool log_requests(const std::string& path);

    // Serves the devices, the PC's commands and the Internet on 127.0.0.1 until stop().
    int bind();  // the port
    void listen();
    void stop();

private:
    struct CommandResult {
        std::string out;
        std::string err;
        int exit = 0;
    };

    // The client link's settings: as last submitted (stock LuCI commits them), and as the last
    // restart put them in force.
    struct ClientSettings {
        std::string ssid;
        std::string key;
        std::string encryption;
        bool disabled = false;
    };

    // One device and everything that is its own: its login, its client link and restarts, its
    // lease, the sign-in page on the network behind it.
    struct Device {
        SimulatedDevice own;
        std::string token;
        std::string cookie;
        int requests_left = 0;
        Clock::time_point logged_in_at;
        bool lapse_used = false;
        ClientSettings submitted;
        ClientSettings in_force;
        std::optional<Clock::time_point> wifi_down_until;  // set by a submission; nullopt before
        std::optional<Clock::time_point> applied_at;
        std::optional<Clock::time_point> reload_at;  // the restart begins; until then the old settings hold
        bool lease_granted = false;
        int wireless_polls = 0;
        std::optional<Clock::time_point> lease_reported_at;  // the first status answer with the lease
        bool signed_in = false;                              // past the sign-in page
    };

    const FirmwareTraits& traits() const { return traits_of(scenario_.firmware); }
    Clock::duration join_time() const {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(scenario_.join_seconds));
    }
    void advance(Clock::time_point now);  // the passing of time: restarts, joins, leases
    bool device_wifi_up(const Device& device, Clock::time_point now) const;
    bool new_settings(const Device& device, Clock::time_point now) const;
    bool linked(const Device& device, Clock::time_point now) const;
    bool client_link_fails(const Device& device, Clock::time_point now) const;  // configured, the restart over, not associated
    bool cable_in() const;
    bool online(const Device& device, Clock::time_point now) const;
    const ExternalNetwork* external(const std::string& ssid) const;
    const Device* device_named(const std::string& ssid) const;  // the device of this Wi-Fi, if any

    // The PC's adapters, each with a loopback address of its own standing for its real one, and
    // Windows' choice among them: a request or ping bound to an address leaves through the
    // adapter that holds it; an unbound one ("127.0.0.1") goes the way the routes say.
    std::string adapter_address(const std::string& adapter, Clock::time_point now) const;
    bool wifi_address_gap(Clock::time_point now) const;          // joined to a device, no address on its link
    std::string route_to_device(Clock::time_point now) const;    // the source Windows names toward the device
    std::string device_delivery(Clock::time_point now) const;    // where an unbound device exchange arrives
    std::string route_to_internet(Clock::time_point now) const;  // the source Windows uses toward anything else
    enum class Answerer { device, home_router, nobody };
    Answerer at_device_address(const std::string& source, Clock::time_point now) const;
    // The device that answers at the device's address an exchange from source: the one whose
    // Wi-Fi the PC is on, or over the cable the first; nullptr where none does.
    const Device* device_reached(const std::string& source, Clock::time_point now) const;
    Device* device_reached(const std::string& source, Clock::time_point now) {
        return const_cast<Device*>(std::as_const(*this).device_reached(source, now));
    }
    // The device through which a request from source goes on to its external network, if any.
    const Device* through_device(const std::string& source, Clock::time_point now) const;
    Device* through_device(const std::string& source, Clock::time_point now) {
        return const_cast<Device*>(std::as_const(*this).through_device(source, now));
    }
    bool portal_holds(const Device& device) const { return scenario_.portal && !device.signed_in; }
    bool internet_from(const std::string& source, Clock::time_point now) const;
    void home_router(const httplib::Request& request, httplib::Response& response);

    // The Internet's sites (the website, the sign-in page probe, the portal's login page) as
    // seen from source; false for any other path.
    bool internet_site(const std::string& path, const std::string& source, const httplib::Request& request,
                       httplib::Response& response, Clock::time_point now);
    void sign_in_page(httplib::Response& response) const;
    void proxied(const httplib::Request& request, httplib::Response& response, Clock::time_point now);
    std::string own_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void serve(const httplib::Request& request, httplib::Response& response);
    void log_request(const Device* answering, const httplib::Request& request);
    void device(Device& device, const httplib::Request& request, httplib::Response& response, Clock::time_point now);
    void logged_in(Device& device, const httplib::Request& request, httplib::Response& response, const std::string& rest,
                   Clock::time_point now);
    void login(Device& device, const httplib::Request& request, httplib::Response& response, Clock::time_point now);
    void lapsed(const httplib::Request& request, httplib::Response& response, const std::string& rest);
    void start_reload(Device& device, Clock::time_point now);
    bool associates(const ClientSettings& settings) const;
    CommandResult netsh(const std::vector<std::string>& args, const std::string& file, Clock::time_point now);
    CommandResult ping(const std::vector<std::string>& args, Clock::time_point now) const;
    std::string networks_output() const;
    std::string air_json() const;
    std::string interfaces_output() const;

    Scenario scenario_;
    std::vector<ExternalNetwork> air_;
    httplib::Server server_;
    int port_ = 0;
    std::mutex mutex_;
    std::ofstream request_log_;

    std::vector<Device> devices_;  // never empty; the first is the one on the cable

    // The PC.
    std::map<std::string, std::string> profiles_;
    std::string current_ssid_;
    std::string joining_ssid_;
    std::optional<Clock::time_point> joins_at_;
    std::string rejoin_ssid_;     // Windows returns to this device's Wi-Fi by itself (auto mode)
    bool cable_plugged_ = false;  // cable_when_asked: the user did
};

}  // namespace rkv3ma_sim
