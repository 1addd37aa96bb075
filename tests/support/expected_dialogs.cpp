#include "expected_dialogs.h"

namespace wifi_config::testing::dialogs {

namespace {

using Role = QMessageBox::ButtonRole;
using Kind = ExpectedDialog::Kind;

}  // namespace

ExpectedDialog ok_box(QMessageBox::Icon icon, const QString& title, const QString& text) {
    return {Kind::message_box, icon, title, text, {}, {{"OK", Role::AcceptRole}}, "OK", "OK"};
}

ExpectedDialog error_box(const QString& text) {
    return ok_box(QMessageBox::Critical, "Error", text);
}

ExpectedDialog ethernet_question(const QString& reason, const QString& answer) {
    return {Kind::message_box,
            QMessageBox::Question,
            "Use Ethernet Connection",
            reason + "\n\nUse Ethernet connection?",
            {},
            {{"Yes", Role::YesRole}, {"No", Role::NoRole}},
            "Yes",
            answer};
}

ExpectedDialog ethernet_notice() {
    return ok_box(QMessageBox::Information, "Ethernet Connection",
                  "Windows Wi-Fi will be disconnected to prevent an IP conflict.\n\n"
                  "Connect the Ethernet cable to any available network port on the blue BOX.");
}

ExpectedDialog ethernet_connected() {
    return ok_box(QMessageBox::Information, "Connected", "RKV3MA connected by Ethernet.");
}

ExpectedDialog location_notice(const QString& answer) {
    return {Kind::message_box,
            QMessageBox::Warning,
            "Windows Location Permission Required",
            "Turn on:\n1. Location services\n2. Let apps access your location\n3. Let desktop apps access your location",
            {},
            {{"Open Location Settings", Role::ActionRole}, {"Close", Role::RejectRole}},
            "",
            answer};
}

ExpectedDialog wifi_connected() {
    return ok_box(QMessageBox::Information, "Connected", "Windows is connected to the selected RKV-3MA Wi-Fi.");
}

ExpectedDialog no_external_wifi() {
    return ok_box(QMessageBox::Warning, "No External Wi-Fi Found", "Use 'Scan External Wi-Fi Again' to retry.");
}

ExpectedDialog password_entry(const QString& ssid, const QString& answer) {
    return {
        Kind::password_entry, QMessageBox::NoIcon, "External Wi-Fi Password", "Enter the password for:\n" + ssid, {}, {}, {}, answer};
}

ExpectedDialog password_required() {
    return ok_box(QMessageBox::Warning, "Password Required", "The external Wi-Fi password cannot be empty.");
}

ExpectedDialog confirmation(const QString& ssid, const QString& answer) {
    return {Kind::message_box,
            QMessageBox::Question,
            "Confirm STA Settings",
            "SSID: " + ssid + "\nApply these settings and restart wireless?",
            {},
            {{"Yes", Role::YesRole}, {"No", Role::NoRole}},
            "Yes",
            answer};
}

ExpectedDialog reconnect_decision(const QString& answer) {
    return {Kind::message_box,
            QMessageBox::Warning,
            "RKV3MA Wi-Fi Connection",
            "The original RKV3MA Wi-Fi connection has not been established yet.",
            "Continue waiting for the original RKV3MA Wi-Fi connection. This does not send Apply again.",
            {{"Continue Waiting for Wi-Fi Connection", Role::AcceptRole}, {"End Setup", Role::RejectRole}},
            "Continue Waiting for Wi-Fi Connection",
            answer};
}

ExpectedDialog verification_decision(const QString& stage, const QString& message, const QString& answer) {
    return {Kind::message_box,
            QMessageBox::Warning,
            stage + " Not Ready",
            message,
            "Choose whether to continue waiting, end setup, or reconnect the Wi-Fi hotspot by sending Apply again.",
            {{"Continue Waiting", Role::AcceptRole},
             {"End Setup", Role::RejectRole},
             {"Reconnect Wi-Fi Hotspot (Re-Apply)", Role::ActionRole}},
            "Continue Waiting",
            answer};
}

ExpectedDialog verification_failure(const QString& message, const QString& answer) {
    return {Kind::message_box,
            QMessageBox::Warning,
            "Connection Verification Failed",
            message,
            {},
            // The window's own button, which answers nothing: it copies Details for support.
            {{"End Setup", Role::RejectRole},
             {"Continue waiting to reconnect to RKV-3MA", Role::AcceptRole},
             {"Copy Details", Role::ActionRole}},
            "Continue waiting to reconnect to RKV-3MA",
            answer};
}

ExpectedDialog sign_in_decision(const QString& message, const QString& answer) {
    return {Kind::message_box,
            QMessageBox::Warning,
            "Sign-in Page",
            message,
            "Open the sign-in page in your browser and sign in there; the setup checks again every few seconds for up to 90 "
            "seconds, then asks again.",
            {{"Open Sign-in Page", Role::AcceptRole}, {"Check Again", Role::ActionRole}, {"End Setup", Role::RejectRole}},
            "Open Sign-in Page",
            answer};
}

ExpectedDialog likely_wrong_password(const QString& message, const QString& answer) {
    return {Kind::message_box,
            QMessageBox::Warning,
            "TX/RX Rate Not Ready",
            message,
            "Type the password again, continue waiting, end setup, or reconnect the Wi-Fi hotspot by sending Apply again.",
            {{"Continue Waiting", Role::AcceptRole},
             {"End Setup", Role::RejectRole},
             {"Reconnect Wi-Fi Hotspot (Re-Apply)", Role::ActionRole},
             {"Type the Password Again", Role::ActionRole}},
            "Type the Password Again",
            answer};
}

ExpectedDialog device_wifi_trap(const QString& message, const QString& answer) {
    return {Kind::message_box,
            QMessageBox::Warning,
            "RKV3MA Wi-Fi Connection",
            message,
            "Continue waiting for the original RKV3MA Wi-Fi connection, or connect the RKV3MA by Ethernet cable. Neither sends "
            "Apply again.",
            {{"Continue Waiting for Wi-Fi Connection", Role::AcceptRole},
             {"Use Ethernet Cable", Role::ActionRole},
             {"End Setup", Role::RejectRole}},
            "Continue Waiting for Wi-Fi Connection",
            answer};
}

ExpectedDialog over_cable(const QString& message, const QString& answer) {
    return {Kind::message_box,
            QMessageBox::Warning,
            "RKV3MA on the Cable",
            message,
            {},
            {{"Type the Password Again", Role::AcceptRole},
             {"Switch Off the Connection", Role::ActionRole},
             {"End Setup", Role::RejectRole}},
            "Type the Password Again",
            answer};
}

ExpectedDialog success_box() {
    return ok_box(QMessageBox::Information, "INTERNET Connected", "Connected to INTERNET");
}

}  // namespace wifi_config::testing::dialogs
