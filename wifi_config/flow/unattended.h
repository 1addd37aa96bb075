#pragma once

#include "flow/setup_flow.h"
#include "flow/setup_questions.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace wifi_config {

// The exit statuses of a run without a person, one per cause. 1 and 3 took more before (see the
// README): 1 a device or network not found, a refused login and no Internet; 3 every check whose
// questions the options ended.
enum class UnattendedExit : int {
    connected = 0,           // "Connected to INTERNET"
    failed = 1,              // a step failed for another reason
    bad_arguments = 2,       // the command line is wrong, or a password would have to be typed
    ended = 3,               // the time limit, or an answer of the options, ended the run before a cause was known
    busy = 4,                // another run of the command line is going on on this PC
    device_not_found = 10,   // no device Wi-Fi or cable to use, or the device not reached again after applying
    network_not_found = 11,  // the device does not see the network
    login_refused = 12,      // the device's web interface refused the login
    no_client_link = 13,     // the device's link to the network did not come up (the likely cause in the result line)
    no_address = 14,         // the network gave the device no address
    no_internet = 15,        // no Internet through the device (a sign-in page, an address clash, another reason)
    interrupted = 130,       // stopped from outside (Ctrl-C, a closed console), as a shell counts SIGINT
};

// The answers a run without a person gives, and what it chooses from the offered lists.
struct UnattendedOptions {
    QString network;               // the external network to join (--network)
    QString device;                // the device Wi-Fi to use; empty: the only one seen (--device)
    bool ethernet = false;         // where no device Wi-Fi can be used, wait for it on a cable (--ethernet)
    int reconnect_retries = 1;     // "keep waiting" answers to the reconnect question (--reconnect-retries)
    int waits = 1;                 // "wait again" answers to a verification question (--waits)
    int reapplies = 0;             // then "re-apply" answers (--reapplies); after both, end
    int after_failure_waits = 0;   // "keep waiting" answers after a failed verification (--after-failure-waits)
    int external_scans = 3;        // device scans of the external networks before NAME counts as absent (--scans)
    int sign_in_checks = 1;        // "open the sign-in page" answers to the sign-in page question (--sign-in-checks)
    bool hidden = false;           // the network is not in the list: its name is typed as another network's (--hidden)
    int time_limit = 0;            // seconds for the whole run of a device (--timeout); 0: none
    int wait_limit = 0;            // seconds that every wait lasts at most (--wait); 0: the waits as they are
    bool quiet = false;            // only the result line and errors (--quiet)
    bool json = false;             // the record as JSON Lines on standard output (--json)
    QString log_file;              // the record appended as JSON Lines (--log); empty: none
    bool keep_profile = false;     // the device Wi-Fi's profile stays after the run (--keep-profile)
    bool verify = false;           // whether the device is on the network, nothing submitted (--verify)
    bool skip_configured = false;  // the same check first; submitted only where it fails (--skip-configured)
    // A password typed again where the run asks for one (the demo's autopilot alone: the command
    // line reads no corrected password); empty: none, and the run ends there.
    QString retyped_password;
};

// One line of the run's record: what it says as printed, and the same for a script to read.
struct UnattendedEvent {
    QString kind;     // "status", "detail", "notice", "question", "answer", "choice", "error", "result" or "summary"
    QString text;     // what the line says after its kind; a message's lines joined by LF
    QString line;     // the line as printed, without its time
    QString device;   // the device Wi-Fi chosen so far; empty: none yet, or none at all
    QString network;  // the external network (--network)
    // The result alone.
    QString outcome;      // the result's name: "connected", "network not found"
    int exit_status = 0;  // an UnattendedExit
    QString reason;       // why it ended so; empty: connected
    double seconds = 0;   // since the run began
    // The summary of several devices alone ("summary"): each device's result; exit_status the
    // worst of theirs, device the one that had it.
    std::vector<UnattendedEvent> results;
};

// A result line: its outcome's name, the status and the reason (empty: none), as a run ends with
// it, or a command that ends before a run began; device and network are the caller's to fill in.
UnattendedEvent unattended_result(UnattendedExit status, const QString& why, double seconds = 0);

// Answers the flow's questions from the options (at once), picks the device Wi-Fi and the network
// from its lists, prints the flow's record, and says how the run ended. Never prints a password.
class UnattendedRun : public QObject, public SetupQuestions {
    Q_OBJECT

public:
    // print gets one line at a time, without its time (the caller adds what it wants).
    UnattendedRun(UnattendedOptions options, std::function<void(const QString&)> print, QObject* parent = nullptr);
    // record gets each line as an event, its printed line among its fields.
    UnattendedRun(UnattendedOptions options, std::function<void(const UnattendedEvent&)> record, QObject* parent = nullptr);

    // Follows flow, whose questions this run must answer. Nothing is chosen before it offers.
    void follow(SetupFlow* flow);
    // Ends the run from outside (Ctrl-C, a closed console): stops the flow as a closed window
    // does, then prints one last line that says where the run stood and whether the device may
    // already hold the settings. Call it from the event loop, never from inside a flow signal.
    void interrupt();
    // Ends the run when its time limit has run out: stops the flow as interrupt() does, and ends
    // as an answer that ends would, saying where the run stood.
    void time_out();
    // The device Wi-Fi this run chose, whose profile the flow adds when it joins it; empty before
    // a choice and for a run on the cable alone (the flow forgets its choice when it turns to the
    // cable, while the profile stays).
    QString chosen_device_ssid() const { return chosen_device_; }
    // Called once, when the run is over, just before its result line: what it undoes on the PC
    // prints its lines through print, the result line staying the last one.
    void before_result(std::function<void(const std::function<void(const QString&)>& print)> hook) {
        before_result_ = std::move(hook);
    }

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

signals:
    // Once, when the run is over: an UnattendedExit.
    void done(int exit_status);

private:
    // The flow's record, a line per entry.
    void print_entry(const RunEntry& entry);
    // Hands one line on as its event, with the device and the network (and event's other fields).
    void print(const QString& kind, const QString& text, const QString& line, UnattendedEvent event = {});
    void print_choice(const QString& text);
    void end(UnattendedExit status, const QString& why = {});
    // Why the run ends, for its result line: the last failure or error shown, and the likely cause.
    QString reason() const;
    // Hands the flow a choice once the call that offered the list has returned, unless the run ended meanwhile.
    void choose_later(const std::function<void()>& choice);
    void pick_device(const QStringList& ssids);
    void pick_network(const QStringList& ssids);

    UnattendedOptions options_;
    std::function<void(const UnattendedEvent&)> record_;
    QElapsedTimer since_start_;
    SetupFlow* flow_ = nullptr;
    int external_scans_ = 0;
    bool choice_pending_ = false;  // a pick or a rescan is queued: the flow's idle moment is no end
    bool ended_ = false;
    bool network_asked_ = false;                       // the flow asked for this network's password: the next asks are a retyped one
    enum class Check { none, running, failed, over };  // over: the list after a failed check taken
    Check check_ = Check::none;                        // --verify, --skip-configured: where the check of the network stands
    QString likely_cause_;                             // what the last question named as the likely cause, for the result line
    QString chosen_device_;
    std::function<void(const std::function<void(const QString&)>&)> before_result_;
    QString last_message_;  // the last failure or error shown: the result line's reason where no other is given
};

}  // namespace wifi_config
