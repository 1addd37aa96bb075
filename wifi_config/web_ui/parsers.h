#pragma once

#include "web_ui/http_session.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <optional>

namespace wifi_config {

// The device's client network and one associated peer with both rates above 0.
struct ApLinkRecord {
    QString ssid;                   // as sent, untrimmed; empty when missing
    QString bssid;                  // trimmed; never empty or all zeros
    nlohmann::ordered_json signal;  // as sent; null when missing
    qint64 rx_rate = 0;
    qint64 tx_rate = 0;
    QString peer;                   // the key of the chosen association entry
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

// The token behind the first ";stok=" or "/stok=" marker, from url if it holds one, else from
// text; empty when neither does.
QString extract_stok(const QString& url, const QString& text = {});

// Time spent in each phase of one SSID-page reading, in nanoseconds, for the benchmark.
struct SsidPagePhases {
    qint64 entities_ns = 0;  // the page-wide entity decoding
    qint64 combobox_ns = 0;  // finding the combobox calls
    qint64 keys_ns = 0;      // collecting their keys
    qint64 select_ns = 0;    // the select element and its option values
    qint64 filter_ns = 0;    // trimming, repeats, placeholders
};

// The external SSIDs of a router-side scan page, in page order, each once. phases, when
// given, receives the time of each phase added to what it holds.
QStringList extract_luci_ssids(const QString& page_html, SsidPagePhases* phases = nullptr);

// Whether the answer is the login page: it shows "luci_username" and holds no token.
bool luci_session_expired(const Answer& response);

// Whether the body shows the login form's password input (an <input> named luci_password).
bool shows_luci_login_form(const QString& text);

// The config list of a "servicectl/restart/<config,...>" address in a page (what stock LuCI's
// apply page requests to start the reload), or empty text when the page holds none.
QString servicectl_restart_configs(const QString& text);

// Whether the service status says that applying has finished.
bool status_is_finish(const Answer& response);

// The client link of "wifi0.network2" with both rates above 0, or nothing. A rate that is text
// without a whole number is a decode failure; a non-empty array or object as a rate is an
// operation failure.
std::optional<ApLinkRecord> parse_ap_client_status(const nlohmann::ordered_json& status_list);

// The DHCP IPv4 address of "wwan0", or nothing.
std::optional<WwanRecord> parse_wwan0_status(const nlohmann::ordered_json& status_list);

// A rate of the wireless status as a whole number (value is null when the key is missing).
qint64 convert_rate(const nlohmann::ordered_json* value);

// The text form of a value read as text: a string as it is, null as empty text, anything else
// (booleans, numbers) in its JSON form.
QString json_value_text(const nlohmann::ordered_json& value);

}  // namespace wifi_config
