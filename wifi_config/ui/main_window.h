#pragma once

#include "http/http_session.h"
#include "ui/dialogs.h"
#include "windows_net/internet_checks.h"
#include "workers/flow.h"
#include "workers/worker.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QVBoxLayout;

namespace wifi_config {

// The tool's one window and the conductor of the setup: one status line, two fixed buttons
// and a list of SSID buttons, with a busy bar under the status line and a "Details" view of the
// run below the list. Every step that waits runs in a worker; every question is a modal dialog
// on this thread. Closing the window at any moment stops the running worker, releases a pending
// question and closes an open dialog before the window goes.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The operations of the setup flow, in the order the flow reaches them.
    void update_status(const QString& message);
    void set_busy(bool busy);
    void clear_list();
    void show_error(const QString& message);
    void start_device_scan();
    void display_device_ssids(const QStringList& ssids);
    void show_device_scan_error(const QString& message);
    void ask_use_ethernet(const QString& reason);
    void start_ethernet_connection();
    void on_ethernet_connected();
    void start_device_connect(const QString& ssid);
    void on_device_connected();
    void start_router_scan();
    void display_router_ssids(const QStringList& ssids);
    void request_target_password(const QString& ssid);
    void start_apply_settings(const QString& ssid, const QString& password);

    // The end of the setup: the worker's questions, its success and its failure.
    void on_reconnect_choice_required(const QString& message);
    void on_verification_choice_required(const QString& stage, const QString& message);
    void on_internet_verified(const wifi_config::InternetCheck& result);
    void on_internet_check_failed(const QString& message);
    void retry_connection_and_verification();

    // What the flow holds, for the tests and the demo.
    QString status_text() const;
    QStringList listed_ssids() const;
    ConnectionMode connection_mode() const { return rkv3ma_connection_mode_; }
    QString selected_device_ssid() const { return selected_rkv3ma_ssid_; }
    QString router_stok() const { return router_stok_; }
    std::shared_ptr<HttpSession> router_session() const { return router_session_; }
    Worker* worker() const { return worker_.data(); }
    bool is_closing() const { return closing_; }

    QLabel* status_label() const { return status_label_; }
    QPushButton* scan_device_button() const { return scan_device_button_; }
    QPushButton* rescan_router_button() const { return rescan_router_button_; }
    QScrollArea* scroll() const { return scroll_; }
    QList<QPushButton*> list_buttons() const;
    QProgressBar* busy_indicator() const { return busy_indicator_; }
    QPushButton* details_button() const { return details_button_; }
    QTextEdit* details_view() const { return details_view_; }
    // The details as plain text, as "Copy" hands them over: an entry per line with its time, later
    // lines of an entry indented under its text.
    QString details_text() const;
    QPushButton* copy_button() const { return copy_button_; }

signals:
    // Each new line of the status label, for observers such as the demo's autopilot.
    void status_shown(const QString& line);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill_list(const QStringList& ssids, const std::function<void(const QString&)>& handler);
    // Stores the worker, routes its status and failure, and starts it. Signals that arrive
    // after the window began to close are dropped.
    void start_worker(Worker* worker);
    template <typename Sender, typename... Args, typename Slot>
    void route(Worker* worker, void (Sender::*signal)(Args...), Slot slot);
    // Starts the apply-and-verify worker on the chosen network; apply_first false verifies again
    // without sending the settings.
    void start_apply_worker(bool apply_first);
    void stop_workers();
    // Shows or hides the busy bar; independent of set_busy, which only enables and disables.
    void show_activity(bool active);
    // Adds an entry with the time to the details of the run. Never given a password.
    void add_to_details(const QString& text);
    // Keeps the whole frame on the screen's free area: the size shrinks where the area is
    // smaller, and a frame that sticks out slides in.
    void fit_to_screen();
    // Where the window manager frames the window only once it is on the screen (X11), fits
    // again when that frame becomes known, unless the window was resized meanwhile.
    void refit_when_frame_known();

    QLabel* status_label_ = nullptr;
    QPushButton* scan_device_button_ = nullptr;
    QPushButton* rescan_router_button_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* scroll_content_ = nullptr;
    QVBoxLayout* scroll_layout_ = nullptr;
    QProgressBar* busy_indicator_ = nullptr;
    QPushButton* details_button_ = nullptr;
    QWidget* details_panel_ = nullptr;
    QTextEdit* details_view_ = nullptr;
    // The details view stays at its end while it is there; a user who scrolled up stays put.
    bool details_follow_end_ = true;
    QPushButton* copy_button_ = nullptr;

    // The running step's worker; a finished worker deletes itself, which clears this.
    QPointer<Worker> worker_;
    std::shared_ptr<HttpSession> router_session_;
    QString router_stok_;
    QString selected_rkv3ma_ssid_;
    ConnectionMode rkv3ma_connection_mode_ = ConnectionMode::none;
    QString target_external_ssid_;
    QString target_external_password_;

    bool closing_ = false;
    bool fitted_to_screen_ = false;
    bool awaiting_frame_ = false;
    QSize fitted_size_;
    Dialogs dialogs_;
};

}  // namespace wifi_config
