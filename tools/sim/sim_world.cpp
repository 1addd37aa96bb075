#include "sim_world.h"

#include "luci_documents.h"
#include "netsh_output.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <tuple>

#ifndef _WIN32
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace rkv3ma_sim {

namespace {

using json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// The PC's addresses. The simulated device sits at 127.0.0.1; the PC's own links hold other
// loopback addresses, so that the world can tell from a request's source which link it left by.
const std::string unbound = "127.0.0.1";  // what a socket that nobody bound sends from
const std::string wifi_on_device = "127.0.0.11";
const std::string cable_to_device = "127.0.0.12";
const std::string wifi_elsewhere = "127.0.0.21";
const std::string home_router_cable = "127.0.0.31";
const std::string other_path = "127.0.0.41";
const std::vector<std::pair<std::string, std::string>> adapter_of_address = {{wifi_on_device, "Wi-Fi"},
                                                                             {wifi_elsewhere, "Wi-Fi"},
                                                                             {cable_to_device, "Ethernet"},
                                                                             {home_router_cable, "Ethernet 2"},
                                                                             {other_path, "Cellular"}};
// The networks the PC's addresses stand for, by prefix length: the device's link (the device's
// 127.0.0.1 and the PC's .11 and .12 in 127.0.0.0/28), a network elsewhere (.16 to .31), the home
// router's, which holds the device's address too (it is at the same address on its own network),
// and the phone's (.40 to .47).
int prefix_of(const std::string& address) {
    if (address == home_router_cable) return 26;
    if (address == other_path) return 29;
    return 28;
}
// The external networks of the same-subnet scenario hand out the device's own range, as a home
// router on 192.168.1.0/24 does to a travel router whose LAN is 192.168.1.1.
const std::string clashing_lease = "127.0.0.23";
const std::string luci = "/cgi-bin/luci/";
const std::string stok_prefix = "/cgi-bin/luci/;stok=";

std::string percent_encoded(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += digits[c >> 4];
            encoded += digits[c & 15];
        }
    }
    return encoded;
}

// Ends the request's connection without a byte of answer: what an HTTP client sees of a site
// that nothing leads to, or of an HTTPS site whose TLS handshake fails on a sign-in page's
// certificate. httplib gives a handler no socket, so the connection is found by its two ends;
// httplib's answer then finds the connection shut and goes nowhere.
void drop_connection([[maybe_unused]] const httplib::Request& request, httplib::Response& response) {
#ifndef _WIN32
    if (DIR* descriptors = opendir("/proc/self/fd")) {
        bool found = false;
        while (const dirent* entry = readdir(descriptors)) {
            const int fd = std::atoi(entry->d_name);
            sockaddr_in peer{};
            sockaddr_in local{};
            socklen_t peer_size = sizeof peer;
            socklen_t local_size = sizeof local;
            if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_size) != 0 || peer.sin_family != AF_INET ||
                getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_size) != 0) {
                continue;
            }
            char address[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
            if (ntohs(peer.sin_port) == request.remote_port && address == request.remote_addr &&
                ntohs(local.sin_port) == request.local_port) {
                found = shutdown(fd, SHUT_RDWR) == 0;
                break;
            }
        }
        closedir(descriptors);
        if (found) return;
    }
#endif
    // Where the connection cannot be found (the world in a Windows test program): the status
    // line and headers, then the connection ends before the body they announce.
    response.set_content_provider(
        64, "text/html", [](std::size_t, std::size_t, httplib::DataSink&) { return false; }, nullptr);
}

std::string random_hex(std::size_t length) {
    static std::mt19937_64 generator{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += digits[generator() % 16];
    return text;
}

std::string xml_text_of(const std::string& document, const std::string& element) {
    const std::string open = "<" + element + ">";
    const auto start = document.find(open);
    if (start == std::string::npos) return {};
    const auto end = document.find("</" + element + ">", start);
    std::string text = document.substr(start + open.size(), end - start - open.size());
    for (const auto& [from, to] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}}) {
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) text.replace(at, strlen(from), to);
    }
    return text;
}

std::string upper_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A request's path as the request log writes it: the session token masked, and the bytes that
// would end the line or the field escaped.
std::string logged_path(const std::string& path) {
    static const char digits[] = "0123456789ABCDEF";
    const std::string token_mark = ";stok=";
    std::string logged;
    for (std::size_t at = 0; at < path.size();) {
        if (path.compare(at, token_mark.size(), token_mark) == 0) {
            logged += token_mark + "...";
            at = std::min(path.find('/', at + token_mark.size()), path.size());
            continue;
        }
        const auto c = static_cast<unsigned char>(path[at++]);
        if (c <= 0x20 || c == 0x7F) {
            logged += '%';
            logged += digits[c >> 4];
            logged += digits[c & 15];
        } else {
            logged += static_cast<char>(c);
        }
    }
    return logged;
}

