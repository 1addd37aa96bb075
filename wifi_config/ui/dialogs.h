#pragma once

#include "flow/question_texts.h"
#include "flow/setup_questions.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

class QDialog;
class QWidget;

namespace wifi_config {

// Every dialog of the setup, one function per kind, each modal on the window. A dialog is shown
// with open() and the call returns at once; its reply comes when the user answers it, from the
// window's own event loop. Texts from the device or from netsh are shown as written, never as
// markup. withdraw() closes an open dialog without a reply.
class Dialogs : public SetupQuestions {
public:
    // window: the dialogs' parent, on which they are modal; it may be given later.
    explicit Dialogs(QWidget* window = nullptr) : window_(window) {}
    ~Dialogs() override;
    void set_window(QWidget* window) { window_ = window; }
    // Where set, the dialog after a failed verification, which may be the run's last before the
    // window closes, offers "Copy Details": it copies these to the clipboard and stays open.
    void set_details_source(std::function<QString()> details) { details_ = std::move(details); }

    void show_error(const QString& message, OnDismissed done) override;
    void show_ethernet_instructions(OnDismissed done) override;
    void show_connected_by_ethernet(OnDismissed done) override;
    void show_connected_by_wifi(OnDismissed done) override;
    void show_no_external_wifi(OnDismissed done) override;
    void show_password_required(OnDismissed done) override;
    void show_internet_connected(OnDismissed done) override;

    void ask_use_ethernet(const QString& reason, OnAnswer<bool> reply) override;
    void ask_location_permission(OnAnswer<LocationAnswer> reply) override;
    void ask_password(const QString& ssid, bool may_stay_empty, OnAnswer<std::optional<QString>> reply) override;
    void ask_network_name(OnAnswer<std::optional<QString>> reply) override;
    void confirm_settings(const QString& ssid, OnAnswer<bool> reply) override;
    void ask_reconnect(const QString& message, OnAnswer<UserChoice> reply) override;
    void ask_verification(const QString& stage, const QString& message, OnAnswer<UserChoice> reply) override;
    void ask_after_failure(const QString& message, OnAnswer<AfterFailure> reply) override;
    void ask_sign_in(const QString& message, OnAnswer<UserChoice> reply) override;
    void ask_choice(ChoiceKind kind, const QString& message, OnAnswer<UserChoice> reply) override;

    void withdraw() override;

private:
    // Opens a message box; done gets the index of the button clicked (-1 when the box was left
    // another way) and the button's text as shown.
    // copy_details: with the "Copy Details" button (set_details_source), which answers nothing.
    void show_message(const QuestionText& shown, std::function<void(int index, const QString& said)> done, bool copy_details = false);
    void show_notice(const QuestionText& shown, OnDismissed done);
    void ask_yes_no(const QuestionText& shown, OnAnswer<bool> reply);
    // A text entry; masked: the password's, with its show/hide control.
    void ask_text(const QuestionText& shown, bool masked, OnAnswer<std::optional<QString>> reply);

    QWidget* window_ = nullptr;
    QPointer<QDialog> open_dialog_;
    std::function<QString()> details_;
};

}  // namespace wifi_config
