#include "flow/question_texts.h"

#include "settings.h"

#include <QCoreApplication>

namespace wifi_config {

namespace {

using Icon = QuestionText::Icon;
using Button = QuestionText::Button;
using Role = Button::Role;
using Standard = Button::Standard;

// Made when asked, not when the program starts: the texts are those of the translation installed then.
Button ok_button() {
    return {QCoreApplication::translate("wifi_config::question_texts", "OK"), Role::accept, Standard::ok};
}
Button yes_button() {
    return {QCoreApplication::translate("wifi_config::question_texts", "Yes"), Role::yes, Standard::yes};
}
Button no_button() {
    return {QCoreApplication::translate("wifi_config::question_texts", "No"), Role::no, Standard::no};
}

QuestionText notice(Icon icon, const QString& title, const QString& text) {
    return {.icon = icon, .title = title, .text = text, .informative = {}, .buttons = {ok_button()}, .default_button = 0};
}

QuestionText yes_no(const QString& title, const QString& text) {
    return {.icon = Icon::question,
            .title = title,
            .text = text,
            .informative = {},
            .buttons = {yes_button(), no_button()},
            .default_button = 0};
}

}  // namespace

QString QuestionText::record() const {
    return QStringLiteral("\"%1\": %2").arg(title, text) + (informative.isEmpty() ? QString() : u'\n' + informative);
}

namespace question_texts {

QuestionText error(const QString& message) {
    return notice(Icon::critical, QCoreApplication::translate("wifi_config::question_texts", "Error"), message);
}

QuestionText ethernet_instructions() {
    return notice(Icon::information, QCoreApplication::translate("wifi_config::question_texts", "Ethernet Connection"),
                  QCoreApplication::translate("wifi_config::question_texts",
                                              "Windows Wi-Fi will be disconnected to prevent an IP conflict.\n\n"
                                              "Connect the Ethernet cable to any available network port on the blue BOX."));
}

QuestionText connected_by_ethernet() {
    return notice(Icon::information, QCoreApplication::translate("wifi_config::question_texts", "Connected"),
                  QCoreApplication::translate("wifi_config::question_texts", "RKV3MA connected by Ethernet."));
}

QuestionText connected_by_wifi() {
    return notice(Icon::information, QCoreApplication::translate("wifi_config::question_texts", "Connected"),
                  QCoreApplication::translate("wifi_config::question_texts", "Windows is connected to the selected RKV-3MA Wi-Fi."));
}

QuestionText no_external_wifi() {
    return notice(Icon::warning, QCoreApplication::translate("wifi_config::question_texts", "No External Wi-Fi Found"),
                  QCoreApplication::translate("wifi_config::question_texts", "Use 'Scan External Wi-Fi Again' to retry."));
}

QuestionText password_required() {
    return notice(Icon::warning, QCoreApplication::translate("wifi_config::question_texts", "Password Required"),
                  QCoreApplication::translate("wifi_config::question_texts", "The external Wi-Fi password cannot be empty."));
}

QuestionText internet_connected() {
    return notice(Icon::information, QCoreApplication::translate("wifi_config::question_texts", "INTERNET Connected"),
                  QCoreApplication::translate("wifi_config::question_texts", "Connected to INTERNET"));
}

QuestionText use_ethernet(const QString& reason) {
    return yes_no(QCoreApplication::translate("wifi_config::question_texts", "Use Ethernet Connection"),
                  reason + QCoreApplication::translate("wifi_config::question_texts", "\n\nUse Ethernet connection?"));
}

QuestionText location_permission() {
    return {.icon = Icon::warning,
            .title = QCoreApplication::translate("wifi_config::question_texts", "Windows Location Permission Required"),
            .text = QCoreApplication::translate("wifi_config::question_texts",
                                                "Turn on:\n1. Location services\n2. Let apps access your location\n"
                                                "3. Let desktop apps access your location"),
            .informative = {},
            .buttons = {Button{QCoreApplication::translate("wifi_config::question_texts", "Open Location Settings"), Role::action,
                               Standard::none},
                        Button{QCoreApplication::translate("wifi_config::question_texts", "Close"), Role::reject, Standard::close}},
            .default_button = -1};
}

QuestionText password(const QString& ssid, bool may_stay_empty) {
    return {.icon = Icon::none,
            .title = QCoreApplication::translate("wifi_config::question_texts", "External Wi-Fi Password"),
            .text = QCoreApplication::translate("wifi_config::question_texts", "Enter the password for:\n%1").arg(ssid) +
                    (may_stay_empty ? QCoreApplication::translate("wifi_config::question_texts",
                                                                  "\n\nThis network is open: leave the password empty.")
                                    : QString()),
            .informative = {},
            .buttons = {},
            .default_button = -1};
}

QuestionText confirm_settings(const QString& ssid) {
    return yes_no(
        QCoreApplication::translate("wifi_config::question_texts", "Confirm STA Settings"),
        QCoreApplication::translate("wifi_config::question_texts", "SSID: %1\nApply these settings and restart wireless?").arg(ssid));
}

QuestionText reconnect(const QString& message) {
    return {.icon = Icon::warning,
            .title = QCoreApplication::translate("wifi_config::question_texts", "RKV3MA Wi-Fi Connection"),
            .text = message,
            .informative = QCoreApplication::translate(
                "wifi_config::question_texts",
                "Continue waiting for the original RKV3MA Wi-Fi connection. This does not send Apply again."),
            .buttons = {Button{QCoreApplication::translate("wifi_config::question_texts", "Continue Waiting for Wi-Fi Connection"),
                               Role::accept, Standard::none},
                        Button{QCoreApplication::translate("wifi_config::question_texts", "End Setup"), Role::reject, Standard::none}},
            .default_button = 0};
}

QuestionText verification(const QString& stage, const QString& message) {
    return {.icon = Icon::warning,
            .title = QCoreApplication::translate("wifi_config::question_texts", "%1 Not Ready").arg(stage),
            .text = message,
            .informative = QCoreApplication::translate(
                "wifi_config::question_texts",
                "Choose whether to continue waiting, end setup, or reconnect the Wi-Fi hotspot by sending Apply again."),
            .buttons = {Button{QCoreApplication::translate("wifi_config::question_texts", "Continue Waiting"), Role::accept,
                               Standard::none},
                        Button{QCoreApplication::translate("wifi_config::question_texts", "End Setup"), Role::reject, Standard::none},
                        Button{QCoreApplication::translate("wifi_config::question_texts", "Reconnect Wi-Fi Hotspot (Re-Apply)"),
                               Role::action, Standard::none}},
            .default_button = 0};
}

QuestionText after_failure(const QString& message) {
    return {.icon = Icon::warning,
            .title = QCoreApplication::translate("wifi_config::question_texts", "Connection Verification Failed"),
            .text = message,
            .informative = {},
            .buttons = {Button{QCoreApplication::translate("wifi_config::question_texts", "End Setup"), Role::reject, Standard::none},
                        Button{QCoreApplication::translate("wifi_config::question_texts", "Continue waiting to reconnect to RKV-3MA"),
                               Role::accept, Standard::none}},
            .default_button = 1};
}

QuestionText sign_in(const QString& message) {
    return {
        .icon = Icon::warning,
        .title = QCoreApplication::translate("wifi_config::question_texts", "Sign-in Page"),
        .text = message,
        .informative = QCoreApplication::translate(
                           "wifi_config::question_texts",
                           "Open the sign-in page in your browser and sign in there; the setup checks again every "
                           "few seconds for up to %1 seconds, then asks again.")
                           .arg(settings().INTERNET_CHECK_TIMEOUT),
        .buttons = {Button{QCoreApplication::translate("wifi_config::question_texts", "Open Sign-in Page"), Role::accept,
                           Standard::none},
                    Button{QCoreApplication::translate("wifi_config::question_texts", "Check Again"), Role::action, Standard::none},
                    Button{QCoreApplication::translate("wifi_config::question_texts", "End Setup"), Role::reject, Standard::none}},
        .default_button = 0};
}

QuestionText network_name() {
    return {.icon = Icon::none,
            .title = QCoreApplication::translate("wifi_config::question_texts", "Other Network"),
            .text = QCoreApplication::translate("wifi_config::question_texts",
                                                "Enter the name (SSID) of the network, exactly as it is written:"),
            .informative = {},
            .buttons = {},
            .default_button = -1};
}

QuestionText choice(ChoiceKind kind, const QString& message) {
    const Button end{QCoreApplication::translate("wifi_config::question_texts", "End Setup"), Role::reject, Standard::none};
    const Button type_again{QCoreApplication::translate("wifi_config::question_texts", "Type the Password Again"), Role::action,
                            Standard::none};
    switch (kind) {
    case ChoiceKind::likely_wrong_password:
        return {
            .icon = Icon::warning,
            .title = QCoreApplication::translate("wifi_config::question_texts", "TX/RX Rate Not Ready"),
            .text = message,
            .informative = QCoreApplication::translate(
                "wifi_config::question_texts", "Type the password again, continue waiting, end setup, or reconnect the Wi-Fi hotspot "
                                               "by sending Apply again."),
            .buttons = {Button{QCoreApplication::translate("wifi_config::question_texts", "Continue Waiting"), Role::accept,
                               Standard::none},
                        end,
                        Button{QCoreApplication::translate("wifi_config::question_texts", "Reconnect Wi-Fi Hotspot (Re-Apply)"),
                               Role::action, Standard::none},
                        type_again},
            .default_button = 3};
    case ChoiceKind::password_refused:
        return {.icon = Icon::warning,
                .title = QCoreApplication::translate("wifi_config::question_texts", "Password Refused"),
                .text = message,
                .informative = QCoreApplication::translate("wifi_config::question_texts", "Type the password again, or end setup."),
                .buttons = {Button{type_again.text, Role::accept, Standard::none}, end},
                .default_button = 0};
    case ChoiceKind::device_wifi_trap:
        return {
            .icon = Icon::warning,
            .title = QCoreApplication::translate("wifi_config::question_texts", "RKV3MA Wi-Fi Connection"),
            .text = message,
            .informative = QCoreApplication::translate(
                "wifi_config::question_texts", "Continue waiting for the original RKV3MA Wi-Fi connection, or connect the RKV3MA by "
                                               "Ethernet cable. Neither sends Apply again."),
            .buttons = {Button{QCoreApplication::translate("wifi_config::question_texts", "Continue Waiting for Wi-Fi Connection"),
                               Role::accept, Standard::none},
                        Button{QCoreApplication::translate("wifi_config::question_texts", "Use Ethernet Cable"), Role::action,
                               Standard::none},
                        end},
            .default_button = 0};
    case ChoiceKind::over_cable:
        return {.icon = Icon::warning,
                .title = QCoreApplication::translate("wifi_config::question_texts", "RKV3MA on the Cable"),
                .text = message,
                .informative = {},
                .buttons = {Button{type_again.text, Role::accept, Standard::none},
                            Button{QCoreApplication::translate("wifi_config::question_texts", "Switch Off the Connection"),
                                   Role::action, Standard::none},
                            end},
                .default_button = 0};
    }
    return {};
}

QList<UserChoice> choice_answers(ChoiceKind kind) {
    switch (kind) {
    case ChoiceKind::likely_wrong_password: return {UserChoice::wait, UserChoice::end, UserChoice::reapply, UserChoice::new_password};
    case ChoiceKind::password_refused: return {UserChoice::new_password, UserChoice::end};
    case ChoiceKind::device_wifi_trap: return {UserChoice::retry, UserChoice::use_cable, UserChoice::end};
    case ChoiceKind::over_cable: return {UserChoice::new_password, UserChoice::client_link_off, UserChoice::end};
    }
    return {};
}

}  // namespace question_texts

}  // namespace wifi_config