// The names a status request asks for: the last path segment, split at commas.
std::vector<std::string> requested_names(const std::string& rest) {
    std::vector<std::string> names;
    std::string list = rest.substr(rest.rfind('/') + 1);
    for (std::size_t from = 0; from <= list.size();) {
        const auto comma = std::min(list.find(',', from), list.size());
        names.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    return names;
}

// wireless_status as stock LuCI writes it: one object per requested id ({} for an unknown
// one), names like Client "HomeNet", rates in kbit/s, a zero BSSID while not associated.
json stock_wireless_status(const std::string& rest, bool link, const std::string& client, const SimulatedDevice& device,
                           bool access_point_up) {
    json document = json::array();
    for (const std::string& id : requested_names(rest)) {
        if (id == "wifi0.network1") {
            document.push_back({{"up", access_point_up},
                                {"device", "wifi0"},
                                {"name", "Master \"" + device.ssid + "\""},
                                {"mode", "Master"},
                                {"ssid", device.ssid},
                                {"bssid", upper_case(device.bssid)},
                                {"encryption", "WPA2 PSK (CCMP)"},
                                {"frequency", "2.437"},
                                {"channel", 6},
                                {"signal", 0},
                                {"noise", -95},
                                {"quality", 0},
                                {"quality_max", 70},
                                {"bitrate", 0},
                                {"ifname", "ath0"},
                                {"assoclist", json::object()},
                                {"id", id}});
        } else if (id == "wifi0.network2") {
            json assoc = json::object();
            if (link) {
                assoc["3C:A6:2F:11:22:33"] = {{"signal", -52},     {"noise", -95},       {"inactive", 20},   {"rx_rate", 144400},
                                              {"tx_rate", 130000}, {"rx_packets", 1520}, {"tx_packets", 980}};
            }
            document.push_back({{"up", link},
                                {"device", "wifi0"},
                                {"name", "Client \"" + client + "\""},
                                {"mode", "Client"},
                                {"ssid", client},
                                {"bssid", link ? "3C:A6:2F:11:22:33" : "00:00:00:00:00:00"},
                                {"encryption", "WPA2 PSK (CCMP)"},
                                {"frequency", "2.437"},
                                {"channel", 6},
                                {"signal", link ? -52 : 0},
                                {"noise", -95},
                                {"quality", link ? 58 : 0},
                                {"quality_max", 70},
                                {"bitrate", link ? 144.4 : 0},
                                {"ifname", "ath1"},
                                {"assoclist", assoc},
                                {"id", id}});
        } else {
            document.push_back(json::object());
        }
    }
    return document;
}

// iface_status as stock LuCI writes it: ipaddrs {} while empty, no gwaddr without a default
// route, and only id, name and type for a network without a device.

json stock_interface_status(const std::string& rest, bool up, const Lease& lease) {
    json document = json::array();
    for (const std::string& name : requested_names(rest)) {
        if (name != "wwan0") {
            document.push_back({{"id", name}, {"name", name}, {"type", ""}});
            continue;
        }
        json element = {
            {"id", name},        {"name", name},      {"uptime", up ? 42 : 0}, {"is_up", up},       {"macaddr", "02:1A:11:F0:5F:2B"},
            {"rx_bytes", 52000}, {"tx_bytes", 31000}, {"rx_packets", 410},     {"tx_packets", 280}, {"type", ""},
            {"ifname", "ath1"},  {"proto", "dhcp"}};
        element["ipaddrs"] = up ? json::array({{{"addr", lease.address}, {"netmask", "255.255.255.0"}, {"prefix", 24}}})
                                : json::object();
        element["ip6addrs"] = json::object();
        if (up) element["gwaddr"] = lease.gateway;
        element["dnsaddrs"] = up ? json::array({lease.gateway}) : json::object();
        document.push_back(element);
    }
    return document;
}

// How netsh names a network's security: its authentication and encryption lines. A transition
// network shows as WPA2-Personal, as Windows lists one that its WPA2 profile joins.
std::pair<std::string, std::string> netsh_security(Security security) {
    switch (security) {
    case Security::wpa2_personal:
    case Security::wpa2_wpa3: return {"WPA2-Personal", "CCMP"};
    case Security::wpa3_sae: return {"WPA3-Personal", "CCMP"};
    case Security::wpa2_enterprise: return {"WPA2-Enterprise", "CCMP"};
    case Security::open: return {"Open", "None"};
    case Security::wep: return {"Open", "WEP"};  // open-system authentication, WEP keys
    }
    return {};
}

// LuCI's names for a client link secured with a passphrase (WPA/WPA2, either or both).
bool passphrase_encryption(const std::string& encryption) {
    return encryption == "mixed-psk" || encryption == "psk" || encryption == "psk2" || encryption == "psk-mixed";
}

// LuCI's wpakey check, in the part that the scenario plays: printable ASCII only.
bool printable_ascii(const std::string& text) {
    for (const unsigned char c : text) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

}  // namespace

const char* security_name(Security security) {
    switch (security) {
    case Security::wpa2_personal: return "wpa2-personal";
    case Security::wpa2_wpa3: return "wpa2-wpa3";
    case Security::wpa3_sae: return "wpa3-sae";
    case Security::wpa2_enterprise: return "wpa2-enterprise";
    case Security::open: return "open";
    case Security::wep: return "wep";
    }
    return "";
}

std::optional<Scenario> scenario_named(const std::string& name) {
    Scenario s;
    if (name == "happy") return s;
    if (name == "slow-wifi") s.restart_seconds = 14;
    else if (name == "wifi-never") s.devices.front().never_returns = true;
    else if (name == "dhcp-never") s.dhcp_never = true;
    else if (name == "location-refused") s.location_refused = true;
    else if (name == "wifi-off") s.wifi_off = true;
    else if (name == "ethernet-only") s.ethernet_only = true;
    else if (name == "expiring-login") {
        s.session_requests = 3;  // the contract device counts requests
        s.session_seconds = 5;   // stock LuCI's session time
    } else if (name == "device-500s") s.errors_seconds = 15;
    else if (name == "malformed-json") s.malformed_polls = 2;
    else if (name == "other-internet") {
        // The device joins its network and gets a lease, but nothing lies beyond it: only the
        // PC's other way reaches the Internet.
        s.other_internet = true;
        s.upstream_internet = false;
    } else if (name == "home-router-on-cable") s.home_router_on_cable = true;
    else if (name == "same-subnet") s.same_subnet = true;
    else if (name == "ethernet-other-internet") {
        // The device on the cable with nothing beyond it; the phone's path reaches the Internet,
        // and Windows' route for the device's address names the phone's adapter.
        s.ethernet_only = true;
        s.other_internet = true;
        s.upstream_internet = false;
        s.device_route_elsewhere = true;
    } else if (name == "ethernet-home-router") {
        // The device on one cable, a home router at the device's address on another.
        s.ethernet_only = true;
        s.home_router_on_cable = true;
    } else if (name == "lease-gap") {
        // Over Wi-Fi with nothing beyond the device; the PC's Wi-Fi renews its lease on the
        // device's network just as the Internet test starts, and the phone's path reaches the
        // Internet meanwhile.
        s.other_internet = true;
        s.upstream_internet = false;
        s.link_address_gap_seconds = 15;
    } else if (name == "proxy") {
        // As other-internet, with a proxy on the PC that fetches through the phone's path.
        s.other_internet = true;
        s.upstream_internet = false;
        s.proxy = true;
    } else if (name == "portal") s.portal = true;
    else if (name == "portal-no-icmp") {
        s.portal = true;
        s.portal_passes_ping = false;
    } else if (name == "wrong-password") {
        // The air as usual; the user's first key is wrong, and the cable goes in when asked.
        s.cable_when_asked = true;
    } else if (name == "form-rejects-key") s.form_checks_key = true;
    else if (name == "open-network")
        s.more_networks.push_back({.ssid = "Cafe-Free-WiFi", .key = "", .signal = 77, .security = Security::open});
    else if (name == "wpa3-only") {
        s.more_networks.push_back({.ssid = "Home-WPA3", .key = "sim-wpa3-pass", .signal = 80, .security = Security::wpa3_sae});
    } else if (name == "enterprise") {
        s.more_networks.push_back({.ssid = "CorpNet", .key = "", .signal = 72, .security = Security::wpa2_enterprise});
    } else if (name == "hidden-network") {
        s.more_networks.push_back({.ssid = "HiddenLab", .key = "sim-hidden-pass", .signal = 66, .hidden = true});
    } else if (name == "5ghz-only") {
        s.more_networks.push_back({.ssid = "Studio-5GHz", .key = "sim-studio-pass", .signal = 70, .five_ghz = true});
    } else if (name == "pc-on-home-office") {
        s.pc_on = "HomeOffice";  // where the PC was before the tool took its Wi-Fi
    } else if (name == "configured") {
        s.devices.front().configured_on = "HomeNet";  // set up earlier, restarted since
    } else if (name == "two-devices") {
        // A technician's second device beside the first; its Wi-Fi stays away after a submission.
        SimulatedDevice& second = s.devices.emplace_back();
        second.ssid = "RKV3MA-7C11";
        second.bssid = "02:1a:11:f0:7c:11";
        second.never_returns = true;
    } else if (name == "old-uplink") {
        // Over the cable, where the device never drops: for a while after the submission the old
        // link, the old lease and a finished service status are all still there.
        s.old_uplink = true;
        s.ethernet_only = true;
        s.reload_delay_seconds = 4;
    } else return std::nullopt;
    return s;
}

std::optional<PortalStyle> portal_style_named(const std::string& name) {
    if (name == "redirect") return PortalStyle::redirect;
    if (name == "meta-refresh") return PortalStyle::meta_refresh;
    if (name == "script") return PortalStyle::script;
    if (name == "status-511") return PortalStyle::status_511;
    return std::nullopt;
}

World::World(Scenario scenario)
    : scenario_(std::move(scenario)),
      air_{{"HomeNet", "sim-home-pass", 84},
           // Named for where readers of the firmware's scan page go wrong.
           {traits().tricky_ssid, "sim-cafe-pass", 61},
           {"Office-5G", "sim-office-pass", 47}} {
    air_.insert(air_.end(), scenario_.more_networks.begin(), scenario_.more_networks.end());
    if (!scenario_.pc_on.empty()) {
        if (external(scenario_.pc_on) == nullptr) air_.push_back({scenario_.pc_on, "sim-pc-own-pass", 75});
        profiles_[scenario_.pc_on] = external(scenario_.pc_on)->key;
        current_ssid_ = scenario_.pc_on;
    }
    for (const SimulatedDevice& own : scenario_.devices) {
        Device& device = devices_.emplace_back();
        device.own = own;
        const ExternalNetwork* network = own.configured_on.empty() ? nullptr : external(own.configured_on);
        if (network == nullptr) continue;
        // Its last restart, long past, put the network's settings in force; the lease came since.
        device.submitted = {.ssid = network->ssid, .key = network->key, .encryption = network->key.empty() ? "none" : "mixed-psk"};
        device.in_force = device.submitted;
        device.reload_at = Clock::now() - 1h;
        device.wifi_down_until = device.reload_at;
        device.lease_granted = true;
    }
    auto route = [this](const httplib::Request& request, httplib::Response& response) { serve(request, response); };
    server_.Get(".*", route);
    server_.Post(".*", route);
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_timeout(1);
}

int World::bind() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    return port_;
}

