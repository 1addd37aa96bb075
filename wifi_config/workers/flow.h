#pragma once

#include "web_ui/exchanges.h"
#include "windows_net/device_link.h"
#include "windows_net/visible_networks.h"

#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>

namespace wifi_config {

// The user's answer to a question of the apply-and-verify worker. The reconnect question
// offers retry and end; a verification question offers wait, end and reapply; the sign-in page
// question offers open_sign_in_page (the flow opens it in the browser), retry (check again) and
// end. The questions of a network that the device cannot join (ChoiceKind) offer new_password
// (the flow asks it and hands it over with the answer), use_cable (the device's Wi-Fi stays
// off: reach it over a cable) and client_link_off (switch its client link off). Any answer
// that the question does not offer ends the setup.
enum class UserChoice { retry, wait, reapply, end, open_sign_in_page, new_password, use_cable, client_link_off };

// The questions of the apply-and-verify worker beyond the reconnect, verification and sign-in
// page questions.
enum class ChoiceKind {
    likely_wrong_password,  // the client link did not come up although the network was seen well: wait, end, reapply, new_password
    password_refused,       // the device's form refused the submission: new_password, end
    device_wifi_trap,       // the device's Wi-Fi did not come back after a submission: retry, use_cable, end
    over_cable,             // the device answers on the cable: new_password, client_link_off, end
};

// What the device's scan and the PC's own view tell of the external networks.
struct ExternalScan {
    ScanPageNetworks page;                   // what the device's scan page offers
    std::optional<QList<SeenNetwork>> seen;  // what the PC's Wi-Fi sees; nothing when it cannot tell
};

// Everything the apply-and-verify worker starts from.
struct ApplyRequest {
    WebUiSession web_ui;                               // the login: its cookies (shared with the flow) and a copy of its token
    QString target_ssid;                               // the external network
    QString target_key;                                // its password; never shown; empty for an open network
    QString encryption = QStringLiteral("mixed-psk");  // the form's value: the scan page's for an open network
    std::optional<int> seen_quality;                   // the signal quality the network was seen with (device's scan, else the PC's)
    DeviceLink link;                                   // how the PC reaches the device
    QString rkv3ma_ssid;                               // the device Wi-Fi to reconnect to (Wi-Fi mode)
    bool apply_first = true;                           // false: verify again without sending the settings
    bool settings_on_device = false;                   // an earlier worker of this run submitted them
    // Nothing is submitted or asked: whether the device is already on target_ssid and reaches the
    // Internet through it, each check waiting at most CHECK_ONLY_TIMEOUT; a check that does not
    // pass fails the worker with its cause.
    bool check_only = false;
};

}  // namespace wifi_config

Q_DECLARE_METATYPE(wifi_config::ExternalScan)
