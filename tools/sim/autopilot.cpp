/*
 * Answers the setup window from a timer that ticks every 20 ms. Each tick looks at what the window
 * shows and does at most one thing: answer a new dialog, click a network, or close the window
 * after a quiet spell. Clicks and answers are posted to the event loop, so a tick returns before
 * their effects begin. Every printed line also restarts the quiet-time count.
 */
#include "autopilot.h"

#include "ui/main_window.h"
#include "workers/worker.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

// With nothing happening for this long in a state that waits for nobody, the run has ended.
constexpr qint64 idle_limit_milliseconds = 4000;

}  // namespace

Autopilot::Autopilot(wifi_config::MainWindow* window, QString external_ssid, QString external_password, QObject* parent)
    : QObject(parent), window_(window), external_ssid_(std::move(external_ssid)), external_password_(std::move(external_password)) {
    since_start_.start();
    since_change_.start();
    connect(window, &wifi_config::MainWindow::status_shown, this, [this](const QString& line) {
        // Follows the latest status, so any other line after the success message sets it back to
        // false.
        connected_ = line == QLatin1String("Connected to INTERNET");
        print(QStringLiteral("status: ") + line);
    });
    connect(&timer_, &QTimer::timeout, this, &Autopilot::tick);
    timer_.start(20);
}

// Flushed line by line, so that a reader on a pipe sees progress at once; 12345 ms prints as "[
// 12.3 s]".
void Autopilot::print(const QString& line) {
    std::printf("[%6.1f s] %s\n", static_cast<double>(since_start_.elapsed()) / 1000.0, qPrintable(line));
    std::fflush(stdout);
    since_change_.restart();
}

void Autopilot::tick() {
    if (!window_ || !window_->isVisible()) return;
    const QString status = window_->status_text();
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog != nullptr) {
        // A dialog stays open for about five more ticks after its answer is posted, and must not
        // be answered again. The guarded pointer becomes null when the dialog is destroyed, so a
        // later one at the same address still counts as new.
        if (dialog != last_dialog_ && dialog->isVisible()) {
            last_dialog_ = dialog;
            answer(dialog);
        }
        // An open dialog also keeps the idle check below from closing the window.
        return;
    }
    const QList<QPushButton*> buttons = window_->list_buttons();
    // A list that still holds the clicked button has been dealt with; only a list of new buttons
    // is clicked again.
    if (!buttons.isEmpty() && buttons.first()->isEnabled() && !buttons.contains(last_clicked_)) {
        const bool devices = status.startsWith(QLatin1String("Select the RKV-3MA device"));
        for (QPushButton* button : buttons) {
            const QString ssid = button->property("ssid").toString();
            // A device matches by part of its name in any case, the external network only by its
            // exact name.
            if (devices ? ssid.contains(QLatin1String("RKV3MA"), Qt::CaseInsensitive) : ssid == external_ssid_) {
                if (!devices && !screenshot_path_.isEmpty()) {
                    const bool saved = window_->grab().save(screenshot_path_);
                    print(QStringLiteral("screenshot: %1%2").arg(screenshot_path_, saved ? QString() : QStringLiteral(" (failed)")));
                    screenshot_path_.clear();
                }
                last_clicked_ = button;
                print(QStringLiteral("click: ") + ssid);
                // Later, not from inside this tick: the click opens modal dialogs whose event
                // loops must run this timer again.
                QTimer::singleShot(0, button, &QPushButton::click);
                return;
            }
        }
    }
    const bool waiting = window_->worker() != nullptr && window_->worker()->isRunning();
    // The quiet time counts from the last printed line, not from the end of the worker.
    if (!waiting && since_change_.elapsed() > idle_limit_milliseconds) {
        print(QStringLiteral("autopilot: nothing more to do; closing the window"));
        window_->close();
    }
}

QString Autopilot::choose(QMessageBox* box) {
    const QString title = box->windowTitle();
    if (title == QLatin1String("Use Ethernet Connection") || title == QLatin1String("Confirm STA Settings"))
        return QStringLiteral("Yes");
    if (title == QLatin1String("Windows Location Permission Required")) return QStringLiteral("Close");
    if (title == QLatin1String("RKV3MA Wi-Fi Connection")) {
        // The first two questions get another wait, the third ends the setup, so a run cannot loop
        // here.
        return ++reconnect_questions_ <= 2 ? QStringLiteral("Continue Waiting for Wi-Fi Connection") : QStringLiteral("End Setup");
    }
    // All titles with this ending share one count: wait, then re-apply, then end.
    if (title.endsWith(QLatin1String(" Not Ready"))) {
        ++verification_questions_;
        if (verification_questions_ == 1) return QStringLiteral("Continue Waiting");
        if (verification_questions_ == 2) return QStringLiteral("Reconnect Wi-Fi Hotspot (Re-Apply)");
        return QStringLiteral("End Setup");
    }
    if (title == QLatin1String("Connection Verification Failed")) return QStringLiteral("End Setup");
    return QStringLiteral("OK");
}

void Autopilot::answer(QWidget* dialog) {
    if (auto* entry = qobject_cast<QInputDialog*>(dialog)) {
        print(QStringLiteral("dialog: %1 (typing the password)").arg(entry->windowTitle()));
        entry->setTextValue(external_password_);
        QTimer::singleShot(100, entry, &QInputDialog::accept);
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (box == nullptr) return;
    const QString choice = choose(box);
    // Line breaks become spaces, so that each dialog takes one line of output.
    print(QStringLiteral("dialog: %1: %2 -> %3").arg(box->windowTitle(), QString(box->text()).replace(u'\n', u' '), choice));
    for (QAbstractButton* button : box->buttons()) {
        // Button texts may carry an ampersand for the shortcut key: "&Yes" has to match "Yes".
        if (button->text().remove(u'&') == choice) {
            QTimer::singleShot(100, button, &QAbstractButton::click);
            return;
        }
    }
    // No button has the chosen text, so the box is dismissed rather than left to block the run.
    QTimer::singleShot(100, box, &QMessageBox::reject);
}