void World::listen() {
    server_.listen_after_bind();
}

void World::stop() {
    server_.stop();
}

bool World::log_requests(const std::string& path) {
    const std::lock_guard lock(mutex_);
    request_log_.open(path, std::ios::app);
    return request_log_.is_open();
}

void World::log_request(const Device* answering, const httplib::Request& request) {
    if (!request_log_.is_open()) return;
    // Flushed line by line: a test reads the file while the world runs.
    request_log_ << (answering != nullptr ? answering->own.ssid : "-") << ' ' << request.method << ' ' << logged_path(request.path)
                 << std::endl;
}

// ---- time --------------------------------------------------------------------------------------

bool World::device_wifi_up(const Device& device, Clock::time_point now) const {
    if (scenario_.ethernet_only) return false;
    if (!device.wifi_down_until || now < *device.reload_at) return true;  // the settings before the restart
    if (now < *device.wifi_down_until) return false;                      // restarting
    return !(traits().access_point_follows_client && client_link_fails(device, now));
}

bool World::new_settings(const Device& device, Clock::time_point now) const {
    return device.reload_at && now >= *device.reload_at;
}

bool World::cable_in() const {
    // With the PC's Wi-Fi off, the cable is the only way to the device, and the user plugs it in.
    return scenario_.ethernet_only || scenario_.wifi_off || cable_plugged_;
}

const ExternalNetwork* World::external(const std::string& ssid) const {
    for (const ExternalNetwork& network : air_) {
        if (network.ssid == ssid) return &network;
    }
    return nullptr;
}

const World::Device* World::device_named(const std::string& ssid) const {
    for (const Device& device : devices_) {
        if (device.own.ssid == ssid) return &device;
    }
    return nullptr;
}

// As a real access point admits a client: a passphrase only to a WPA2 network (or a transition
// network's WPA2 side) and only the exact one; no encryption only to an open network. SAE,
// 802.1X and WEP need what the form does not send; a 5 GHz network is beyond the 2.4 GHz radio.
bool World::associates(const ClientSettings& settings) const {
    if (settings.disabled) return false;
    const ExternalNetwork* network = external(settings.ssid);
    if (network == nullptr || network->five_ghz) return false;
    if (passphrase_encryption(settings.encryption)) {
        return (network->security == Security::wpa2_personal || network->security == Security::wpa2_wpa3) &&
               network->key == settings.key;
    }
    return settings.encryption == "none" && network->security == Security::open;
}

