#include "flow/setup_flow.h"

#include "failures.h"
#include "settings.h"
#include "text.h"
#include "windows_net/web_browser.h"
#include "windows_net/wifi_scan.h"
#include "workers/apply_and_verify_worker.h"
#include "workers/short_workers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <array>
#include <utility>

namespace wifi_config {

// What moves the setup from one step to the next: the user's choices, a worker's result, an
// answer.
enum class SetupEvent {
    scan_device_wifi,     // the start, or the user asks for a device scan
    devices_found,        // the scan saw device Wi-Fi
    no_device_wifi,       // none seen, or the scan failed for another reason than location access
    location_refused,     // the scan was refused for want of location access
    answered,             // a question that ends in a rest was answered
    ethernet_declined,    //
    ethernet_accepted,    // and its instructions read
    wifi_disconnected,    //
    device_chosen,        //
    device_reached,       // over the chosen Wi-Fi or the cable
    dismissed,            // a notice was read
    scan_external_wifi,   // the user (or the flow after reaching the device) asks for the device's scan
    networks_found,       //
    no_networks_found,    //
    network_chosen,       //
    settings_refused,     // the password was cancelled or empty, or the confirmation declined
    settings_confirmed,   //
    worker_asks,          // the apply-and-verify worker waits for an answer
    worker_answered,      //
    verified,             // the Internet answered through the device
    verification_failed,  //
    verify_again,         //
    check_requested,      // whether the device is already on a network, nothing submitted
    check_failed,         // it is not
    ended,                // the user ended the setup after a failed verification
    step_failed,          // a step failed: its notice follows
};

namespace {

using Step = SetupStep;
using Event = SetupEvent;

// "The list on show": the step where the user chooses from what is offered, or rests.
constexpr Step offered_list = Step::not_started;

struct Transition {
    Step from;
    Event on;
    Step to;
};

// Which step follows which on which event; an event without a row here does not apply in that
// step. stop() leads from every step to stopped and needs no row.
constexpr std::array transitions{
    // The device's Wi-Fi, or the cable.
    Transition{Step::not_started, Event::scan_device_wifi, Step::scanning_device_wifi},
    Transition{Step::choosing_device, Event::scan_device_wifi, Step::scanning_device_wifi},
    Transition{Step::choosing_network, Event::scan_device_wifi, Step::scanning_device_wifi},
    Transition{Step::resting, Event::scan_device_wifi, Step::scanning_device_wifi},
    Transition{Step::scanning_device_wifi, Event::devices_found, Step::choosing_device},
    Transition{Step::scanning_device_wifi, Event::no_device_wifi, Step::offering_ethernet},
    Transition{Step::scanning_device_wifi, Event::location_refused, Step::asking_location},
    Transition{Step::asking_location, Event::answered, Step::resting},
    Transition{Step::offering_ethernet, Event::ethernet_declined, Step::resting},
    Transition{Step::offering_ethernet, Event::ethernet_accepted, Step::disconnecting_wifi},
    Transition{Step::disconnecting_wifi, Event::wifi_disconnected, Step::waiting_for_cable},
    Transition{Step::disconnecting_wifi, Event::step_failed, Step::reporting_error},
    Transition{Step::waiting_for_cable, Event::device_reached, Step::announcing_device},
    Transition{Step::waiting_for_cable, Event::step_failed, Step::reporting_error},
    Transition{Step::choosing_device, Event::device_chosen, Step::connecting_device},
    Transition{Step::connecting_device, Event::device_reached, Step::announcing_device},
    Transition{Step::connecting_device, Event::step_failed, Step::reporting_error},
    // The external network.
    Transition{Step::announcing_device, Event::dismissed, Step::scanning_external_wifi},
    Transition{Step::choosing_network, Event::scan_external_wifi, Step::scanning_external_wifi},
    Transition{Step::scanning_external_wifi, Event::networks_found, Step::choosing_network},
    Transition{Step::scanning_external_wifi, Event::no_networks_found, Step::announcing_no_networks},
    Transition{Step::scanning_external_wifi, Event::step_failed, Step::reporting_error},
    Transition{Step::announcing_no_networks, Event::dismissed, Step::choosing_network},
    Transition{Step::choosing_network, Event::network_chosen, Step::asking_password},
    Transition{Step::asking_password, Event::settings_refused, Step::choosing_network},
    Transition{Step::asking_password, Event::settings_confirmed, Step::applying},
    Transition{Step::asking_password, Event::step_failed, Step::reporting_error},
    Transition{Step::choosing_network, Event::check_requested, Step::applying},
    Transition{Step::applying, Event::check_failed, Step::choosing_network},
    // Submitted and verified.
    Transition{Step::applying, Event::worker_asks, Step::answering_worker},
    Transition{Step::answering_worker, Event::worker_answered, Step::applying},
    Transition{Step::applying, Event::verified, Step::connected},
    Transition{Step::applying, Event::verification_failed, Step::reporting_failure},
    Transition{Step::reporting_failure, Event::verify_again, Step::applying},
    Transition{Step::reporting_failure, Event::step_failed, Step::reporting_error},
    Transition{Step::reporting_failure, Event::ended, Step::finished},
    Transition{Step::reporting_failure, Event::scan_external_wifi, Step::scanning_external_wifi},
    Transition{Step::connected, Event::dismissed, Step::finished},
    // After a failed step's notice, back to the list on show, or to rest.
    Transition{Step::reporting_error, Event::dismissed, offered_list},
};

// The texts a person reads, through the translation installed (the same context as the flow's own).
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::SetupFlow)
};

