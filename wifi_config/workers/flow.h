#pragma once

#include "web_ui/exchanges.h"
#include "windows_net/device_link.h"

#include <QString>

#include <memory>

namespace wifi_config {

// The user's answer to a question of the apply-and-verify worker. The reconnect question
// offers retry and end; a verification question offers wait, end and reapply; the sign-in page
// question offers open_sign_in_page (the flow opens it in the browser), retry (check again) and
// end. Any answer that the question does not offer ends the setup.
enum class UserChoice { retry, wait, reapply, end, open_sign_in_page };

// Everything the apply-and-verify worker starts from.
struct ApplyRequest {
    WebUiSession web_ui;      // the login: its cookies (shared with the flow) and a copy of its token
    QString target_ssid;      // the external network
    QString target_key;       // its password; never shown
    DeviceLink link;          // how the PC reaches the device
    QString rkv3ma_ssid;      // the device Wi-Fi to reconnect to (Wi-Fi mode)
    bool apply_first = true;  // false: verify again without sending the settings
};

}  // namespace wifi_config