bool World::linked(const Device& device, Clock::time_point now) const {
    if (!new_settings(device, now)) return scenario_.old_uplink;
    return now >= *device.wifi_down_until && associates(device.in_force);
}

bool World::client_link_fails(const Device& device, Clock::time_point now) const {
    return new_settings(device, now) && now >= *device.wifi_down_until && !device.in_force.disabled && !associates(device.in_force);
}

bool World::online(const Device& device, Clock::time_point now) const {
    if (!linked(device, now)) return false;
    if (!new_settings(device, now)) return true;  // the old uplink
    return device.lease_granted ||
           (!scenario_.dhcp_never && now >= *device.wifi_down_until + std::chrono::duration<double>(scenario_.dhcp_seconds));
}

void World::advance(Clock::time_point now) {
    if (joins_at_ && now >= *joins_at_) {
        const Device* device = device_named(joining_ssid_);
        const auto profile = profiles_.find(joining_ssid_);
        const ExternalNetwork* network = external(joining_ssid_);
        const std::string key = device ? device_wifi_key : (network ? network->key : std::string());
        const bool in_air = device ? device_wifi_up(*device, now) : network != nullptr;
        if (in_air && profile != profiles_.end() && profile->second == key) current_ssid_ = joining_ssid_;
        joining_ssid_.clear();
        joins_at_.reset();
    }
    // Each device keeps its own time; the PC notices only the one whose Wi-Fi it is on.
    const Device* on = device_named(current_ssid_);
    if (on != nullptr && !device_wifi_up(*on, now)) {
        rejoin_ssid_ = current_ssid_;  // the device's Wi-Fi went away under the PC
        current_ssid_.clear();
    }
    const Device* left = device_named(rejoin_ssid_);
    if (left != nullptr && current_ssid_.empty() && device_wifi_up(*left, now) && left->wifi_down_until &&
        now >= *left->wifi_down_until + join_time()) {
        const auto profile = profiles_.find(rejoin_ssid_);
        if (profile != profiles_.end() && profile->second == device_wifi_key) current_ssid_ = rejoin_ssid_;
        rejoin_ssid_.clear();
    }
}

// ---- the PC's links -----------------------------------------------------------------------------

std::string World::adapter_address(const std::string& adapter, Clock::time_point now) const {
    if (adapter == "Wi-Fi") {
        if (current_ssid_.empty()) return {};
        const Device* on = device_named(current_ssid_);
        if (on == nullptr) return wifi_elsewhere;
        return device_wifi_up(*on, now) && !wifi_address_gap(now) ? wifi_on_device : std::string();
    }
    if (adapter == "Ethernet") return cable_in() ? cable_to_device : std::string();
    if (adapter == "Ethernet 2") return scenario_.home_router_on_cable ? home_router_cable : std::string();
    if (adapter == "Cellular") return scenario_.other_internet ? other_path : std::string();
    return {};
}

bool World::wifi_address_gap(Clock::time_point now) const {
    const Device* on = device_named(current_ssid_);
    return scenario_.link_address_gap_seconds > 0 && on != nullptr && on->lease_reported_at &&
           now < *on->lease_reported_at + std::chrono::duration<double>(scenario_.link_address_gap_seconds);
}

std::string World::route_to_device(Clock::time_point now) const {
    // The home router's cable has the lower metric and a route for the device's whole range.
    if (scenario_.home_router_on_cable) return home_router_cable;
    // So has the route that a phone's or a VPN's software left for that range.
    if (scenario_.device_route_elsewhere && !adapter_address("Cellular", now).empty()) return other_path;
    // A link on the device's own network has the on-link route for its range, before any
    // default route (the PC's Wi-Fi on another network while the cable is in).
    for (const std::string& on_link : {wifi_on_device, cable_to_device}) {
        for (const char* adapter : {"Wi-Fi", "Ethernet"}) {
            if (adapter_address(adapter, now) == on_link) return on_link;
        }
    }
    for (const char* adapter : {"Wi-Fi", "Ethernet", "Cellular"}) {
        const std::string address = adapter_address(adapter, now);
        if (!address.empty()) return address;  // the default route, where no other leads there
    }
    return {};
}

std::string World::device_delivery(Clock::time_point now) const {
    // Where Windows' route leads, but for one deliberate disagreement: in
    // ethernet-other-internet Windows' route lookup for the device's address names "Cellular",
    // while the device's own exchanges still reach it over the cable. That scenario is about
    // where the Internet checks go when the route names another adapter, so the world lets the
    // run get that far; a PC whose device exchanges went that way too would fail at the login,
    // as in ethernet-home-router.
    if (scenario_.device_route_elsewhere && !adapter_address("Ethernet", now).empty()) return cable_to_device;
    return route_to_device(now);
}

std::string World::route_to_internet(Clock::time_point now) const {
    // A second path to the Internet has the lower metric, as a cable or a phone has against Wi-Fi.
    if (scenario_.other_internet) return other_path;
    if (scenario_.home_router_on_cable) return home_router_cable;
    for (const char* adapter : {"Wi-Fi", "Ethernet"}) {
        const std::string address = adapter_address(adapter, now);
        if (!address.empty()) return address;
    }
    return {};
}

World::Answerer World::at_device_address(const std::string& source, Clock::time_point now) const {
    const std::string from = source == unbound ? device_delivery(now) : source;
    if (from == home_router_cable && scenario_.home_router_on_cable) return Answerer::home_router;
    return device_reached(from, now) != nullptr ? Answerer::device : Answerer::nobody;
}

const World::Device* World::device_reached(const std::string& source, Clock::time_point now) const {
    const std::string from = source == unbound ? device_delivery(now) : source;
    // Each device at the same address on its own link: the Wi-Fi's is the one the PC is on.
    if (from == wifi_on_device && adapter_address("Wi-Fi", now) == wifi_on_device) return device_named(current_ssid_);
    if (from == cable_to_device && adapter_address("Ethernet", now) == cable_to_device) return &devices_.front();
    return nullptr;
}

