#pragma once

#include "flow/setup_questions.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace wifi_config {

// Every dialog of the setup, one function per kind, each modal on the window and returning the
// user's answer as a type. Each dialog and its answer go to the details log; texts from the
// device or from netsh are shown as written, never as markup. While the window closes, no
// dialog opens and an open one is closed: the function then gives the answer that starts
// nothing (No, end, close, nothing), and the caller, which sees the window closing, does
// nothing with it.
class Dialogs : public SetupQuestions {
public:
    Dialogs(QWidget* window, std::function<void(const QString&)> log, std::function<bool()> closing);

    // Closes the dialog on the screen, if one is open.
    void close_open_dialog();

    // Notices with a single OK button.
    void show_error(const QString& message) override;
    void show_ethernet_instructions() override;
    void show_connected_by_ethernet() override;
    void show_connected_by_wifi() override;
    void show_no_external_wifi() override;
    void show_password_required() override;
    void show_internet_connected() override;

    // Questions.
    bool ask_use_ethernet(const QString& reason) override;  // true for Yes
    LocationAnswer ask_location_permission() override;
    std::optional<QString> ask_password(const QString& ssid) override;                   // nothing when cancelled; exactly as typed
    bool confirm_settings(const QString& ssid) override;                                 // true for Yes
    UserChoice ask_reconnect(const QString& message) override;                           // retry or end
    UserChoice ask_verification(const QString& stage, const QString& message) override;  // wait, reapply or end
    AfterFailure ask_after_failure(const QString& message) override;

private:
    struct Button {
        QString text;  // empty for a standard button
        QMessageBox::ButtonRole role = QMessageBox::InvalidRole;
        QMessageBox::StandardButton standard = QMessageBox::NoButton;
    };

    // Shows a modal message box and returns the index of the button clicked, or -1 when the box
    // was left another way or the window is closing.
    int show_message(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& informative,
                     const QList<Button>& buttons, int default_index);
    void show_notice(QMessageBox::Icon icon, const QString& title, const QString& text);
    bool ask_yes_no(const QString& title, const QString& text);

    QWidget* window_;
    std::function<void(const QString&)> log_;
    std::function<bool()> closing_;
    QPointer<QDialog> open_dialog_;
};

}  // namespace wifi_config
