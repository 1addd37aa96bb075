#include "flow/setup_flow.h"

#include "failures.h"
#include "text.h"
#include "windows_net/wifi_scan.h"
#include "workers/apply_and_verify_worker.h"
#include "workers/short_workers.h"

#include <QDeadlineTimer>

namespace wifi_config {

namespace {

// How long stopping waits for a worker that was asked to stop; every wait of a worker gives
// way within a fraction of a second, so this is only a bound on the unexpected.
constexpr int stop_wait_milliseconds = 10'000;

}  // namespace

SetupFlow::SetupFlow(SetupQuestions& questions, QObject* parent) : QObject(parent), questions_(questions) {}

SetupFlow::~SetupFlow() {
    stop();
}

// ---- building blocks -------------------------------------------------------------------------

void SetupFlow::say(const QString& line) {
    const QString trimmed = trim_whitespace(line);
    if (!trimmed.isEmpty()) emit status(trimmed);
}

void SetupFlow::set_busy(bool busy) {
    emit busy_changed(busy);
}

void SetupFlow::fail_step(const QString& message, const QString& then) {
    set_busy(false);
    say(QStringLiteral("Operation failed."));
    questions_.show_error(message);
    if (stopping_) return;
    say(then);
    idle();
}

void SetupFlow::idle() {
    if (!stopping_) emit waiting_for_user();
}

template <typename Sender, typename... Args, typename Slot>
void SetupFlow::route(Worker* worker, void (Sender::*signal)(Args...), Slot slot) {
    // Queued to this thread; a signal that arrives after the flow began to stop is dropped.
    connect(
        static_cast<Sender*>(worker), signal, this,
        [this, slot](Args... args) {
            if (!stopping_) slot(args...);
        },
        Qt::QueuedConnection);
}

void SetupFlow::start_worker(Worker* worker) {
    route(worker, &Worker::status, [this](const QString& line) { say(line); });
    route(worker, &Worker::detail, [this](const QString& entry) { emit detail(entry); });
    // Its end arrives after its last signal; a worker that a newer one replaced has no say.
    connect(worker, &QThread::finished, this, [this, worker] {
        if (worker == worker_ && !stopping_) emit activity_changed(false);
    });
    // Its signals were queued before its end, so they have all been handled when this runs; a
    // finished worker holds nothing the flow needs (a router scan's login was taken over).
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker_ = worker;
    emit activity_changed(true);
    worker->start();
}

void SetupFlow::stop() {
    if (stopping_) return;
    stopping_ = true;
    stop_workers();
}

QString SetupFlow::step_description() const {
    const Worker* step = worker_.data();
    if (qobject_cast<const DeviceScanWorker*>(step)) return QStringLiteral("while scanning for the RKV3MA Wi-Fi");
    if (qobject_cast<const EthernetDisconnectWorker*>(step)) return QStringLiteral("while disconnecting Windows' Wi-Fi for the cable");
    if (qobject_cast<const EthernetConnectWorker*>(step)) return QStringLiteral("while waiting for the RKV3MA on the Ethernet cable");
    if (qobject_cast<const DeviceConnectWorker*>(step)) return QStringLiteral("while connecting to the RKV3MA Wi-Fi");
    if (qobject_cast<const RouterScanWorker*>(step)) return QStringLiteral("while the RKV3MA scanned for external networks");
    if (qobject_cast<const ApplyAndVerifyWorker*>(step)) return QStringLiteral("while applying and verifying the settings");
    // Between two steps: what the run holds so far.
    if (settings_submitted()) return QStringLiteral("after the settings were submitted");
    if (device_login_.session) return QStringLiteral("while choosing the external network");
    if (connection_mode_ != ConnectionMode::none) return QStringLiteral("after reaching the RKV3MA");
    return QStringLiteral("before the RKV3MA was reached");
}

bool SetupFlow::settings_submitted() const {
    // Set by apply_settings just before it starts the apply worker, and never cleared.
    return !external_ssid_.isEmpty();
}

void SetupFlow::stop_workers() {
    const QList<Worker*> workers = findChildren<Worker*>(Qt::FindDirectChildrenOnly);
    for (Worker* worker : workers) {
        disconnect(worker, nullptr, this, nullptr);
        worker->request_stop();
    }
    for (Worker* worker : workers) {
        if (!worker->wait(QDeadlineTimer(stop_wait_milliseconds))) {
            // Never expected: leave the thread to the ending process rather than destroy it running.
            worker->setParent(nullptr);
        }
    }
}

// ---- the device --------------------------------------------------------------------------------

void SetupFlow::scan_device_wifi() {
    if (stopping_) return;
    set_busy(true);
    emit lists_withdrawn();
    auto* scan = new DeviceScanWorker(this);
    route(scan, &DeviceScanWorker::completed, [this](const QStringList& ssids) { device_scan_done(ssids); });
    route(scan, &DeviceScanWorker::failed, [this](const QString& message) { device_scan_failed(message); });
    start_worker(scan);
}

void SetupFlow::device_scan_done(const QStringList& ssids) {
    set_busy(false);
    if (ssids.isEmpty()) {
        offer_ethernet(QStringLiteral("No RKV3MA Wi-Fi was found."));
        return;
    }
    say(QStringLiteral("Select the RKV-3MA device Wi-Fi to connect to:"));
    emit device_ssids_offered(ssids);
}

void SetupFlow::device_scan_failed(const QString& message) {
    set_busy(false);
    say(QStringLiteral("Windows Wi-Fi scan failed."));
    emit detail(message);  // netsh's own words: no question below shows them
    if (!is_location_refusal(message)) {
        offer_ethernet(QStringLiteral("Wi-Fi is turned off, unavailable, or could not be scanned."));
        return;
    }
    if (questions_.ask_location_permission() == LocationAnswer::open_settings && !stopping_) {
        try {
            open_windows_location_settings();
        } catch (const Failure&) {
            // Nothing more to offer: the user can open the page by hand, and the window stays usable.
        }
    }
    idle();
}

void SetupFlow::offer_ethernet(const QString& reason) {
    set_busy(false);
    say(QStringLiteral("RKV3MA Wi-Fi is unavailable."));
    const bool yes = questions_.ask_use_ethernet(reason);
    if (stopping_) return;
    if (!yes) {
        say(QStringLiteral("Scan for RKV3MA Wi-Fi."));
        idle();
        return;
    }
    questions_.show_ethernet_instructions();
    if (!stopping_) disconnect_wifi_for_ethernet();
}

void SetupFlow::disconnect_wifi_for_ethernet() {
    say(QStringLiteral("Disconnecting Windows Wi-Fi..."));
    set_busy(true);
    auto* disconnect = new EthernetDisconnectWorker(this);
    route(disconnect, &EthernetDisconnectWorker::completed, [this] { wait_for_ethernet(); });
    route(disconnect, &EthernetDisconnectWorker::failed,
          [this](const QString& message) { fail_step(message, QStringLiteral("Disconnect Windows Wi-Fi before using Ethernet.")); });
    start_worker(disconnect);
}

void SetupFlow::wait_for_ethernet() {
    connection_mode_ = ConnectionMode::ethernet;
    say(QStringLiteral("Connection mode: Ethernet"));
    device_ssid_.clear();
    auto* wait = new EthernetConnectWorker(this);
    route(wait, &EthernetConnectWorker::completed, [this] { device_reached(ConnectionMode::ethernet); });
    route(wait, &EthernetConnectWorker::failed, [this](const QString& message) { fail_step(message); });
    start_worker(wait);
}

void SetupFlow::choose_device_ssid(const QString& ssid) {
    if (stopping_) return;
    connection_mode_ = ConnectionMode::wifi;
    device_ssid_ = ssid;
    say(QStringLiteral("Selected RKV3MA SSID: \"%1\"").arg(ssid));
    set_busy(true);
    auto* join = new DeviceConnectWorker(ssid, this);
    route(join, &DeviceConnectWorker::completed, [this] { device_reached(ConnectionMode::wifi); });
    route(join, &DeviceConnectWorker::failed, [this](const QString& message) { fail_step(message); });
    start_worker(join);
}

void SetupFlow::device_reached(ConnectionMode mode) {
    if (mode == ConnectionMode::ethernet) {
        set_busy(false);
        say(QStringLiteral("RKV3MA connected by Ethernet."));
        questions_.show_connected_by_ethernet();
    } else {
        questions_.show_connected_by_wifi();
    }
    if (!stopping_) scan_external_wifi();
}

// ---- the external network ----------------------------------------------------------------------

void SetupFlow::scan_external_wifi() {
    if (stopping_) return;
    set_busy(true);
    emit lists_withdrawn();
    auto* scan = new RouterScanWorker(this);
    route(scan, &RouterScanWorker::completed, [this, scan](const QStringList& ssids) { external_scan_done(scan->web_ui(), ssids); });
    route(scan, &RouterScanWorker::failed, [this](const QString& message) { fail_step(message); });
    start_worker(scan);
}

void SetupFlow::external_scan_done(const WebUiSession& login, const QStringList& ssids) {
    // The login travels on: the worker is done with it.
    device_login_ = login;
    set_busy(false);
    if (ssids.isEmpty()) {
        say(QStringLiteral("RKV3MA scan completed, but no SSIDs were parsed."));
        emit external_networks_offered(ssids);
        questions_.show_no_external_wifi();
        idle();
        return;
    }
    say(QStringLiteral("Select the external Wi-Fi for the RKV3MA STA connection:"));
    emit external_networks_offered(ssids);
}

void SetupFlow::choose_external_network(const QString& ssid) {
    if (stopping_) return;
    const std::optional<QString> password = questions_.ask_password(ssid);
    if (stopping_) return;
    if (!password) return idle();
    if (password->isEmpty()) {
        questions_.show_password_required();
        return idle();
    }
    if (!questions_.confirm_settings(ssid)) return idle();
    if (!stopping_) apply_settings(ssid, *password);
}

void SetupFlow::apply_settings(const QString& ssid, const QString& password) {
    if (stopping_) return;
    if (!device_login_.session || device_login_.stok.isEmpty()) {
        fail_step(QStringLiteral("No valid LuCI session is available. Scan the external Wi-Fi again."));
        return;
    }
    if (connection_mode_ == ConnectionMode::wifi && device_ssid_.isEmpty()) {
        fail_step(QStringLiteral("No RKV3MA Wi-Fi SSID is available for reconnection."));
        return;
    }
    external_ssid_ = ssid;
    say(QStringLiteral("External hotspot selected: \"%1\"").arg(ssid));
    external_password_ = password;
    start_apply_worker(true);
}

// ---- decisions and outcome ---------------------------------------------------------------------

void SetupFlow::start_apply_worker(bool apply_first) {
    set_busy(true);
    ended_by_answer_ = false;
    auto* worker = new ApplyAndVerifyWorker({.web_ui = device_login_,
                                             .target_ssid = external_ssid_,
                                             .target_key = external_password_,
                                             .connection_mode = connection_mode_,
                                             .rkv3ma_ssid = device_ssid_,
                                             .apply_first = apply_first},
                                            this);
    route(worker, &ApplyAndVerifyWorker::completed, [this](const InternetCheck&) { internet_verified(); });
    route(worker, &ApplyAndVerifyWorker::failed, [this](const QString& message) { verification_failed(message); });
    route(worker, &ApplyAndVerifyWorker::reconnect_choice_required,
          [this](const QString& message) { answer_worker([&] { return questions_.ask_reconnect(message); }); });
    route(worker, &ApplyAndVerifyWorker::verification_choice_required, [this](const QString& stage, const QString& message) {
        answer_worker([&] { return questions_.ask_verification(stage, message); });
    });
    start_worker(worker);
}

void SetupFlow::answer_worker(const std::function<UserChoice()>& question) {
    // Only the running apply-and-verify worker asks, and while it runs no other can start.
    QPointer<ApplyAndVerifyWorker> asking = qobject_cast<ApplyAndVerifyWorker*>(worker_);
    emit activity_changed(false);  // nothing moves while the tool waits for the user
    const UserChoice answer = question();
    if (stopping_ || !asking) return;
    if (answer == UserChoice::end) ended_by_answer_ = true;
    emit activity_changed(true);
    asking->set_user_choice(answer);
}

void SetupFlow::internet_verified() {
    set_busy(false);
    say(QStringLiteral("Connected to INTERNET"));
    questions_.show_internet_connected();
    if (!stopping_) emit finished(SetupOutcome::connected);
}

void SetupFlow::verification_failed(const QString& message) {
    set_busy(false);
    say(QStringLiteral("Configuration verification failed."));
    const AfterFailure answer = questions_.ask_after_failure(message);
    if (stopping_) return;
    if (answer == AfterFailure::keep_waiting) {
        verify_again();
    } else {
        emit finished(ended_by_answer_ ? SetupOutcome::ended : SetupOutcome::failed);
    }
}

void SetupFlow::verify_again() {
    if (external_ssid_.isEmpty() || external_password_.isEmpty()) {
        fail_step(QStringLiteral("No external Wi-Fi settings are available for retry."));
        return;
    }
    if (!device_login_.session || device_login_.stok.isEmpty()) {
        fail_step(QStringLiteral("No valid LuCI session is available for retry."));
        return;
    }
    start_apply_worker(false);
}

}  // namespace wifi_config