// How long stopping waits for a worker that was asked to stop; every wait of a worker gives
// way within a fraction of a second, so this is only a bound on the unexpected.
constexpr int stop_wait_milliseconds = 10'000;

QString event_name(Event event) {
    switch (event) {
    case Event::scan_device_wifi: return Texts::tr("a scan for the RKV3MA Wi-Fi");
    case Event::devices_found: return Texts::tr("RKV3MA Wi-Fi found");
    case Event::no_device_wifi: return Texts::tr("no RKV3MA Wi-Fi to use");
    case Event::location_refused: return Texts::tr("the scan refused for location access");
    case Event::answered: return Texts::tr("an answer");
    case Event::ethernet_declined: return Texts::tr("Ethernet declined");
    case Event::ethernet_accepted: return Texts::tr("Ethernet accepted");
    case Event::wifi_disconnected: return Texts::tr("Windows Wi-Fi disconnected");
    case Event::device_chosen: return Texts::tr("a choice of RKV3MA Wi-Fi");
    case Event::device_reached: return Texts::tr("the RKV3MA reached");
    case Event::dismissed: return Texts::tr("a notice dismissed");
    case Event::scan_external_wifi: return Texts::tr("a scan for external Wi-Fi");
    case Event::networks_found: return Texts::tr("external Wi-Fi found");
    case Event::no_networks_found: return Texts::tr("no external Wi-Fi found");
    case Event::network_chosen: return Texts::tr("a choice of external Wi-Fi");
    case Event::settings_refused: return Texts::tr("the settings not confirmed");
    case Event::settings_confirmed: return Texts::tr("the settings confirmed");
    case Event::worker_asks: return Texts::tr("a verification question");
    case Event::worker_answered: return Texts::tr("its answer");
    case Event::verified: return Texts::tr("the Internet verified");
    case Event::verification_failed: return Texts::tr("the verification failed");
    case Event::verify_again: return Texts::tr("verify again");
    case Event::check_requested: return Texts::tr("a check of the network");
    case Event::check_failed: return Texts::tr("the check failed");
    case Event::ended: return Texts::tr("the setup ended");
    case Event::step_failed: return Texts::tr("a failed step");
    }
    return {};
}

bool worker_step(Step step) {
    switch (step) {
    case Step::scanning_device_wifi:
    case Step::disconnecting_wifi:
    case Step::waiting_for_cable:
    case Step::connecting_device:
    case Step::scanning_external_wifi:
    case Step::applying: return true;
    default: return false;
    }
}

}  // namespace

QString step_name(SetupStep step) {
    switch (step) {
    case Step::not_started: return Texts::tr("before the start");
    case Step::scanning_device_wifi: return Texts::tr("while scanning for the RKV3MA Wi-Fi");
    case Step::asking_location: return Texts::tr("while asking for location access");
    case Step::offering_ethernet: return Texts::tr("while offering the Ethernet cable");
    case Step::disconnecting_wifi: return Texts::tr("while disconnecting Windows Wi-Fi");
    case Step::waiting_for_cable: return Texts::tr("while waiting for the RKV3MA on the Ethernet cable");
    case Step::choosing_device: return Texts::tr("while offering the RKV3MA Wi-Fi");
    case Step::connecting_device: return Texts::tr("while connecting to the RKV3MA Wi-Fi");
    case Step::announcing_device: return Texts::tr("after connecting to the RKV3MA");
    case Step::scanning_external_wifi: return Texts::tr("while the RKV3MA scanned for external Wi-Fi");
    case Step::announcing_no_networks: return Texts::tr("after the RKV3MA found no external Wi-Fi");
    case Step::choosing_network: return Texts::tr("while offering the external Wi-Fi");
    case Step::asking_password: return Texts::tr("while asking for the external Wi-Fi password");
    case Step::applying: return Texts::tr("while applying and verifying the settings");
    case Step::answering_worker: return Texts::tr("while a verification question waited");
    case Step::reporting_failure: return Texts::tr("after the verification failed");
    case Step::reporting_error: return Texts::tr("after a step failed");
    case Step::resting: return Texts::tr("while waiting for a new scan");
    case Step::connected: return Texts::tr("after connecting to the Internet");
    case Step::finished: return Texts::tr("after the end of the setup");
    case Step::stopped: return Texts::tr("after stopping");
    }
    return {};
}

