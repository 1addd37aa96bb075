#pragma once

#include "flow/setup_questions.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace wifi_config::testing {

// The setup's questions answered from a script, for the flow's tests. Every notice and question
// is recorded as "kind: arguments" ("use_ethernet: No RKV3MA Wi-Fi was found.", "password: Home",
// "internet_connected") and takes the next answer of the script, which names what it expects:
// a kind alone matches any arguments, a whole line only itself.
//
// The answers, by kind: "OK" for every notice; "Yes" or "No" (use_ethernet, confirm_settings);
// "Open Location Settings" or "Close" (location_permission); the text typed, or cancel
// (password); "retry" or "end" (reconnect); "wait", "reapply" or "end" (verification);
// "keep waiting" or "end" (after_failure); "open", "check again" or "end" (sign_in); the name
// typed, or cancel (network_name); for a choice ("choice: likely_wrong_password: <message>") the
// answers its question offers: "wait", "reapply", "end", "new password", "retry", "use cable",
// "switch off". An open network's password is asked as "open_password: <ssid>". The record hears the answer as written, except for
// a password: "OK" or "Cancel".
//
// A question that the script does not expect, a script that has run dry or an answer the kind
// does not offer is a problem: the question stays unanswered (the flow waits, nothing runs on a
// guess) and problems() says what happened, so a test that waits for the flow can stop at once.
class ScriptedQuestions : public QObject, public SetupQuestions {
    Q_OBJECT

public:
    enum class Timing {
        at_once,  // inside the asking call
        later,    // from the event loop, once the asking call has returned
        held,     // kept until give_held(): a question left open
    };
    static inline const QString cancel = QStringLiteral("<cancel>");

    ScriptedQuestions& expect(const QString& question, const QString& answer, Timing timing);
    ScriptedQuestions& expect(const QString& question, const QString& answer) { return expect(question, answer, timing_); }
    // The timing of the answers that name none; at first later, as a dialog answers.
    void set_timing(Timing timing) { timing_ = timing; }

    // Every notice and question asked, in order.
    QStringList asked() const { return asked_; }
    bool script_done() const { return script_.empty(); }
    bool holding() const { return static_cast<bool>(held_); }
    // Gives the answer held back, now (also after withdraw(): a late answer).
    void give_held();
    int withdrawn() const { return withdrawn_; }
    QStringList problems() const { return problems_; }
    // The problems and what the script still expected.
    QString report() const;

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
    void withdraw() override { ++withdrawn_; }

private:
    struct Line {
        QString question;
        QString answer;
        Timing timing;
    };

    // Records the question and gives its scripted answer at the script's time; bind turns the
    // answer's words into the reply, or into nothing when the kind does not offer them.
    void take(const QString& question, const std::function<std::function<void()>(const QString& answer)>& bind);
    void notice(const QString& question, OnDismissed done);
    void yes_no(const QString& question, OnAnswer<bool> reply);
    void problem(const QString& text) { problems_.append(text); }

    std::deque<Line> script_;
    Timing timing_ = Timing::later;
    QStringList asked_;
    std::function<void()> held_;
    int withdrawn_ = 0;
    QStringList problems_;
};

}  // namespace wifi_config::testing