const World::Device* World::through_device(const std::string& source, Clock::time_point now) const {
    const std::string from = source == unbound ? route_to_internet(now) : source;
    if (from != wifi_on_device && from != cable_to_device) return nullptr;
    const Device* device = device_reached(from, now);
    // A lease on the device's own range routes nowhere.
    return device != nullptr && online(*device, now) && !scenario_.same_subnet ? device : nullptr;
}

bool World::internet_from(const std::string& source, Clock::time_point now) const {
    const std::string from = source == unbound ? route_to_internet(now) : source;
    if (from == wifi_on_device || from == cable_to_device) {
        const Device* through = through_device(from, now);
        return through != nullptr && scenario_.upstream_internet && !portal_holds(*through);
    }
    if (from == home_router_cable) return scenario_.home_router_on_cable;
    if (from == other_path) return scenario_.other_internet;
    if (from == wifi_elsewhere) return adapter_address("Wi-Fi", now) == wifi_elsewhere;
    return false;
}

// Another maker's router at the device's address: a login form that refuses the device's
// password, as LuCI answers a wrong one.
void World::home_router(const httplib::Request& request, httplib::Response& response) {
    if (request.path == "/") {
        response.set_redirect(luci, 302);
        return;
    }
    if (request.path == luci && request.method == "POST") {
        response.status = 403;
        response.set_content(login_page(traits_of(Firmware::parts), request.target, true), "text/html");
        return;
    }
    if (request.path == luci) {
        response.set_content(login_page(traits_of(Firmware::parts), request.target), "text/html");
        return;
    }
    response.status = 404;
    response.set_content("Not Found", "text/plain");
}

// ---- the Internet -------------------------------------------------------------------------------

bool World::internet_site(const std::string& path, const std::string& source, const httplib::Request& request,
                          httplib::Response& response, Clock::time_point now) {
    if (path == "/internet") {
        // It stands for an HTTPS site: behind a sign-in page its TLS handshake fails on the
        // portal's certificate.
        const Device* through = through_device(source, now);
        if (through != nullptr && portal_holds(*through)) {
            drop_connection(request, response);
            return true;
        }
        response.status = internet_from(source, now) ? 200 : 503;
        response.set_content(response.status == 200 ? "<html>Welcome</html>" : "no route", "text/html");
        return true;
    }
    if (path == "/connecttest.txt") {
        const Device* through = through_device(source, now);
        if (internet_from(source, now)) {
            response.set_content("Microsoft Connect Test", "text/plain");
        } else if (through != nullptr && portal_holds(*through)) {
            sign_in_page(response);
        } else {
            drop_connection(request, response);  // no way to the probe's server from there
        }
        return true;
    }
    if (scenario_.portal && path == "/portal/login") {
        // The portal sits on the external network: only a request through a device gets there,
        // and signs in that device.
        Device* through = through_device(source, now);
        if (through == nullptr) {
            drop_connection(request, response);
            return true;
        }
        through->signed_in = true;
        response.set_content("<html><body><p>You are signed in.</p></body></html>", "text/html");
        return true;
    }
    return false;
}

// The portal's answer to a request it holds, in the scenario's style; each leads to its login
// page on the simulator's own port, with the probe's address to return to.
void World::sign_in_page(httplib::Response& response) const {
    const std::string login = own_url() + "/portal/login?continue=" + percent_encoded(own_url() + "/connecttest.txt");
    const auto link = [&login](const std::string& text) { return "<a href=\"" + login + "\">" + text + "</a>"; };
    const std::string refresh = "<meta http-equiv=\"refresh\" content=\"0; url=" + login + "\">";
    switch (scenario_.portal_style) {
    case PortalStyle::redirect:
        response.set_redirect(login, 302);
        response.set_content("<html><body>" + link("Sign in") + "</body></html>", "text/html");
        return;
    case PortalStyle::meta_refresh:
        response.set_content("<html><head>" + refresh + "</head><body>" + link("Sign in") + "</body></html>", "text/html");
        return;
    case PortalStyle::script:
        response.set_content("<html><head><script>window.location.href = \"" + login +
                                 "\";</script></head><body>Sign in to use this network.</body></html>",
                             "text/html");
        return;
    case PortalStyle::status_511:
        // As RFC 6585 shows it: the page that the browser shows, with a refresh to the login.
        response.status = 511;
        response.set_content("<html><head><title>Network Authentication Required</title>" + refresh + "</head><body><p>You need to " +
                                 link("sign in") + " to gain network access.</p></body></html>",
                             "text/html");
        return;
    }
}

// A proxy program on the PC (a security suite's, a debugging proxy), listening on loopback at
// the simulator's own port, which the environment's http_proxy names. It takes requests from
// any of the PC's addresses and fetches them as the PC's own unbound connections go, by
// Windows' routes; it cannot reach the device's address, which is on the PC's local link only.
void World::proxied(const httplib::Request& request, httplib::Response& response, Clock::time_point now) {
    const std::string origin = own_url();
    if (request.path.rfind(origin + "/", 0) == 0 &&
        internet_site(request.path.substr(origin.size()), unbound, request, response, now)) {
        return;
    }
    response.status = 502;
    response.set_content("The proxy cannot reach " + request.target, "text/plain");
}

// ---- the device's web interface ----------------------------------------------------------------

