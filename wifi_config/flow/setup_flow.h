#pragma once

#include "flow/setup_questions.h"
#include "web_ui/exchanges.h"
#include "workers/flow.h"
#include "workers/worker.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace wifi_config {

// How a setup run ended.
enum class SetupOutcome {
    connected,  // "Connected to INTERNET"
    ended,      // the user ended it at a question while the device was still being waited for
    failed,     // the verification failed, and the user did not wait again
};

// The setup from the device scan to the Internet result: the order of the steps, what the run
// holds (how the PC reaches the device, the chosen SSIDs, the device login) and each decision.
// Every step that waits runs in a worker; every notice and question goes to SetupQuestions and
// is answered before the flow goes on. What a user sees is reported through signals, so that a
// window, a console or a test can show it. Lives on one thread, which never waits on a command
// or on the device.
//
// stop() (the window closes) stops the running worker and makes the flow inert: nothing is
// started, asked or signalled afterwards.
class SetupFlow : public QObject {
    Q_OBJECT

public:
    explicit SetupFlow(SetupQuestions& questions, QObject* parent = nullptr);
    ~SetupFlow() override;

    // What the user can start: a device scan (the first step, and the "Scan RKV-3MA Device
    // Wi-Fi" button), a scan of the external networks (after the device's Wi-Fi or cable is in
    // use, and the "Scan External Wi-Fi Again" button), and a choice from the offered lists.
    void scan_device_wifi();
    void scan_external_wifi();
    void choose_device_ssid(const QString& ssid);
    void choose_external_network(const QString& ssid);  // asks its password, then for confirmation
    // Submits the settings for a network whose password is known, and follows them to the end.
    void apply_settings(const QString& ssid, const QString& password);

    void stop();
    bool stopping() const { return stopping_; }

    // What the run holds.
    ConnectionMode connection_mode() const { return connection_mode_; }
    QString selected_device_ssid() const { return device_ssid_; }
    const WebUiSession& device_login() const { return device_login_; }
    // The running step's worker, if any.
    Worker* worker() const { return worker_.data(); }
    // Where the run stands, for a line that ends it from outside: "while connecting to the
    // RKV3MA Wi-Fi".
    QString step_description() const;
    // Whether apply_settings has started the apply worker: the device may hold the settings.
    bool settings_submitted() const;

signals:
    // A new status line, trimmed and never empty.
    void status(const QString& line);
    // An entry for the Details of the run that is no status line.
    void detail(const QString& entry);
    // Whether a step runs: the user's controls are off meanwhile.
    void busy_changed(bool busy);
    // Whether something moves (a worker runs, not a question waits).
    void activity_changed(bool active);
    // The offered list goes away, and with it the external networks' rescan.
    void lists_withdrawn();
    // The device SSIDs to choose from (choose_device_ssid), never empty.
    void device_ssids_offered(const QStringList& ssids);
    // The external networks to choose from (choose_external_network), possibly none; the
    // rescan is offered from now on.
    void external_networks_offered(const QStringList& ssids);
    // The flow waits for the user's next choice after a notice or an answer that ends a step.
    void waiting_for_user();
    // The run is over: a window closes, a console program ends.
    void finished(wifi_config::SetupOutcome outcome);

private:
    void say(const QString& line);
    void set_busy(bool busy);
    // "Operation failed.", the message, then the line then (if any), and the flow waits.
    void fail_step(const QString& message, const QString& then = {});
    void idle();

    template <typename Sender, typename... Args, typename Slot>
    void route(Worker* worker, void (Sender::*signal)(Args...), Slot slot);
    void start_worker(Worker* worker);
    void stop_workers();

    void device_scan_done(const QStringList& ssids);
    void device_scan_failed(const QString& message);
    void offer_ethernet(const QString& reason);
    void disconnect_wifi_for_ethernet();
    void wait_for_ethernet();
    void device_reached(ConnectionMode mode);
    void external_scan_done(const WebUiSession& login, const QStringList& ssids);
    void start_apply_worker(bool apply_first);
    void answer_worker(const std::function<UserChoice()>& question);
    void internet_verified();
    void verification_failed(const QString& message);
    void verify_again();

    SetupQuestions& questions_;
    QPointer<Worker> worker_;
    // The login of the last external scan that succeeded; no session before the first.
    WebUiSession device_login_{.session = nullptr, .stok = {}};
    QString device_ssid_;
    ConnectionMode connection_mode_ = ConnectionMode::none;
    QString external_ssid_;
    QString external_password_;
    // The user answered "end" to a question of the running apply-and-verify worker.
    bool ended_by_answer_ = false;
    bool stopping_ = false;
};

}  // namespace wifi_config
