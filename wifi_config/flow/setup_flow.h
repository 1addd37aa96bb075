#pragma once

#include "flow/question_texts.h"
#include "flow/setup_questions.h"
#include "web_ui/exchanges.h"
#include "workers/flow.h"
#include "workers/worker.h"

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace wifi_config {

class ApplyAndVerifyWorker;

// What the user chooses an offered external network by, besides its name: its signal in the
// device's scan (percent) and its security as the PC sees it.
struct NetworkLook {
    std::optional<int> quality;                     // nothing where the scan page shows none
    WifiSecurity security = WifiSecurity::unknown;  // unknown where the PC does not see it
};

// How a setup run ended.
enum class SetupOutcome {
    connected,  // "Connected to INTERNET"
    ended,      // the user ended it at a question while the device was still being waited for
    failed,     // the verification failed, and the user did not wait again
};

// Where the setup stands. Each step either waits for a worker, for an answer, or for the user's
// next choice; setup_flow.cpp holds the one table of which step follows which on which event.
enum class SetupStep {
    not_started,
    scanning_device_wifi,    // a worker: Windows' scan for the device's Wi-Fi
    asking_location,         // the scan was refused for want of location access
    offering_ethernet,       // no device Wi-Fi to use: the cable is offered, then explained
    disconnecting_wifi,      // a worker: Windows leaves its Wi-Fi before the cable is used
    waiting_for_cable,       // a worker: the device is waited for on the cable
    choosing_device,         // the device SSIDs are offered
    connecting_device,       // a worker: Windows joins the chosen device Wi-Fi
    announcing_device,       // the notice that the device is connected
    scanning_external_wifi,  // a worker: login and the device's scan
    announcing_no_networks,  // the device saw no network
    choosing_network,        // the external networks are offered (possibly none)
    asking_password,         // the chosen network's password, then the confirmation
    applying,                // a worker: the settings submitted and verified
    answering_worker,        // the apply-and-verify worker waits for an answer
    reporting_failure,       // the verification failed: verify again or end
    reporting_error,         // a step failed: its notice
    resting,                 // nothing offered: the user may scan again
    connected,               // the notice of success
    finished,                // the run is over
    stopped,                 // stop(): nothing happens any more
};
QString step_name(SetupStep step);

// What moves the setup from one step to the next (setup_flow.cpp).
enum class SetupEvent;

// One entry of the run's record, which every front end shows (the window's Details, the
// console): never a password.
struct RunEntry {
    enum class Kind {
        status,    // a status line
        detail,    // what else happened: a reason the flow went past, a local address
        notice,    // a notice as shown (QuestionText::record)
        question,  // a question as asked
        answer,    // how a notice or question was answered: "Yes", "closed", "wait again"
    };
    Kind kind = Kind::detail;
    QString text;
};

// The setup from the device scan to the Internet result: the order of the steps, what the run
// holds (how the PC reaches the device, the chosen SSIDs, the device login) and each decision.
// Every step that waits runs in a worker, whose result arrives by value in its signals; every
// notice and question goes to SetupQuestions, and its answer comes back later, after the asking
// call has returned. What a user sees is reported through signals, so that a window, a console
// or a test can show it. Lives on one thread, which never waits on a command or on the device.
//
// The user's entry points act only in the steps where they apply; elsewhere they do nothing but
// note it in the record. stop() (the window closes, the console is interrupted) stops the
// running worker, withdraws an open question and makes the flow inert.
class SetupFlow : public QObject {
    Q_OBJECT

public:
    explicit SetupFlow(SetupQuestions& questions, QObject* parent = nullptr);
    ~SetupFlow() override;

    // The first device scan; once, after every front end is connected.
    void start();

    // What the user can start: a device scan (the "Scan RKV-3MA Device Wi-Fi" button), a scan
    // of the external networks (the "Scan External Wi-Fi Again" button), and a choice from the
    // offered lists.
    void scan_device_wifi();
    void scan_external_wifi();
    void choose_device_ssid(const QString& ssid);
    void choose_external_network(const QString& ssid);  // asks its password, then for confirmation
    // "Other network...": asks for a name that the list does not show, then as a chosen one.
    void choose_other_network();
    // Whether the device is already on ssid and reaches the Internet through it, with nothing
    // submitted: the run ends as a success does where it is; otherwise network_check_failed and
    // the networks are offered again. From the offered networks (the command line's --verify).
    void check_network(const QString& ssid);

    void stop();

    SetupStep step() const { return step_; }
    // Whether the settings have been submitted in this run (the device may hold them).
    bool settings_submitted() const { return settings_submitted_; }
    // Where the run stands, for a line that says where it ended from outside (read before
    // stop()): "while connecting to the RKV3MA Wi-Fi".
    QString step_description() const;

    // What the run holds.
    ConnectionMode connection_mode() const { return link_.mode; }
    QString selected_device_ssid() const { return device_ssid_; }
    // How an offered network of the last scan looks (external_networks_offered).
    NetworkLook network_look(const QString& ssid) const;
    // The external network of the settings being applied or checked; empty before.
    QString chosen_network() const { return external_ssid_; }
    const WebUiSession& device_login() const { return device_login_; }
    // Why the run could not go on, where the step that stopped it tells: the last failure's
    // cause, a device that was not found, a network the device cannot join; nothing once the
    // device is reached again or nothing went wrong.
    std::optional<RunCause> end_cause() const { return end_cause_; }

signals:
    void state_changed(wifi_config::SetupStep step);
    // Each entry of the run's record: status lines (trimmed, never empty) among them.
    void recorded(const wifi_config::RunEntry& entry);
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
    // Just before external_networks_offered: a short note for the networks of the list that
    // this device cannot join ("WPA3 only"), by SSID.
    void network_notes(const QHash<QString, QString>& notes);
    // A check_network() that did not pass: why (its cause in end_cause()). The networks are
    // offered again just after.
    void network_check_failed(const QString& message);
    // The flow waits for the user's next choice after a notice or an answer that ends a step.
    void waiting_for_user();
    // A wait of the running step begins that lasts at most seconds from now (it ends sooner when
    // what it waits for comes): a front end can show how much of it has passed.
    void wait_started(int seconds);
    // The wait announced by wait_started is over: what it waited for came, its time ran out, a
    // notice or question is shown, the step ended, or stop(). Once for each wait_started, and
    // never without one; until the next wait_started the step has no known end.
    void wait_ended();
    // One plain sentence on a round of the running wait (each round of the Internet test or of the
    // wait for the sign-in): "Round 3: ping failed, website failed (HTTP 503)". It belongs to the
    // wait: shown beside it, in no record.
    void progress_note(const QString& line);
    // The run is over: a window closes, a console program ends.
    void finished(wifi_config::SetupOutcome outcome);

private:
    using Event = SetupEvent;
    enum class Offered { nothing, devices, networks };

    // The one way the step changes: false (and a record entry) when the event does not apply.
    bool advance(Event event);
    void note(RunEntry::Kind kind, const QString& text);
    void say(const QString& line);

    // Asks through questions_ and runs then with the answer once the asking call has returned;
    // an answer that comes after stop() is dropped (answer_arrived).
    template <typename Answer>
    void ask(const QuestionText& shown, const std::function<void(OnAnswer<Answer>)>& question, const std::function<void(Answer)>& then,
             RunEntry::Kind kind = RunEntry::Kind::question);
    void notify(const QuestionText& shown, const std::function<void(OnDismissed)>& notice, const std::function<void()>& then);
    void answer_arrived(quint64 serial, const QString& said, const std::function<void()>& then);

    // "Operation failed.", the message, then the line then (if any), and the flow rests.
    void fail_step(const QString& message, const QString& then = {});
    void rest();

    template <typename Sender, typename... Args, typename Slot>
    void route(Worker* worker, void (Sender::*signal)(Args...), Slot slot);
    void start_worker(Worker* worker);
    // wait_ended, where a wait is shown.
    void end_wait();
    void stop_workers();

    void run_device_scan();
    void device_scan_done(const QStringList& ssids);
    void device_scan_failed(const QString& message);
    void offer_ethernet(const QString& reason);
    void disconnect_wifi_for_ethernet();
    void wait_for_ethernet();
    void device_reached(const DeviceLink& link);
    void run_external_scan();
    void external_scan_done(const WebUiSession& login, const ExternalScan& found);
    void network_chosen(const QString& ssid);
    void password_given(const QString& ssid, const std::optional<QString>& password, bool open);
    void apply_settings(const QString& ssid, const QString& password, const QString& encryption);
    void start_apply_worker(bool apply_first, bool check_only = false);
    // before runs with the answer just before the worker gets it.
    void answer_worker(const QuestionText& shown, const std::function<void(OnAnswer<UserChoice>)>& question,
                       const std::function<void(UserChoice)>& before = {});
    void put_to_user(const QuestionText& shown, const std::function<void(OnAnswer<UserChoice>)>& question,
                     const std::function<void(UserChoice)>& before);
    // The password typed again for the asking worker; again() when it was not given.
    void ask_new_password(const QPointer<ApplyAndVerifyWorker>& asking, const std::function<void()>& again);
    void internet_verified();
    void verification_failed(const QString& message);
    void verify_again();

    SetupQuestions& questions_;
    SetupStep step_ = SetupStep::not_started;
    Offered offered_ = Offered::nothing;
    bool busy_ = false;
    bool active_ = false;
    bool wait_shown_ = false;  // a wait_started without its wait_ended yet
    QPointer<Worker> worker_;
    // The question whose answer is awaited; an older one's answer is dropped.
    quint64 question_serial_ = 0;
    // The login of the last external scan that succeeded; no session before the first.
    WebUiSession device_login_{.session = nullptr, .stok = {}};
    QString device_ssid_;
    // How the PC reaches the device: the mode as soon as the user chose, the rest from the step
    // that reached it.
    DeviceLink link_;
    QString external_ssid_;
    QString external_password_;
    QString external_encryption_;
    ExternalScan scan_;                   // the last external scan
    QHash<QString, QString> scan_notes_;  // its networks' notes
    bool settings_submitted_ = false;
    // The user answered "end" to a question of the running apply-and-verify worker.
    bool ended_by_answer_ = false;
    // The user had the device's client link switched off: its failure leads back to the networks.
    bool client_link_off_ = false;
    // The running worker only checks (check_network): its failure offers the networks again.
    bool checking_ = false;
    std::optional<RunCause> end_cause_;
};

}  // namespace wifi_config

Q_DECLARE_METATYPE(wifi_config::RunEntry)