void World::serve(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    advance(now);

    if (request.path == "/sim/command") {
        const json call = json::parse(request.body, nullptr, false);
        CommandResult result;
        if (!call.is_object()) {
            result = {"", "bad request\n", 2};
        } else {
            const std::string program = call.value("program", "");
            std::vector<std::string> args;
            for (const auto& arg : call.value("args", json::array())) args.push_back(arg.get<std::string>());
            if (program == "netsh") result = netsh(args, call.value("file", ""), now);
            else if (program == "ping") result = ping(args, now);
            else result = {"", "'" + program + "' is not recognized as an internal or external command.\n", 1};
        }
        response.set_content(json{{"stdout", with_crlf(result.out)}, {"stderr", with_crlf(result.err)}, {"exit", result.exit}}.dump(),
                             "application/json");
        return;
    }
    if (request.path == "/sim/control") {
        const json control = json::parse(request.body, nullptr, false);
        for (Device& device : devices_) {
            if (control.is_object() && control.value("grant_lease", false)) device.lease_granted = true;
            if (control.is_object() && control.value("expire_session", false)) device.token.clear();
        }
        response.set_content("{}", "application/json");
        return;
    }
    if (request.path == "/sim/adapters") {
        json adapters = json::array();
        for (const char* name : {"Wi-Fi", "Ethernet", "Ethernet 2", "Cellular"}) {
            const std::string address = adapter_address(name, now);
            if (address.empty() && std::string(name) == "Wi-Fi" && wifi_address_gap(now)) {
                // Joined and up, but without an address (and so without a gateway) until the lease.
                adapters.push_back({{"name", name}, {"addresses", json::array()}, {"default_route", false}});
            }
            if (address.empty()) continue;
            adapters.push_back({{"name", name},
                                {"addresses", json::array({{{"address", address}, {"prefix", prefix_of(address)}}})},
                                {"default_route", true}});
        }
        response.set_content(adapters.dump(), "application/json");
        return;
    }
    if (request.path == "/sim/air") {
        response.set_content(air_json(), "application/json");
        return;
    }
    if (request.path == "/sim/route") {
        // Only the device's address is asked for.
        const std::string source = route_to_device(now);
        json route = json::object();
        for (const auto& [address, adapter] : adapter_of_address) {
            if (address == source) route = {{"adapter", adapter}};
        }
        response.set_content(route.dump(), "application/json");
        return;
    }
    // A target in absolute form ("GET http://host:port/path") is a request to a proxy.
    if (scenario_.proxy && request.target.rfind("http://", 0) == 0) {
        proxied(request, response, now);
        return;
    }
    if (internet_site(request.path, request.remote_addr, request, response, now)) return;
    if (at_device_address(request.remote_addr, now) == Answerer::home_router) {
        home_router(request, response);
        return;
    }
    Device* answering = device_reached(request.remote_addr, now);
    log_request(answering, request);
    if (answering == nullptr) {
        // Nobody answers at the device's address: the PC is not on a device's network.
        response.status = 503;
        response.set_content("no route to the device", "text/plain");
        return;
    }
    device(*answering, request, response, now);
}

void World::device(Device& device, const httplib::Request& request, httplib::Response& response, Clock::time_point now) {
    if (request.path == "/") {
        response.set_redirect(luci, 302);
        return;
    }
    if (request.path == luci || (traits().login_at_bare_luci && request.path == "/cgi-bin/luci")) {
        login(device, request, response, now);
        return;
    }
    if (request.path.rfind(stok_prefix, 0) == 0) {
        const std::string rest_with_token = request.path.substr(stok_prefix.size());
        const auto slash = rest_with_token.find('/');
        const std::string token = rest_with_token.substr(0, slash);
        const std::string rest = slash == std::string::npos ? std::string() : rest_with_token.substr(slash);
        // The one-shot lapse of a scenario, just before the named kind of request.
        const bool status_request = rest.rfind("/servicectl/status", 0) == 0 || rest.find("_status/") != std::string::npos;
        const std::string kind = rest == "/admin/network/wwan" ? (request.method == "POST" ? "submission" : "scan")
                                 : status_request              ? "status"
                                                               : "";
        if (!device.lapse_used && !kind.empty() && kind == scenario_.lapse_before) {
            device.lapse_used = true;
            device.token.clear();
        }
        const SessionLapse lapse = traits().session_lapse;
        const bool timed_out = lapse == SessionLapse::after_seconds && scenario_.session_seconds > 0 &&
                               now >= device.logged_in_at + std::chrono::duration_cast<Clock::duration>(
                                                                std::chrono::duration<double>(scenario_.session_seconds));
        const bool counted_out = lapse == SessionLapse::after_requests && scenario_.session_requests > 0 && device.requests_left <= 0;
        const bool valid = !device.token.empty() && token == device.token &&
                           request.get_header_value("Cookie").find("sysauth=" + device.cookie) != std::string::npos && !timed_out &&
                           !counted_out;
        if (!valid) {
            lapsed(request, response, rest);
            return;
        }
        if (scenario_.session_requests > 0) --device.requests_left;
        logged_in(device, request, response, rest, now);
        return;
    }
    response.status = 404;
    response.set_content("Not Found", "text/plain");
}

void World::login(Device& device, const httplib::Request& request, httplib::Response& response, Clock::time_point now) {
    const FirmwareTraits& firmware = traits();
    if (request.method == "GET") {
        if (firmware.session_cookie_on_get) {
            response.set_header("Set-Cookie", "luci_session=" + random_hex(16) + "; path=/");
        }
        response.status = firmware.login_form_status;
        response.set_content(login_page(firmware, request.target), "text/html");
        return;
    }
    if (request.get_param_value("luci_username") != router_user || request.get_param_value("luci_password") != router_key) {
        response.status = firmware.refused_login_status;
        response.set_content(login_page(firmware, request.target, true), "text/html");
        return;
    }
    device.token = random_hex(32);
    device.cookie = random_hex(32);
    device.requests_left = scenario_.session_requests;
    device.logged_in_at = now;
    std::string cookie = "sysauth=" + device.cookie + "; path=/cgi-bin/luci/";
    if (firmware.cookie_path_has_token) cookie += ";stok=" + device.token;  // which cookie parsers cut at the semicolon
    if (firmware.cookie_http_only) cookie += "; HttpOnly";
    response.set_header("Set-Cookie", cookie);
    if (firmware.login_answer == LoginAnswer::in_place) {
        // The token stands only in the page's links.
        response.set_content(logged_in_page(firmware, device.token, "<h2>Status</h2>"), "text/html");
        return;
    }
    response.set_redirect(stok_prefix + device.token + firmware.landing, 302);
}

