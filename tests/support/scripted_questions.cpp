#include "scripted_questions.h"

#include "flow/question_texts.h"

#include <QTimer>

#include <map>
#include <utility>

namespace wifi_config::testing {

namespace {

// The answer that the words stand for, among those a kind offers; nothing for other words.
template <typename Answer>
std::optional<Answer> one_of(const QString& words, const std::map<QString, Answer>& offered) {
    const auto found = offered.find(words);
    if (found == offered.end()) return std::nullopt;
    return found->second;
}

template <typename Answer>
std::function<void()> bound(const OnAnswer<Answer>& reply, const std::optional<Answer>& answer, const QString& said) {
    if (!answer) return {};
    return [reply, answer = *answer, said] { reply(answer, said); };
}

}  // namespace

ScriptedQuestions& ScriptedQuestions::expect(const QString& question, const QString& answer, Timing timing) {
    script_.push_back({question, answer, timing});
    return *this;
}

void ScriptedQuestions::give_held() {
    if (!held_) return problem(QStringLiteral("give_held() with no answer held"));
    const std::function<void()> answer = std::exchange(held_, {});
    answer();
}

QString ScriptedQuestions::report() const {
    QStringList lines = problems_;
    for (const Line& line : script_) lines.append(QStringLiteral("still expected: %1 -> %2").arg(line.question, line.answer));
    lines.append(QStringLiteral("asked: ") + asked_.join(QStringLiteral(" | ")));
    return lines.join(u'\n');
}

void ScriptedQuestions::take(const QString& question, const std::function<std::function<void()>(const QString&)>& bind) {
    asked_.append(question);
    if (script_.empty()) return problem(QStringLiteral("unexpected question, the script has run dry: ") + question);
    const Line next = script_.front();
    if (question != next.question && !question.startsWith(next.question + QStringLiteral(": "))) {
        return problem(QStringLiteral("question \"%1\" where the script expected \"%2\"").arg(question, next.question));
    }
    script_.pop_front();
    const std::function<void()> answer = bind(next.answer);
    if (!answer) return problem(QStringLiteral("\"%1\" is no answer to \"%2\"").arg(next.answer, question));
    switch (next.timing) {
    case Timing::at_once: answer(); return;
    case Timing::later: QTimer::singleShot(0, this, answer); return;
    case Timing::held:
        if (held_) return problem(QStringLiteral("\"%1\" asked while another answer is held").arg(question));
        held_ = answer;
        return;
    }
}

void ScriptedQuestions::notice(const QString& question, OnDismissed done) {
    take(question, [done = std::move(done)](const QString& answer) -> std::function<void()> {
        if (answer != QLatin1String("OK")) return {};
        return [done] { done(QStringLiteral("OK")); };
    });
}

void ScriptedQuestions::yes_no(const QString& question, OnAnswer<bool> reply) {
    take(question, [reply = std::move(reply)](const QString& answer) {
        return bound(reply, one_of<bool>(answer, {{QStringLiteral("Yes"), true}, {QStringLiteral("No"), false}}), answer);
    });
}

void ScriptedQuestions::show_error(const QString& message, OnDismissed done) {
    notice(QStringLiteral("error: ") + message, std::move(done));
}

void ScriptedQuestions::show_ethernet_instructions(OnDismissed done) {
    notice(QStringLiteral("ethernet_instructions"), std::move(done));
}

void ScriptedQuestions::show_connected_by_ethernet(OnDismissed done) {
    notice(QStringLiteral("connected_by_ethernet"), std::move(done));
}

void ScriptedQuestions::show_connected_by_wifi(OnDismissed done) {
    notice(QStringLiteral("connected_by_wifi"), std::move(done));
}

void ScriptedQuestions::show_no_external_wifi(OnDismissed done) {
    notice(QStringLiteral("no_external_wifi"), std::move(done));
}

void ScriptedQuestions::show_password_required(OnDismissed done) {
    notice(QStringLiteral("password_required"), std::move(done));
}

void ScriptedQuestions::show_internet_connected(OnDismissed done) {
    notice(QStringLiteral("internet_connected"), std::move(done));
}

void ScriptedQuestions::ask_use_ethernet(const QString& reason, OnAnswer<bool> reply) {
    yes_no(QStringLiteral("use_ethernet: ") + reason, std::move(reply));
}

void ScriptedQuestions::ask_location_permission(OnAnswer<LocationAnswer> reply) {
    take(QStringLiteral("location_permission"), [reply = std::move(reply)](const QString& answer) {
        return bound(reply,
                     one_of<LocationAnswer>(answer, {{QStringLiteral("Open Location Settings"), LocationAnswer::open_settings},
                                                     {QStringLiteral("Close"), LocationAnswer::close}}),
                     answer);
    });
}

void ScriptedQuestions::ask_network_name(OnAnswer<std::optional<QString>> reply) {
    take(QStringLiteral("network_name"), [reply = std::move(reply)](const QString& answer) -> std::function<void()> {
        if (answer == cancel) return [reply] { reply(std::nullopt, QStringLiteral("Cancel")); };
        return [reply, answer] { reply(answer, QStringLiteral("OK: \"%1\"").arg(answer)); };
    });
}

void ScriptedQuestions::ask_password(const QString& ssid, bool may_stay_empty, OnAnswer<std::optional<QString>> reply) {
    take((may_stay_empty ? QStringLiteral("open_password: ") : QStringLiteral("password: ")) + ssid,
         [reply = std::move(reply)](const QString& answer) -> std::function<void()> {
             if (answer == cancel) return [reply] { reply(std::nullopt, QStringLiteral("Cancel")); };
             return [reply, answer] { reply(answer, QStringLiteral("OK")); };  // what was typed stays out of the record
         });
}

void ScriptedQuestions::confirm_settings(const QString& ssid, OnAnswer<bool> reply) {
    yes_no(QStringLiteral("confirm_settings: ") + ssid, std::move(reply));
}

void ScriptedQuestions::ask_reconnect(const QString& message, OnAnswer<UserChoice> reply) {
    take(QStringLiteral("reconnect: ") + message, [reply = std::move(reply)](const QString& answer) {
        return bound(
            reply,
            one_of<UserChoice>(answer, {{QStringLiteral("retry"), UserChoice::retry}, {QStringLiteral("end"), UserChoice::end}}),
            answer);
    });
}

void ScriptedQuestions::ask_verification(const QString& stage, const QString& message, OnAnswer<UserChoice> reply) {
    take(QStringLiteral("verification: %1: %2").arg(stage, message), [reply = std::move(reply)](const QString& answer) {
        return bound(reply,
                     one_of<UserChoice>(answer, {{QStringLiteral("wait"), UserChoice::wait},
                                                 {QStringLiteral("reapply"), UserChoice::reapply},
                                                 {QStringLiteral("end"), UserChoice::end}}),
                     answer);
    });
}

void ScriptedQuestions::ask_after_failure(const QString& message, OnAnswer<AfterFailure> reply) {
    take(QStringLiteral("after_failure: ") + message, [reply = std::move(reply)](const QString& answer) {
        return bound(reply,
                     one_of<AfterFailure>(answer, {{QStringLiteral("keep waiting"), AfterFailure::keep_waiting},
                                                   {QStringLiteral("end"), AfterFailure::end_setup}}),
                     answer);
    });
}

void ScriptedQuestions::ask_sign_in(const QString& message, OnAnswer<UserChoice> reply) {
    take(QStringLiteral("sign_in: ") + message, [reply = std::move(reply)](const QString& answer) {
        return bound(reply,
                     one_of<UserChoice>(answer, {{QStringLiteral("open"), UserChoice::open_sign_in_page},
                                                 {QStringLiteral("check again"), UserChoice::retry},
                                                 {QStringLiteral("end"), UserChoice::end}}),
                     answer);
    });
}

namespace {

QString choice_kind_name(ChoiceKind kind) {
    switch (kind) {
    case ChoiceKind::likely_wrong_password: return QStringLiteral("likely_wrong_password");
    case ChoiceKind::password_refused: return QStringLiteral("password_refused");
    case ChoiceKind::device_wifi_trap: return QStringLiteral("device_wifi_trap");
    case ChoiceKind::over_cable: return QStringLiteral("over_cable");
    }
    return {};
}

}  // namespace

void ScriptedQuestions::ask_choice(ChoiceKind kind, const QString& message, OnAnswer<UserChoice> reply) {
    take(QStringLiteral("choice: %1: %2").arg(choice_kind_name(kind), message),
         [kind, reply = std::move(reply)](const QString& answer) {
             const std::optional<UserChoice> named = one_of<UserChoice>(answer,
                                                                        {{QStringLiteral("wait"), UserChoice::wait},
                                                                         {QStringLiteral("reapply"), UserChoice::reapply},
                                                                         {QStringLiteral("end"), UserChoice::end},
                                                                         {QStringLiteral("new password"), UserChoice::new_password},
                                                                         {QStringLiteral("retry"), UserChoice::retry},
                                                                         {QStringLiteral("use cable"), UserChoice::use_cable},
                                                                         {QStringLiteral("switch off"), UserChoice::client_link_off}});
             // Only what the question's buttons offer.
             const bool offered = named && question_texts::choice_answers(kind).contains(*named);
             return bound(reply, offered ? named : std::nullopt, answer);
         });
}

}  // namespace wifi_config::testing
