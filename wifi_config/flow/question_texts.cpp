#include "flow/question_texts.h"

#include "settings.h"

#include <QCoreApplication>

namespace wifi_config {

namespace {

// The texts a person reads, through the translation installed.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::question_texts)
};

using Icon = QuestionText::Icon;
using Button = QuestionText::Button;
using Role = Button::Role;
using Standard = Button::Standard;

// Made when asked, not when the program starts: the texts are those of the translation installed then.
Button ok_button() {
    return {Texts::tr("OK"), Role::accept, Standard::ok};
}
Button yes_button() {
    return {Texts::tr("Yes"), Role::yes, Standard::yes};
}
Button no_button() {
    return {Texts::tr("No"), Role::no, Standard::no};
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
    return notice(Icon::critical, Texts::tr("Error"), message);
}

QuestionText ethernet_instructions() {
    return notice(Icon::information, Texts::tr("Ethernet Connection"),
                  Texts::tr("Windows Wi-Fi will be disconnected to prevent an IP conflict.\n\n"
                            "Connect the Ethernet cable to any available network port on the blue BOX."));
}

QuestionText connected_by_ethernet() {
    return notice(Icon::information, Texts::tr("Connected"), Texts::tr("RKV3MA connected by Ethernet."));
}

QuestionText connected_by_wifi() {
    return notice(Icon::information, Texts::tr("Connected"), Texts::tr("Windows is connected to the selected RKV-3MA Wi-Fi."));
}

QuestionText no_external_wifi() {
    return notice(Icon::warning, Texts::tr("No External Wi-Fi Found"), Texts::tr("Use 'Scan External Wi-Fi Again' to retry."));
}

QuestionText password_required() {
    return notice(Icon::warning, Texts::tr("Password Required"), Texts::tr("The external Wi-Fi password cannot be empty."));
}

QuestionText internet_connected() {
    return notice(Icon::information, Texts::tr("INTERNET Connected"), Texts::tr("Connected to INTERNET"));
}

QuestionText use_ethernet(const QString& reason) {
    return yes_no(Texts::tr("Use Ethernet Connection"), reason + Texts::tr("\n\nUse Ethernet connection?"));
}

QuestionText location_permission() {
    return {.icon = Icon::warning,
            .title = Texts::tr("Windows Location Permission Required"),
            .text = Texts::tr("Turn on:\n1. Location services\n2. Let apps access your location\n"
                              "3. Let desktop apps access your location"),
            .informative = {},
            .buttons = {Button{Texts::tr("Open Location Settings"), Role::action, Standard::none},
                        Button{Texts::tr("Close"), Role::reject, Standard::close}},
            .default_button = -1};
}

QuestionText password(const QString& ssid, bool may_stay_empty) {
    return {.icon = Icon::none,
            .title = Texts::tr("External Wi-Fi Password"),
            .text = Texts::tr("Enter the password for:\n%1").arg(ssid) +
                    (may_stay_empty ? Texts::tr("\n\nThis network is open: leave the password empty.") : QString()),
            .informative = {},
            .buttons = {},
            .default_button = -1};
}

QuestionText confirm_settings(const QString& ssid) {
    return yes_no(Texts::tr("Confirm STA Settings"), Texts::tr("SSID: %1\nApply these settings and restart wireless?").arg(ssid));
}

QuestionText reconnect(const QString& message) {
    return {.icon = Icon::warning,
            .title = Texts::tr("RKV3MA Wi-Fi Connection"),
            .text = message,
            .informative = Texts::tr("Continue waiting for the original RKV3MA Wi-Fi connection. This does not send Apply again."),
            .buttons = {Button{Texts::tr("Continue Waiting for Wi-Fi Connection"), Role::accept, Standard::none},
                        Button{Texts::tr("End Setup"), Role::reject, Standard::none}},
            .default_button = 0};
}

QuestionText verification(const QString& stage, const QString& message) {
    return {.icon = Icon::warning,
            .title = Texts::tr("%1 Not Ready").arg(stage),
            .text = message,
            .informative = Texts::tr(
                "Choose whether to continue waiting, end setup, or reconnect the Wi-Fi hotspot by sending Apply again."),
            .buttons = {Button{Texts::tr("Continue Waiting"), Role::accept, Standard::none},
                        Button{Texts::tr("End Setup"), Role::reject, Standard::none},
                        Button{Texts::tr("Reconnect Wi-Fi Hotspot (Re-Apply)"), Role::action, Standard::none}},
            .default_button = 0};
}

QuestionText after_failure(const QString& message) {
    return {.icon = Icon::warning,
            .title = Texts::tr("Connection Verification Failed"),
            .text = message,
            .informative = {},
            .buttons = {Button{Texts::tr("End Setup"), Role::reject, Standard::none},
                        Button{Texts::tr("Continue waiting to reconnect to RKV-3MA"), Role::accept, Standard::none}},
            .default_button = 1};
}

QuestionText sign_in(const QString& message) {
    return {.icon = Icon::warning,
            .title = Texts::tr("Sign-in Page"),
            .text = message,
            .informative = Texts::tr("Open the sign-in page in your browser and sign in there; the setup checks again every "
                                     "few seconds for up to %1 seconds, then asks again.")
                               .arg(settings().INTERNET_CHECK_TIMEOUT),
            .buttons = {Button{Texts::tr("Open Sign-in Page"), Role::accept, Standard::none},
                        Button{Texts::tr("Check Again"), Role::action, Standard::none},
                        Button{Texts::tr("End Setup"), Role::reject, Standard::none}},
            .default_button = 0};
}

QuestionText network_name() {
    return {.icon = Icon::none,
            .title = Texts::tr("Other Network"),
            .text = Texts::tr("Enter the name (SSID) of the network, exactly as it is written:"),
            .informative = {},
            .buttons = {},
            .default_button = -1};
}

QuestionText choice(ChoiceKind kind, const QString& message) {
    const Button end{Texts::tr("End Setup"), Role::reject, Standard::none};
    const Button type_again{Texts::tr("Type the Password Again"), Role::action, Standard::none};
    switch (kind) {
    case ChoiceKind::likely_wrong_password:
        return {.icon = Icon::warning,
                .title = Texts::tr("TX/RX Rate Not Ready"),
                .text = message,
                .informative = Texts::tr("Type the password again, continue waiting, end setup, or reconnect the Wi-Fi hotspot "
                                         "by sending Apply again."),
                .buttons = {Button{Texts::tr("Continue Waiting"), Role::accept, Standard::none}, end,
                            Button{Texts::tr("Reconnect Wi-Fi Hotspot (Re-Apply)"), Role::action, Standard::none}, type_again},
                .default_button = 3};
    case ChoiceKind::password_refused:
        return {.icon = Icon::warning,
                .title = Texts::tr("Password Refused"),
                .text = message,
                .informative = Texts::tr("Type the password again, or end setup."),
                .buttons = {Button{type_again.text, Role::accept, Standard::none}, end},
                .default_button = 0};
    case ChoiceKind::device_wifi_trap:
        return {.icon = Icon::warning,
                .title = Texts::tr("RKV3MA Wi-Fi Connection"),
                .text = message,
                .informative = Texts::tr("Continue waiting for the original RKV3MA Wi-Fi connection, or connect the RKV3MA by "
                                         "Ethernet cable. Neither sends Apply again."),
                .buttons = {Button{Texts::tr("Continue Waiting for Wi-Fi Connection"), Role::accept, Standard::none},
                            Button{Texts::tr("Use Ethernet Cable"), Role::action, Standard::none}, end},
                .default_button = 0};
    case ChoiceKind::over_cable:
        return {.icon = Icon::warning,
                .title = Texts::tr("RKV3MA on the Cable"),
                .text = message,
                .informative = {},
                .buttons = {Button{type_again.text, Role::accept, Standard::none},
                            Button{Texts::tr("Switch Off the Connection"), Role::action, Standard::none}, end},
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