void World::lapsed(const httplib::Request& request, httplib::Response& response, const std::string& rest) {
    const FirmwareTraits& firmware = traits();
    if (firmware.servicectl_lapse_403 && rest.rfind("/servicectl/", 0) == 0) {
        response.status = 403;  // servicectl: no form, no redirect
        return;
    }
    switch (firmware.lapsed_answer) {
    case LapsedAnswer::login_without_token: response.set_redirect(luci, 302); return;
    case LapsedAnswer::login_form_in_place: response.set_content(login_page(firmware, request.target), "text/html"); return;
    case LapsedAnswer::clear_cookie_to_luci:
        response.set_header("Set-Cookie", "sysauth=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/cgi-bin/luci/");
        response.set_redirect("/cgi-bin/luci", 302);
        return;
    }
}

void World::start_reload(Device& device, Clock::time_point now) {
    device.applied_at = now;
    device.reload_at = now +
                       std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(scenario_.reload_delay_seconds));
    device.in_force = device.submitted;
    device.wifi_down_until = device.own.never_returns
                                 ? *device.reload_at + 24h
                                 : *device.reload_at + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(scenario_.restart_seconds));
    device.lease_granted = false;
    device.wireless_polls = 0;
    device.lease_reported_at.reset();
    advance(now);
}

void World::logged_in(Device& device, const httplib::Request& request, httplib::Response& response, const std::string& rest,
                      Clock::time_point now) {
    const bool status_page = rest.rfind("/servicectl/status", 0) == 0 || rest.find("_status/") != std::string::npos;
    if (status_page && device.applied_at && now < *device.applied_at + std::chrono::duration<double>(scenario_.errors_seconds)) {
        response.status = 500;
        response.set_content("<html>Internal Server Error</html>", "text/html");
        return;
    }
    const FirmwareTraits& firmware = traits();
    if (rest == "/admin/network/wwan" && request.method == "POST") {
        ClientSettings submitted{.ssid = request.get_param_value("cbid.wireless.wifi0.sta0_ssid"),
                                 .key = request.get_param_value("cbid.wireless.wifi0.sta0_key"),
                                 .encryption = request.get_param_value("cbid.wireless.wifi0.sta0_encryption"),
                                 .disabled = request.get_param_value("cbid.wireless.wifi0.sta0_disabled") == "1"};
        // The key matters to the form only where the encryption uses one.
        if (scenario_.form_checks_key && submitted.encryption != "none" && !printable_ascii(submitted.key)) {
            response.set_content(refused_submission_page(firmware, device.token, "sta0_key",
                                                         "The key must consist of printable ASCII characters only."),
                                 "text/html");
            return;
        }
        device.submitted = std::move(submitted);
        // Otherwise the submission only commits, and the apply page's script starts the reload.
        if (firmware.reload_start == ReloadStart::submission) start_reload(device, now);
        response.set_content(submission_page(firmware, device.token), "text/html");
        return;
    }
    if (firmware.reload_start == ReloadStart::servicectl_restart && rest.rfind("/servicectl/restart/", 0) == 0) {
        start_reload(device, now);
        response.set_content("OK", "text/plain");
        return;
    }
    if (rest == "/admin/network/wwan") {
        std::vector<std::pair<std::string, int>> networks;
        // What the device's 2.4 GHz radio hears by name.
        for (const ExternalNetwork& network : air_) {
            if (!network.hidden && !network.five_ghz) networks.emplace_back(network.ssid, network.signal);
        }
        response.set_content(scan_page(firmware, device.token, networks), "text/html");
        return;
    }
    if (rest.rfind("/servicectl/status", 0) == 0) {
        const bool reloading = new_settings(device, now) && now < *device.wifi_down_until;
        if (firmware.service_status == ServiceStatus::json) {
            response.set_content(contract_service_status(reloading ? "running" : "finish").dump(), "application/json");
        } else {
            response.set_content(reloading ? "/etc/config/wireless\n" : "finish", "text/plain");
        }
        return;
    }
    if (rest.rfind("/admin/network/wireless_status/", 0) == 0) {
        if (++device.wireless_polls <= scenario_.malformed_polls) {
            response.set_content("{\"id\": \"wifi0.network2\", \"up\": tru", "application/json");
            return;
        }
        const bool link = linked(device, now);
        const std::string client = new_settings(device, now) ? device.in_force.ssid : (scenario_.old_uplink ? "OldUplink" : "");
        if (firmware.status_documents == PageStyle::luci) {
            response.set_content(luci_json(stock_wireless_status(rest, link, client, device.own, device_wifi_up(device, now))),
                                 "application/json");
            return;
        }
        const auto rates = link ? std::optional<LinkRates>(LinkRates{144400, 130000}) : std::nullopt;
        response.set_content(
            contract_wireless_status(device.own.ssid, device_wifi_up(device, now), client, rates, upper_case(device.own.bssid)).dump(),
            "application/json");
        return;
    }
    if (rest.rfind("/admin/network/iface_status/", 0) == 0) {
        const bool up = online(device, now);
        if (up && new_settings(device, now) && !device.lease_reported_at) device.lease_reported_at = now;
        const Lease lease = scenario_.same_subnet ? Lease{clashing_lease, unbound} : Lease{"192.168.50.23", "192.168.50.1"};
        if (firmware.status_documents == PageStyle::luci) {
            response.set_content(luci_json(stock_interface_status(rest, up, lease)), "application/json");
            return;
        }
        response.set_content(contract_interface_status(up ? std::optional<Lease>(lease) : std::nullopt).dump(), "application/json");
        return;
    }
    response.set_content(logged_in_page(firmware, device.token, "<h2>Status</h2><p>RKV3MA</p>"), "text/html");
}

// ---- the PC's commands -------------------------------------------------------------------------

std::string World::networks_output() const {
    std::vector<VisibleNetwork> visible;
    for (const Device& device : devices_) {
        if (device_wifi_up(device, Clock::now())) visible.push_back({device.own.ssid, device.own.bssid, 92});
    }
    int n = 0;
    for (const ExternalNetwork& network : air_) {
        const auto [authentication, encryption] = netsh_security(network.security);
        visible.push_back({.ssid = network.hidden ? std::string() : network.ssid,
                           .bssid = "3c:a6:2f:11:22:3" + std::to_string(++n),
                           .signal = network.signal,
                           .authentication = authentication,
                           .encryption = encryption,
                           .five_ghz = network.five_ghz});
    }
    return netsh_networks_output(visible);
}

