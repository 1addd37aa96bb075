#pragma once

// The status documents of the contract device's web interface, in one place for the simulator
// and the tests' fake device: servicectl's status, wireless_status (the device's own access point
// and its client link) and iface_status (the WANs, wwan0 with its lease).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace rkv3ma_sim {

// The client link's receive and transmit rates, in kbit/s.
struct LinkRates {
    int rx = 0;
    int tx = 0;
};

// The device's WWAN lease: its address in a /24 and the gateway (also its DNS server).
struct Lease {
    std::string address;
    std::string gateway;
};

inline nlohmann::ordered_json contract_service_status(const std::string& state) {
    return {{"status", state}};
}

// wifi0.network1 is the device's own access point, wifi0.network2 its client of client_ssid;
// without rates the client is down.
inline nlohmann::ordered_json contract_wireless_status(const std::string& ap_ssid, bool ap_up, const std::string& client_ssid,
                                                       const std::optional<LinkRates>& rates,
                                                       const std::string& ap_bssid = "02:1A:11:F0:5F:2A") {
    using json = nlohmann::ordered_json;
    json assoc = json::object();
    if (rates) assoc["3C:A6:2F:11:22:33"] = {{"signal", -52}, {"rx_rate", rates->rx}, {"tx_rate", rates->tx}};
    return json::array({{{"id", "wifi0.network1"}, {"mode", "Master"}, {"up", ap_up}, {"ssid", ap_ssid}, {"bssid", ap_bssid}},
                        {{"id", "wifi0.network2"},
                         {"mode", "Client"},
                         {"up", rates.has_value()},
                         {"ssid", client_ssid},
                         {"bssid", rates ? "3C:A6:2F:11:22:33" : "00:00:00:00:00:00"},
                         {"signal", rates ? json(-52) : json(nullptr)},
                         {"assoclist", assoc}}});
}

// The WANs; wwan0 up with the lease, or down without one.
inline nlohmann::ordered_json contract_interface_status(const std::optional<Lease>& lease) {
    using json = nlohmann::ordered_json;
    json addresses = json::array();
    if (lease) addresses.push_back({{"addr", lease->address}, {"prefix", 24}, {"netmask", "255.255.255.0"}});
    return json::array({{{"id", "wan6_4g"}, {"is_up", false}, {"proto", "dhcpv6"}},
                        {{"id", "wan_4g"}, {"is_up", false}, {"proto", "dhcp"}},
                        {{"id", "wan_wired"}, {"is_up", false}, {"proto", "dhcp"}},
                        {{"id", "wwan0"},
                         {"is_up", lease.has_value()},
                         {"proto", "dhcp"},
                         {"ifname", "ath1"},
                         {"name", "wwan0"},
                         {"gwaddr", lease ? lease->gateway : ""},
                         {"dnsaddrs", lease ? json::array({lease->gateway}) : json::array()},
                         {"ipaddrs", addresses}}});
}

}  // namespace rkv3ma_sim
