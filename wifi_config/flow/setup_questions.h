#pragma once

#include "workers/flow.h"

#include <QString>

#include <functional>
#include <optional>

namespace wifi_config {

// The answer to the location question.
enum class LocationAnswer { open_settings, close };

// The answer after a failed verification.
enum class AfterFailure { end_setup, keep_waiting };

// An answer, and how it was given for the run's record ("Yes", "closed", "wait again"; never a
// password).
template <typename Answer>
using OnAnswer = std::function<void(Answer answer, const QString& said)>;
// A notice was seen and dismissed.
using OnDismissed = std::function<void(const QString& said)>;

// Every notice and question of the setup, one function per kind. Each returns at once; the
// answer comes later through its reply, exactly once: the window calls it when its dialog is
// answered, the unattended run and the demo's autopilot may call it before returning. The flow
// goes on only after the asking call has returned, never inside it, so nothing nests.
// withdraw() (the flow stops) closes whatever is open; a reply after it is ignored.
class SetupQuestions {
public:
    virtual ~SetupQuestions() = default;

    // Notices with a single OK.
    virtual void show_error(const QString& message, OnDismissed done) = 0;
    virtual void show_ethernet_instructions(OnDismissed done) = 0;
    virtual void show_connected_by_ethernet(OnDismissed done) = 0;
    virtual void show_connected_by_wifi(OnDismissed done) = 0;
    virtual void show_no_external_wifi(OnDismissed done) = 0;
    virtual void show_password_required(OnDismissed done) = 0;
    virtual void show_internet_connected(OnDismissed done) = 0;

    // Questions.
    virtual void ask_use_ethernet(const QString& reason, OnAnswer<bool> reply) = 0;  // true for Yes
    virtual void ask_location_permission(OnAnswer<LocationAnswer> reply) = 0;
    // Nothing when cancelled; otherwise exactly as typed. may_stay_empty: the PC sees the network
    // as open, and the entry says that no password is needed.
    virtual void ask_password(const QString& ssid, bool may_stay_empty, OnAnswer<std::optional<QString>> reply) = 0;
    // The name of a network that the list does not show (hidden, or not seen by the device):
    // nothing when cancelled; otherwise exactly as typed.
    virtual void ask_network_name(OnAnswer<std::optional<QString>> reply) = 0;
    virtual void confirm_settings(const QString& ssid, OnAnswer<bool> reply) = 0;        // true for Yes
    virtual void ask_reconnect(const QString& message, OnAnswer<UserChoice> reply) = 0;  // retry or end
    virtual void ask_verification(const QString& stage, const QString& message,
                                  OnAnswer<UserChoice> reply) = 0;  // wait, reapply or end
    virtual void ask_after_failure(const QString& message, OnAnswer<AfterFailure> reply) = 0;
    // A sign-in page holds the Internet: open_sign_in_page, retry (check again) or end.
    virtual void ask_sign_in(const QString& message, OnAnswer<UserChoice> reply) = 0;
    // A question about a network that the device does not join; question_texts::choice(kind,
    // message) says what it shows, choice_answers(kind) the answer of each of its buttons.
    virtual void ask_choice(ChoiceKind kind, const QString& message, OnAnswer<UserChoice> reply) = 0;

    virtual void withdraw() {}
};

}  // namespace wifi_config