// What the PC's Wi-Fi sees, for the simulated PC's own view of the air: each device's access
// point while it is up, and every external network (5 GHz ones too), hidden ones without a name.
std::string World::air_json() const {
    json air = json::array();
    for (const Device& device : devices_) {
        if (!device_wifi_up(device, Clock::now())) continue;
        air.push_back({{"ssid", device.own.ssid}, {"security", security_name(Security::wpa2_personal)}, {"signal", 92}});
    }
    for (const ExternalNetwork& network : air_) {
        air.push_back({{"ssid", network.hidden ? std::string() : network.ssid},
                       {"security", security_name(network.security)},
                       {"signal", network.signal}});
    }
    return air.dump();
}

std::string World::interfaces_output() const {
    const Device* on = device_named(current_ssid_);
    return on != nullptr ? netsh_interfaces_output(current_ssid_, on->own.bssid) : netsh_interfaces_output(current_ssid_);
}

World::CommandResult World::netsh(const std::vector<std::string>& args, const std::string& file, Clock::time_point now) {
    auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
    auto value_of = [&](const std::string& prefix) {
        for (const std::string& a : args) {
            if (a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
        }
        return std::string();
    };
    if (arg(0) != "wlan") return {"The following command was not found: " + arg(0) + ".\n", "", 1};
    if (scenario_.wifi_off) return {"The Wireless AutoConfig Service (wlansvc) is not running.\n", "", 1};
    const std::string command = arg(1) + " " + arg(2);
    if (command == "show networks") {
        if (scenario_.location_refused) {
            return {"Network shell commands need location permission to access WLAN information. Turn on Location services "
                    "on the Location page in Privacy & security settings.\n\nHere is the URI for the Location page in the "
                    "Settings app:\nms-settings:privacy-location\nTo open the Location page in the Settings app, hold down "
                    "the Ctrl key and select the link, or run the following command:\nstart ms-settings:privacy-location\n\n"
                    "Function WlanGetAvailableNetworkList returns error 5:\nThe requested operation requires elevation "
                    "(Run as administrator).\n",
                    "", 1};
        }
        return {networks_output(), "", 0};
    }
    if (command == "show interfaces") return {interfaces_output(), "", 0};
    if (command == "add profile") {
        const std::string name = xml_text_of(file, "name");
        if (name.empty()) return {"The profile format is incorrect.\n", "", 1};
        profiles_[name] = xml_text_of(file, "keyMaterial");
        return {"Profile " + name + " is added on interface Wi-Fi.\n", "", 0};
    }
    if (command == "delete profile" || command == "show profile") {
        const std::string name = value_of("name=");
        if (profiles_.count(name) == 0) return {"Profile \"" + name + "\" is not found on any interface.\n", "", 1};
        if (command == "show profile") return {"\nProfile " + name + " on interface Wi-Fi:\n", "", 0};
        profiles_.erase(name);
        // Windows leaves the network whose profile goes.
        if (current_ssid_ == name || joining_ssid_ == name) {
            current_ssid_.clear();
            joining_ssid_.clear();
            joins_at_.reset();
        }
        if (name == rejoin_ssid_) rejoin_ssid_.clear();
        return {"Profile \"" + name + "\" is deleted from interface \"Wi-Fi\".\n", "", 0};
    }
    if (arg(1) == "connect") {
        // Without ssid= the profile names its network, which here is the profile's own name.
        const std::string ssid = value_of("ssid=").empty() ? value_of("name=") : value_of("ssid=");
        if (profiles_.count(value_of("name=")) == 0) {
            return {"There is no profile \"" + value_of("name=") + "\" assigned to the specified interface.\n", "", 1};
        }
        const Device* device = device_named(ssid);
        const bool in_air = device != nullptr ? device_wifi_up(*device, now) : external(ssid) != nullptr;
        if (!in_air) return {"The network specified by profile \"" + ssid + "\" is not available to connect.\n", "", 1};
        current_ssid_.clear();  // the PC leaves any other network, a device's too
        rejoin_ssid_.clear();
        joining_ssid_ = ssid;
        joins_at_ = now + join_time();
        return {"Connection request was completed successfully.\n", "", 0};
    }
    if (arg(1) == "disconnect") {
        // Where the device's Wi-Fi stays away after a submission, the tool lets Windows' Wi-Fi go
        // and asks for the cable, and the user plugs it in (into the first device, the cable's).
        const Device& cabled = devices_.front();
        if (scenario_.cable_when_asked && cabled.wifi_down_until && !device_wifi_up(cabled, now)) cable_plugged_ = true;
        current_ssid_.clear();
        joining_ssid_.clear();
        joins_at_.reset();
        rejoin_ssid_.clear();
        return {"Disconnection request was completed successfully for interface \"Wi-Fi\".\n", "", 0};
    }
    return {"The following command was not found: wlan " + command + ".\n", "", 1};
}

World::CommandResult World::ping(const std::vector<std::string>& args, Clock::time_point now) const {
    std::string source = unbound;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "-S") source = args[i + 1];
    }
    std::string out = "\nPinging 8.8.8.8 with 32 bytes of data:\n";
    if (source != unbound) {
        bool held = false;
        for (const auto& [address, adapter] : adapter_of_address)
            held = held || (address == source && adapter_address(adapter, now) == source);
        // Windows' ping with a source address that no adapter holds sends nothing.
        if (!held) return {"PING: transmit failed. General failure. \n", "", 1};
        out = "\nPinging 8.8.8.8 from " + source + " with 32 bytes of data:\n";
    }
    // A sign-in page that lets ICMP through holds only the web.
    const Device* device = through_device(source, now);
    const bool through = internet_from(source, now) || (device != nullptr && portal_holds(*device) && scenario_.portal_passes_ping);
    for (int i = 0; i < 4; ++i) out += through ? "Reply from 8.8.8.8: bytes=32 time=14ms TTL=117\n" : "Request timed out.\n";
    out += "\nPing statistics for 8.8.8.8:\n    Packets: Sent = 4, Received = " + std::string(through ? "4" : "0") +
           ", Lost = " + (through ? "0 (0% loss)" : "4 (100% loss)") + ",\n";
    return {out, "", through ? 0 : 1};
}

}  // namespace rkv3ma_sim