SetupFlow::SetupFlow(SetupQuestions& questions, QObject* parent) : QObject(parent), questions_(questions) {
    qRegisterMetaType<RunEntry>();
}

SetupFlow::~SetupFlow() {
    stop();
}

QString SetupFlow::step_description() const {
    // A question of the worker belongs to its step.
    return step_name(step_ == Step::answering_worker ? Step::applying : step_);
}

// ---- building blocks -------------------------------------------------------------------------

bool SetupFlow::advance(Event event) {
    if (step_ == Step::stopped) return false;
    for (const Transition& row : transitions) {
        if (row.from != step_ || row.on != event) continue;
        Step to = row.to;
        if (to == offered_list) {
            to = offered_ == Offered::devices    ? Step::choosing_device
                 : offered_ == Offered::networks ? Step::choosing_network
                                                 : Step::resting;
        }
        step_ = to;
        // Whatever a worker waited for ends with its step, also where a question of the worker follows.
        if (!worker_step(step_)) end_wait();
        emit state_changed(step_);
        // The controls are off while a worker runs or waits for its answer; the bar moves only
        // while a worker runs.
        const bool busy = worker_step(step_) || step_ == Step::answering_worker;
        if (busy != busy_) emit busy_changed(busy_ = busy);
        const bool active = worker_step(step_);
        if (active != active_) emit activity_changed(active_ = active);
        return true;
    }
    note(RunEntry::Kind::detail, Texts::tr("Ignored: %1 %2.").arg(event_name(event), step_name(step_)));
    return false;
}

void SetupFlow::note(RunEntry::Kind kind, const QString& text) {
    emit recorded(RunEntry{kind, text});
}

void SetupFlow::say(const QString& line) {
    const QString trimmed = trim_whitespace(line);
    if (!trimmed.isEmpty()) note(RunEntry::Kind::status, trimmed);
}

template <typename Answer>
void SetupFlow::ask(const QuestionText& shown, const std::function<void(OnAnswer<Answer>)>& question,
                    const std::function<void(Answer)>& then, RunEntry::Kind kind) {
    const quint64 serial = ++question_serial_;
    end_wait();  // no countdown runs under a question
    note(kind, shown.record());
    QPointer<SetupFlow> flow(this);
    question([flow, serial, then](Answer answer, const QString& said) {
        if (!flow) return;
        // Queued, so that an answer given at once still arrives after the asking call returned.
        QMetaObject::invokeMethod(
            flow.data(), [flow, serial, then, answer, said] { flow->answer_arrived(serial, said, [&] { then(answer); }); },
            Qt::QueuedConnection);
    });
}

void SetupFlow::notify(const QuestionText& shown, const std::function<void(OnDismissed)>& notice, const std::function<void()>& then) {
    ask<bool>(
        shown, [notice](OnAnswer<bool> reply) { notice([reply](const QString& said) { reply(true, said); }); },
        [then](bool) { then(); }, RunEntry::Kind::notice);
}

void SetupFlow::answer_arrived(quint64 serial, const QString& said, const std::function<void()>& then) {
    // The one place where the flow learns that time passed under a question: it may have been
    // stopped, or the question withdrawn, meanwhile.
    if (step_ == Step::stopped || serial != question_serial_) return;
    ++question_serial_;  // answered once
    note(RunEntry::Kind::answer, said);
    then();
}

void SetupFlow::fail_step(const QString& message, const QString& then) {
    if (!advance(Event::step_failed)) return;
    say(Texts::tr("Operation failed."));
    notify(
        question_texts::error(message), [this, message](OnDismissed done) { questions_.show_error(message, std::move(done)); },
        [this, then] {
            advance(Event::dismissed);
            say(then);
            rest();
        });
}

void SetupFlow::rest() {
    emit waiting_for_user();
}

template <typename Sender, typename... Args, typename Slot>
void SetupFlow::route(Worker* worker, void (Sender::*signal)(Args...), Slot slot) {
    // Queued to this thread; a worker that a newer one replaced, or a stopped flow, has no say.
    connect(
        static_cast<Sender*>(worker), signal, this,
        [this, worker, slot](Args... args) {
            if (worker == worker_ && step_ != Step::stopped) slot(args...);
        },
        Qt::QueuedConnection);
}

void SetupFlow::start_worker(Worker* worker) {
    route(worker, &Worker::status, [this](const QString& line) { say(line); });
    route(worker, &Worker::detail, [this](const QString& entry) { note(RunEntry::Kind::detail, entry); });
    route(worker, &Worker::failed_because, [this](RunCause cause) { end_cause_ = cause; });
    route(worker, &Worker::wait_started, [this](int seconds) {
        end_wait();
        wait_shown_ = true;
        emit wait_started(seconds);
    });
    route(worker, &Worker::wait_ended, [this] { end_wait(); });
    route(worker, &Worker::progress_note, [this](const QString& line) { emit progress_note(line); });
    // Its signals were queued before its end, so they have all been handled when this runs; the
    // flow has taken whatever it needs of them by value.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    end_wait();  // the worker before has no say any more
    worker_ = worker;
    worker->start();
}

