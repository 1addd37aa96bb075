#pragma once

#include "dialog_script.h"

namespace wifi_config::testing::dialogs {

// The window's dialogs as they must look, each with the answer to give.
ExpectedDialog ok_box(QMessageBox::Icon icon, const QString& title, const QString& text);
ExpectedDialog error_box(const QString& text);
ExpectedDialog ethernet_question(const QString& reason, const QString& answer);
ExpectedDialog ethernet_notice();
ExpectedDialog ethernet_connected();
ExpectedDialog location_notice(const QString& answer);
ExpectedDialog wifi_connected();
ExpectedDialog no_external_wifi();
ExpectedDialog password_entry(const QString& ssid, const QString& answer);
ExpectedDialog password_required();
ExpectedDialog confirmation(const QString& ssid, const QString& answer);
ExpectedDialog reconnect_decision(const QString& answer);
ExpectedDialog verification_decision(const QString& stage, const QString& message, const QString& answer);
ExpectedDialog verification_failure(const QString& message, const QString& answer);
ExpectedDialog sign_in_decision(const QString& message, const QString& answer);
ExpectedDialog likely_wrong_password(const QString& message, const QString& answer);
ExpectedDialog device_wifi_trap(const QString& message, const QString& answer);
ExpectedDialog over_cable(const QString& message, const QString& answer);
ExpectedDialog success_box();

}  // namespace wifi_config::testing::dialogs
