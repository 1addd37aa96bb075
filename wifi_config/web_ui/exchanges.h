#pragma once

#include "http/http_session.h"
#include "web_ui/scan_page.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace wifi_config {

// The login carried from one exchange to the next: the cookie session, shared by reference
// among its holders, and the token, copied.
struct WebUiSession {
    std::shared_ptr<HttpSession> session = std::make_shared<HttpSession>();
    QString stok;
};

// How long a reachability probe of the device waits for an answer.
constexpr int device_probe_timeout_seconds = 4;

// The requests outside a session leave from where source says, the run's link to the device.

// GET BASE_URL outside any session: true for a final status below 500; false for 500 and
// above and on every HTTP failure, whose reason goes to the Details.
bool rkv3ma_is_reachable(const SourceAddress& source, int timeout_seconds = device_probe_timeout_seconds);

// Probes the device until it is reachable (true) or within has passed (false), pausing every
// between probes: the wait for the device on a cable.
bool wait_until_reachable(const SourceAddress& source, std::chrono::seconds within, std::chrono::seconds every);

// GET /cgi-bin/luci/ outside any session, with the status check.
void check_rkv3ma_access(const SourceAddress& source);

// The login exchange. login stores the new token or fails with the login message; login_again
// replaces the token only when the device gave a new one.
void login(WebUiSession& web_ui);
void login_again(WebUiSession& web_ui);

// Has the device scan and returns what its scan page offers.
ScanPageNetworks scan_router_wifi(WebUiSession& web_ui);

// Why the device's form would refuse key as a WPA key, in a sentence; empty when it takes it.
// LuCI's rule: 8 to 63 bytes (it counts the UTF-8 bytes, as the WPA passphrase does), or
// exactly 64 hexadecimal digits (the key itself).
QString wpa_key_problem(const QString& key);

// The client link's settings as the form takes them.
struct StaSettings {
    QString ssid;
    QString key;                                       // empty for an open network
    QString encryption = QStringLiteral("mixed-psk");  // the scan page's value for no encryption on an open network
    bool disabled = false;                             // the client link switched off
};

// Submits the STA settings, renewing the login once if the device answers with its login page.
// An answer that shows the form's validation error is a FormRefusal that says which field.
// Where the answer asks for servicectl/restart (stock LuCI's apply page starts the reload
// from its script), that request is made too.
void apply_wireless_settings(WebUiSession& web_ui, const StaSettings& sta);

// One status request each, with the status check; the polling loops judge the answers.
Answer request_service_status(const WebUiSession& web_ui);
Answer request_wireless_status(const WebUiSession& web_ui);
Answer request_interface_status(const WebUiSession& web_ui);

// Wall-clock seconds in the shortest decimal that reads back as the same double, always with
// a fraction: the "_" value that keeps status requests from being answered from a cache.
QString time_query_value(double seconds);

}  // namespace wifi_config
