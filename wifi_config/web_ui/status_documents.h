#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace wifi_config {

// The device's client network and one associated peer with both rates above 0.
struct ApLinkRecord {
    QString ssid;                   // as sent, untrimmed; empty when missing
    QString bssid;                  // trimmed; never empty or all zeros
    nlohmann::ordered_json signal;  // as sent; null when missing
    qint64 rx_rate = 0;
    qint64 tx_rate = 0;
    QString peer;  // the key of the chosen association entry
};

// The first address of the WWAN interface, with the interface's other settings as sent.
struct WwanRecord {
    QString ip;  // trimmed; never empty
    nlohmann::ordered_json prefix;
    nlohmann::ordered_json netmask;
    nlohmann::ordered_json gateway;
    nlohmann::ordered_json dns;
    nlohmann::ordered_json ifname;
    nlohmann::ordered_json ssid_name;
};

// The client link of "wifi0.network2" with both rates above 0, or nothing. A rate that is text
// without a whole number is a decode failure; a non-empty array or object as a rate is an
// operation failure.
std::optional<ApLinkRecord> parse_ap_client_status(const nlohmann::ordered_json& status_list);

// The DHCP IPv4 address of "wwan0", or nothing.
std::optional<WwanRecord> parse_wwan0_status(const nlohmann::ordered_json& status_list);

// Whether the WWAN lease lies on the device's own addresses: its range (the address with its
// prefix, else with its netmask) holds device_address, or its gateway is device_address. A
// record with neither a usable prefix nor netmask is judged by its gateway alone. The device
// then has a route to the external network only through its own LAN, and no Internet.
bool wwan_overlaps_device(const WwanRecord& wwan, const QString& device_address);

// A rate of the wireless status as a whole number (value is null when the key is missing).
qint64 convert_rate(const nlohmann::ordered_json* value);

// The text form of a value read as text: a string as it is, null as empty text, anything else
// (booleans, numbers) in its JSON form.
QString json_value_text(const nlohmann::ordered_json& value);

}  // namespace wifi_config
