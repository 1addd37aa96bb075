#pragma once

#include "workers/flow.h"

#include <QString>

#include <optional>

namespace wifi_config {

// The answer to the location question.
enum class LocationAnswer { open_settings, close };

// The answer after a failed verification.
enum class AfterFailure { end_setup, keep_waiting };

// Every notice and question of the setup, one function per kind, each returning the user's
// answer as a type. The flow calls them on its own thread and waits for the answer: the window
// answers with modal dialogs, the unattended run and the demo's autopilot from their options.
// While the flow stops, an implementation may give the answer that starts nothing (No, end,
// close, nothing); the flow, which knows it is stopping, does nothing with it.
class SetupQuestions {
public:
    virtual ~SetupQuestions() = default;

    // Notices with a single OK.
    virtual void show_error(const QString& message) = 0;
    virtual void show_ethernet_instructions() = 0;
    virtual void show_connected_by_ethernet() = 0;
    virtual void show_connected_by_wifi() = 0;
    virtual void show_no_external_wifi() = 0;
    virtual void show_password_required() = 0;
    virtual void show_internet_connected() = 0;

    // Questions.
    virtual bool ask_use_ethernet(const QString& reason) = 0;  // true for Yes
    virtual LocationAnswer ask_location_permission() = 0;
    virtual std::optional<QString> ask_password(const QString& ssid) = 0;                   // nothing when cancelled; exactly as typed
    virtual bool confirm_settings(const QString& ssid) = 0;                                 // true for Yes
    virtual UserChoice ask_reconnect(const QString& message) = 0;                           // retry or end
    virtual UserChoice ask_verification(const QString& stage, const QString& message) = 0;  // wait, reapply or end
    virtual AfterFailure ask_after_failure(const QString& message) = 0;
};

}  // namespace wifi_config
