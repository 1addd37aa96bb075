#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <utility>

class QWidget;

namespace wifi_config::testing {

// One modal dialog that a test expects, and how to answer it.
struct ExpectedDialog {
    enum class Kind { message_box, password_entry };
    Kind kind = Kind::message_box;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;                                                // the message, or the password entry's label
    QString informative;                                         // message boxes only
    QList<std::pair<QString, QMessageBox::ButtonRole>> buttons;  // as added; standard buttons by their shown text
    QString default_button;                                      // empty when none is set
    // A button's text; for the password entry the text to type. Special answers: "<esc>" presses
    // Escape, "<close>" closes the dialog, "<cancel>" cancels the password entry, and
    // "<close-window>" closes the given window while the dialog is open.
    QString answer;
    // Run just before and just after the answer, inside the dialog's event loop.
    std::function<void()> before_answer = {};
    std::function<void()> after_answer = {};
};

// Answers the modal dialogs of a test in order, from a timer that runs inside their own event
// loops. Each dialog is checked against its expectation: kind, icon, title, text, informative
// text, buttons with roles in the order added, default button. A mismatch or an unexpected
// dialog is recorded (the dialog is then rejected so that nothing hangs), and finish() reports
// it, or an expected dialog that never came, after its time-out.
class DialogScript : public QObject {
    Q_OBJECT

public:
    explicit DialogScript(QWidget* window = nullptr);

    DialogScript& expect(ExpectedDialog dialog);
    // Runs the event loop until every expected dialog has been answered, or the time-out: under
    // a virtual clock, that much wall time in which virtual time stood still (progress_wait.h).
    bool finish(int timeout_ms = 15000);
    QString report() const;
    int answered() const { return answered_; }
    // Title, text and informative text of every dialog seen, to check what the user was shown.
    QStringList seen_texts() const { return seen_; }

private:
    void poll();
    void check_and_answer(QWidget* dialog, const ExpectedDialog& expected);
    void problem(const QString& text);

    QPointer<QWidget> window_;
    QTimer timer_;
    std::deque<ExpectedDialog> expected_;
    QPointer<QWidget> last_handled_;
    QStringList problems_;
    QStringList seen_;
    int answered_ = 0;
};

}  // namespace wifi_config::testing