void SetupFlow::end_wait() {
    if (std::exchange(wait_shown_, false)) emit wait_ended();
}

void SetupFlow::stop() {
    if (step_ == Step::stopped) return;
    step_ = Step::stopped;
    ++question_serial_;  // no answer is taken any more
    end_wait();          // the stopped worker says nothing more
    emit state_changed(step_);
    questions_.withdraw();
    stop_workers();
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

void SetupFlow::start() {
    if (step_ == Step::stopped) return;  // inert, as every other entry point is then
    if (step_ != Step::not_started) return note(RunEntry::Kind::detail, Texts::tr("Ignored: a second start."));
    run_device_scan();
}

void SetupFlow::scan_device_wifi() {
    run_device_scan();
}

void SetupFlow::run_device_scan() {
    if (!advance(Event::scan_device_wifi)) return;
    offered_ = Offered::nothing;
    emit lists_withdrawn();
    auto* scan = new DeviceScanWorker(this);
    route(scan, &DeviceScanWorker::completed, [this](const QStringList& ssids) { device_scan_done(ssids); });
    route(scan, &DeviceScanWorker::failed, [this](const QString& message) { device_scan_failed(message); });
    start_worker(scan);
}

void SetupFlow::device_scan_done(const QStringList& ssids) {
    if (ssids.isEmpty()) {
        offer_ethernet(Texts::tr("No RKV3MA Wi-Fi was found."));
        return;
    }
    if (!advance(Event::devices_found)) return;
    say(Texts::tr("Select the RKV-3MA device Wi-Fi to connect to:"));
    offered_ = Offered::devices;
    emit device_ssids_offered(ssids);
}

void SetupFlow::device_scan_failed(const QString& message) {
    if (!is_location_refusal(message)) {
        say(Texts::tr("Windows Wi-Fi scan failed."));
        note(RunEntry::Kind::detail, message);  // netsh's own words: no question below shows them
        offer_ethernet(Texts::tr("Wi-Fi is turned off, unavailable, or could not be scanned."));
        return;
    }
    if (!advance(Event::location_refused)) return;
    say(Texts::tr("Windows Wi-Fi scan failed."));
    note(RunEntry::Kind::detail, message);
    ask<LocationAnswer>(
        question_texts::location_permission(),
        [this](OnAnswer<LocationAnswer> reply) { questions_.ask_location_permission(std::move(reply)); },
        [this](LocationAnswer answer) {
            if (answer == LocationAnswer::open_settings) {
                try {
                    open_windows_location_settings();
                } catch (const Failure&) {
                    // Nothing more to offer: the user can open the page by hand, and the window stays usable.
                }
            }
            advance(Event::answered);
            rest();
        });
}

void SetupFlow::offer_ethernet(const QString& reason) {
    if (!advance(Event::no_device_wifi)) return;
    end_cause_ = RunCause::device_not_found;  // unless the cable brings it
    say(Texts::tr("RKV3MA Wi-Fi is unavailable."));
    ask<bool>(
        question_texts::use_ethernet(reason),
        [this, reason](OnAnswer<bool> reply) { questions_.ask_use_ethernet(reason, std::move(reply)); },
        [this](bool yes) {
            if (!yes) {
                advance(Event::ethernet_declined);
                say(Texts::tr("Scan for RKV3MA Wi-Fi."));
                rest();
                return;
            }
            notify(
                question_texts::ethernet_instructions(),
                [this](OnDismissed done) { questions_.show_ethernet_instructions(std::move(done)); },
                [this] { disconnect_wifi_for_ethernet(); });
        });
}

void SetupFlow::disconnect_wifi_for_ethernet() {
    if (!advance(Event::ethernet_accepted)) return;
    say(Texts::tr("Disconnecting Windows Wi-Fi..."));
    auto* disconnect = new EthernetDisconnectWorker(this);
    route(disconnect, &EthernetDisconnectWorker::completed, [this] { wait_for_ethernet(); });
    route(disconnect, &EthernetDisconnectWorker::failed,
          [this](const QString& message) { fail_step(message, Texts::tr("Disconnect Windows Wi-Fi before using Ethernet.")); });
    start_worker(disconnect);
}

void SetupFlow::wait_for_ethernet() {
    if (!advance(Event::wifi_disconnected)) return;
    link_ = DeviceLink::over_ethernet();
    say(Texts::tr("Connection mode: Ethernet"));
    device_ssid_.clear();
    auto* wait = new EthernetConnectWorker(this);
    route(wait, &EthernetConnectWorker::completed, [this](const DeviceLink& link) { device_reached(link); });
    route(wait, &EthernetConnectWorker::failed, [this](const QString& message) { fail_step(message); });
    start_worker(wait);
}

void SetupFlow::choose_device_ssid(const QString& ssid) {
    if (!advance(Event::device_chosen)) return;
    link_ = {.mode = ConnectionMode::wifi, .adapter = std::nullopt};
    device_ssid_ = ssid;
    say(Texts::tr("Selected RKV3MA SSID: \"%1\"").arg(ssid));
    auto* join = new DeviceConnectWorker(ssid, this);
    route(join, &DeviceConnectWorker::completed, [this](const DeviceLink& link) { device_reached(link); });
    route(join, &DeviceConnectWorker::failed, [this](const QString& message) { fail_step(message); });
    start_worker(join);
}

void SetupFlow::device_reached(const DeviceLink& link) {
    if (!advance(Event::device_reached)) return;
    end_cause_.reset();
    link_ = link;
    const auto scan = [this] {
        if (advance(Event::dismissed)) run_external_scan();
    };
    if (link.mode == ConnectionMode::ethernet) {
        say(Texts::tr("RKV3MA connected by Ethernet."));
        notify(
            question_texts::connected_by_ethernet(),
            [this](OnDismissed done) { questions_.show_connected_by_ethernet(std::move(done)); }, scan);
    } else {
        notify(
            question_texts::connected_by_wifi(), [this](OnDismissed done) { questions_.show_connected_by_wifi(std::move(done)); },
            scan);
    }
}

// ---- the external network ----------------------------------------------------------------------

void SetupFlow::scan_external_wifi() {
    if (!advance(Event::scan_external_wifi)) return;
    run_external_scan();
}

void SetupFlow::run_external_scan() {
    offered_ = Offered::nothing;
    emit lists_withdrawn();
    auto* scan = new RouterScanWorker(link_, this);
    route(scan, &RouterScanWorker::completed,
          [this](const WebUiSession& login, const ExternalScan& found) { external_scan_done(login, found); });
    route(scan, &RouterScanWorker::failed, [this](const QString& message) { fail_step(message); });
    start_worker(scan);
}

namespace {

// Why this device cannot join a network that the PC sees secured so; empty when it may.
QString security_refusal(const QString& ssid, WifiSecurity security) {
    switch (security) {
    case WifiSecurity::wpa3_only:
        return Texts::tr("\"%1\" uses WPA3 only, which the RKV3MA cannot join: it joins WPA and WPA2 networks. Set that "
                         "network to a WPA2/WPA3 (transition) or WPA2 mode, or choose another network.")
            .arg(ssid);
    case WifiSecurity::enterprise:
        return Texts::tr("\"%1\" is an Enterprise network (802.1X: a user name and a sign-in), which the RKV3MA cannot join "
                         "with a password. Choose a network with a WPA or WPA2 password, such as a guest network.")
            .arg(ssid);
    case WifiSecurity::wep:
        return Texts::tr("\"%1\" uses WEP, which the RKV3MA does not join. Set that network to WPA2, or choose another "
                         "network.")
            .arg(ssid);
    default: return {};
    }
}

QString security_note(WifiSecurity security) {
    switch (security) {
    case WifiSecurity::wpa3_only: return Texts::tr("WPA3 only");
    case WifiSecurity::enterprise: return Texts::tr("Enterprise");
    case WifiSecurity::wep: return QStringLiteral("WEP");
    case WifiSecurity::open: return Texts::tr("open");
    default: return {};
    }
}

}  // namespace

void SetupFlow::external_scan_done(const WebUiSession& login, const ExternalScan& found) {
    device_login_ = login;
    scan_ = found;
    const QStringList& ssids = found.page.ssids;
    // What the PC sees well and the device does not: most often a 5 GHz network, which a
    // 2.4 GHz device never hears. A weak one may only be out of the device's reach.
    constexpr int well_seen_quality = 30;
    constexpr qsizetype names_shown = 3;
    QStringList unseen;
    QHash<QString, QString> notes;
    if (found.seen) {
        QStringList named;
        for (const SeenNetwork& network : *found.seen) {
            if (network.ssid.isEmpty() || named.contains(network.ssid)) continue;
            named.append(network.ssid);
            if (ssids.contains(network.ssid)) {
                if (const QString note = security_note(network.security); !note.isEmpty()) notes.insert(network.ssid, note);
                continue;
            }
            if (contains_ignoring_case(network.ssid, settings().DEVICE_SSID_FILTER) || network.ssid == device_ssid_) continue;
            if (network.quality >= well_seen_quality) unseen.append(QStringLiteral("\"%1\"").arg(network.ssid));
        }
    }
    scan_notes_ = notes;
    QString unseen_line;
    if (unseen.size() == 1) {
        unseen_line = Texts::tr("\n%1 is not seen by the RKV3MA: it may use 5 GHz only.").arg(unseen.first());
    } else if (!unseen.isEmpty()) {
        const QString listed = unseen.size() <= names_shown
                                   ? QStringList(unseen.mid(0, unseen.size() - 1)).join(QStringLiteral(", ")) + Texts::tr(" and ") +
                                         unseen.last()
                                   : QStringList(unseen.mid(0, names_shown)).join(QStringLiteral(", ")) +
                                         Texts::tr(" and %1 more").arg(unseen.size() - names_shown);
        unseen_line = Texts::tr("\n%1 are not seen by the RKV3MA: they may use 5 GHz only.").arg(listed);
    }
    if (ssids.isEmpty()) {
        if (!advance(Event::no_networks_found)) return;
        say(Texts::tr("RKV3MA scan completed, but no SSIDs were parsed.") + unseen_line);
        offered_ = Offered::networks;
        emit network_notes(notes);
        emit external_networks_offered(ssids);
        notify(
            question_texts::no_external_wifi(), [this](OnDismissed done) { questions_.show_no_external_wifi(std::move(done)); },
            [this] {
                advance(Event::dismissed);
                rest();
            });
        return;
    }
    if (!advance(Event::networks_found)) return;
    say(Texts::tr("Select the external Wi-Fi for the RKV3MA STA connection:") + unseen_line);
    offered_ = Offered::networks;
    emit network_notes(notes);
    emit external_networks_offered(ssids);
}

NetworkLook SetupFlow::network_look(const QString& ssid) const {
    NetworkLook look;
    if (scan_.page.quality.contains(ssid)) look.quality = scan_.page.quality.value(ssid);
    if (const auto seen = scan_.seen ? seen_network(*scan_.seen, ssid) : std::nullopt) look.security = seen->security;
    return look;
}

void SetupFlow::choose_external_network(const QString& ssid) {
    if (!advance(Event::network_chosen)) return;
    network_chosen(ssid);
}

void SetupFlow::choose_other_network() {
    if (!advance(Event::network_chosen)) return;
    ask<std::optional<QString>>(
        question_texts::network_name(),
        [this](OnAnswer<std::optional<QString>> reply) { questions_.ask_network_name(std::move(reply)); },
        [this](const std::optional<QString>& name) {
            if (!name || trim_whitespace(*name).isEmpty()) {
                advance(Event::settings_refused);
                rest();
                return;
            }
            say(Texts::tr("Other network: \"%1\"").arg(*name));
            network_chosen(*name);
        });
}

void SetupFlow::check_network(const QString& ssid) {
    if (!device_login_.session || device_login_.stok.isEmpty()) {
        note(RunEntry::Kind::detail, Texts::tr("Ignored: a check without a login %1.").arg(step_name(step_)));
        return;
    }
    if (!advance(Event::check_requested)) return;
    external_ssid_ = ssid;
    external_password_.clear();
    external_encryption_.clear();
    start_apply_worker(false, true);
}

void SetupFlow::network_chosen(const QString& ssid) {
    const auto refused = [this] {
        advance(Event::settings_refused);
        rest();
    };
    // What the PC sees of the network decides before anything is asked; where it sees nothing,
    // the network is taken as WPA/WPA2.
    const std::optional<SeenNetwork> seen = scan_.seen ? seen_network(*scan_.seen, ssid) : std::nullopt;
    const WifiSecurity security = seen ? seen->security : WifiSecurity::unknown;
    QString problem = security_refusal(ssid, security);
    const bool open = security == WifiSecurity::open;
    if (open && scan_.page.open_encryption.isEmpty()) {
        problem = Texts::tr("\"%1\" is an open network (no password), and this RKV3MA cannot join open networks: its form "
                            "offers no setting without encryption. Choose a network with a password.")
                      .arg(ssid);
    }
    if (!problem.isEmpty()) {
        end_cause_ = RunCause::no_client_link;
        say(problem);
        notify(
            question_texts::error(problem), [this, problem](OnDismissed done) { questions_.show_error(problem, std::move(done)); },
            refused);
        return;
    }
    ask<std::optional<QString>>(
        question_texts::password(ssid, open),
        [this, ssid, open](OnAnswer<std::optional<QString>> reply) { questions_.ask_password(ssid, open, std::move(reply)); },
        [this, ssid, open](const std::optional<QString>& password) { password_given(ssid, password, open); });
}

void SetupFlow::password_given(const QString& ssid, const std::optional<QString>& password, bool open) {
    const auto refused = [this] {
        advance(Event::settings_refused);
        rest();
    };
    if (!password) return refused();
    // An open network is joined without a password, with the form's own value for no encryption.
    const bool without_password = open && password->isEmpty();
    if (password->isEmpty() && !without_password) {
        notify(
            question_texts::password_required(), [this](OnDismissed done) { questions_.show_password_required(std::move(done)); },
            refused);
        return;
    }
    // What the device's form would refuse is said here, before anything is submitted.
    if (const QString problem = without_password ? QString() : wpa_key_problem(*password); !problem.isEmpty()) {
        const QString message =
            Texts::tr("The password for \"%1\" cannot be used. %2 Nothing was sent to the RKV3MA.").arg(ssid, problem);
        notify(
            question_texts::error(message), [this, message](OnDismissed done) { questions_.show_error(message, std::move(done)); },
            refused);
        return;
    }
    const QString encryption = without_password ? scan_.page.open_encryption : QStringLiteral("mixed-psk");
    ask<bool>(
        question_texts::confirm_settings(ssid),
        [this, ssid](OnAnswer<bool> reply) { questions_.confirm_settings(ssid, std::move(reply)); },
        [this, ssid, refused, encryption, password = *password](bool yes) {
            if (!yes) return refused();
            apply_settings(ssid, password, encryption);
        });
}

void SetupFlow::apply_settings(const QString& ssid, const QString& password, const QString& encryption) {
    if (!device_login_.session || device_login_.stok.isEmpty()) {
        fail_step(Texts::tr("No valid LuCI session is available. Scan the external Wi-Fi again."));
        return;
    }
    if (link_.mode == ConnectionMode::wifi && device_ssid_.isEmpty()) {
        fail_step(Texts::tr("No RKV3MA Wi-Fi SSID is available for reconnection."));
        return;
    }
    if (!advance(Event::settings_confirmed)) return;
    external_ssid_ = ssid;
    say(Texts::tr("External hotspot selected: \"%1\"").arg(ssid));
    external_password_ = password;
    external_encryption_ = encryption;
    start_apply_worker(true);
}

// ---- decisions and outcome ---------------------------------------------------------------------

void SetupFlow::start_apply_worker(bool apply_first, bool check_only) {
    ended_by_answer_ = false;
    client_link_off_ = false;
    checking_ = check_only;
    const bool on_device = settings_submitted_;
    if (apply_first) settings_submitted_ = true;
    // The signal the network was seen with: the device's own scan, else the PC's.
    std::optional<int> quality;
    if (scan_.page.quality.contains(external_ssid_)) {
        quality = scan_.page.quality.value(external_ssid_);
    } else if (const auto seen = scan_.seen ? seen_network(*scan_.seen, external_ssid_) : std::nullopt) {
        quality = seen->quality;
    }
    auto* worker = new ApplyAndVerifyWorker({.web_ui = device_login_,
                                             .target_ssid = external_ssid_,
                                             .target_key = external_password_,
                                             .encryption = external_encryption_,
                                             .seen_quality = quality,
                                             .link = link_,
                                             .rkv3ma_ssid = device_ssid_,
                                             .apply_first = apply_first,
                                             .settings_on_device = on_device,
                                             .check_only = check_only},
                                            this);
    route(worker, &ApplyAndVerifyWorker::completed, [this](const InternetCheck&) { internet_verified(); });
    route(worker, &ApplyAndVerifyWorker::failed, [this](const QString& message) { verification_failed(message); });
    route(worker, &ApplyAndVerifyWorker::reconnect_choice_required, [this](const QString& message) {
        answer_worker(question_texts::reconnect(message),
                      [this, message](OnAnswer<UserChoice> reply) { questions_.ask_reconnect(message, std::move(reply)); });
    });
    route(worker, &ApplyAndVerifyWorker::verification_choice_required, [this](const QString& stage, const QString& message) {
        answer_worker(question_texts::verification(stage, message), [this, stage, message](OnAnswer<UserChoice> reply) {
            questions_.ask_verification(stage, message, std::move(reply));
        });
    });
    route(worker, &ApplyAndVerifyWorker::sign_in_choice_required, [this](const QString& message, const QString& address) {
        answer_worker(
            question_texts::sign_in(message),
            [this, message](OnAnswer<UserChoice> reply) { questions_.ask_sign_in(message, std::move(reply)); },
            [this, address](UserChoice answer) {
                if (answer != UserChoice::open_sign_in_page) return;
                // The user's browser; over the device's Wi-Fi it reaches the page through the device.
                if (!open_in_browser(QUrl(address))) {
                    note(RunEntry::Kind::detail, Texts::tr("The browser could not be opened for %1: open it by hand.").arg(address));
                }
            });
    });
    route(worker, &ApplyAndVerifyWorker::choice_required, [this](ChoiceKind kind, const QString& message) {
        answer_worker(question_texts::choice(kind, message),
                      [this, kind, message](OnAnswer<UserChoice> reply) { questions_.ask_choice(kind, message, std::move(reply)); });
    });
    // Over the cable from now on: a later verification goes that way too.
    route(worker, &ApplyAndVerifyWorker::link_changed, [this](const DeviceLink& link) { link_ = link; });
    route(worker, &ApplyAndVerifyWorker::client_link_switched_off, [this] { client_link_off_ = true; });
    start_worker(worker);
}

void SetupFlow::answer_worker(const QuestionText& shown, const std::function<void(OnAnswer<UserChoice>)>& question,
                              const std::function<void(UserChoice)>& before) {
    if (!advance(Event::worker_asks)) return;
    put_to_user(shown, question, before);
}

void SetupFlow::put_to_user(const QuestionText& shown, const std::function<void(OnAnswer<UserChoice>)>& question,
                            const std::function<void(UserChoice)>& before) {
    // Only the running apply-and-verify worker asks, and while it waits no other can start.
    QPointer<ApplyAndVerifyWorker> asking = qobject_cast<ApplyAndVerifyWorker*>(worker_.data());
    ask<UserChoice>(shown, question, [this, asking, shown, question, before](UserChoice answer) {
        if (!asking || step_ != Step::answering_worker) return;
        if (answer == UserChoice::new_password) {
            // Cancelled or unusable: the same question again.
            ask_new_password(asking, [this, shown, question, before] { put_to_user(shown, question, before); });
            return;
        }
        if (!advance(Event::worker_answered)) return;
        if (answer == UserChoice::end) ended_by_answer_ = true;
        if (before) before(answer);
        asking->set_user_choice(answer);
    });
}

void SetupFlow::ask_new_password(const QPointer<ApplyAndVerifyWorker>& asking, const std::function<void()>& again) {
    const QString ssid = external_ssid_;
    ask<std::optional<QString>>(
        question_texts::password(ssid),
        [this, ssid](OnAnswer<std::optional<QString>> reply) { questions_.ask_password(ssid, false, std::move(reply)); },
        [this, asking, ssid, again](const std::optional<QString>& password) {
            if (!password || password->isEmpty()) return again();
            if (const QString problem = wpa_key_problem(*password); !problem.isEmpty()) {
                const QString message =
                    Texts::tr("The password for \"%1\" cannot be used. %2 Nothing was sent to the RKV3MA.").arg(ssid, problem);
                notify(
                    question_texts::error(message),
                    [this, message](OnDismissed done) { questions_.show_error(message, std::move(done)); }, again);
                return;
            }
            if (!asking || !advance(Event::worker_answered)) return;
            external_password_ = *password;
            external_encryption_ = QStringLiteral("mixed-psk");
            asking->set_user_choice(UserChoice::new_password, *password);
        });
}

void SetupFlow::internet_verified() {
    checking_ = false;
    if (!advance(Event::verified)) return;
    say(Texts::tr("Connected to INTERNET"));
    notify(
        question_texts::internet_connected(), [this](OnDismissed done) { questions_.show_internet_connected(std::move(done)); },
        [this] {
            if (advance(Event::dismissed)) emit finished(SetupOutcome::connected);
        });
}

void SetupFlow::verification_failed(const QString& message) {
    if (std::exchange(checking_, false)) {
        // Not on the network: nothing was submitted, and the networks are there to choose from.
        if (!advance(Event::check_failed)) return;
        say(message.section(QStringLiteral("\n\n"), 0, 0));
        emit network_check_failed(message);
        if (step_ != Step::choosing_network) return;  // the check's reader ended the run
        end_cause_.reset();                           // the setup that may follow has causes of its own
        emit network_notes(scan_notes_);
        emit external_networks_offered(scan_.page.ssids);
        return;
    }
    if (!advance(Event::verification_failed)) return;
    if (client_link_off_) {
        // Nothing to verify: the device's own Wi-Fi is back, and the networks are offered again
        // (over the cable the run now uses).
        notify(
            question_texts::error(message), [this, message](OnDismissed done) { questions_.show_error(message, std::move(done)); },
            [this] {
                if (advance(Event::scan_external_wifi)) run_external_scan();
            });
        return;
    }
    say(Texts::tr("Configuration verification failed."));
    ask<AfterFailure>(
        question_texts::after_failure(message),
        [this, message](OnAnswer<AfterFailure> reply) { questions_.ask_after_failure(message, std::move(reply)); },
        [this](AfterFailure answer) {
            if (answer == AfterFailure::keep_waiting) {
                verify_again();
            } else if (advance(Event::ended)) {
                emit finished(ended_by_answer_ ? SetupOutcome::ended : SetupOutcome::failed);
            }
        });
}

void SetupFlow::verify_again() {
    // An open network has no password to hold.
    if (external_ssid_.isEmpty() || (external_password_.isEmpty() && external_encryption_ == QLatin1String("mixed-psk"))) {
        fail_step(Texts::tr("No external Wi-Fi settings are available for retry."));
        return;
    }
    if (!device_login_.session || device_login_.stok.isEmpty()) {
        fail_step(Texts::tr("No valid LuCI session is available for retry."));
        return;
    }
    if (advance(Event::verify_again)) start_apply_worker(false);
}

}  // namespace wifi_config
