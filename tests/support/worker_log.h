#pragma once

#include "workers/apply_and_verify_worker.h"
#include "workers/worker.h"

#include <QStringList>

#include <memory>
#include <mutex>

namespace wifi_config::testing {

// Everything a worker said, in order, as "status: <line>", "failed: <message>",
// "completed: <result>", "question <stage>: <message>". Filled on the worker's thread
// (direct connections); read it after the worker has finished.
class WorkerLog {
public:
    void add(const QString& event);
    QStringList events() const;
    QStringList statuses() const;  // the status lines alone
    QString last() const;
    QStringList details() const;  // the Details entries, apart from the events

    // Records status and failed (and the Details entries).
    void watch(Worker& worker);
    // Also records the waits and their rounds: "wait: <seconds>", "wait ended", "note: <line>".
    void watch_waits(Worker& worker);
    // Also records completed and the questions, and answers each question with the next of
    // answers (named as user_choice_named reads them; "end" once they run out), as the window
    // would; "<hold>" leaves it unanswered.
    void watch(ApplyAndVerifyWorker& worker, QStringList answers);

private:
    mutable std::mutex mutex_;
    QStringList events_;
    QStringList details_;
    QStringList answers_;
};

// The user's choices and the links to the device by the names that test tables use: "retry",
// "wait", "reapply", "end"; "wifi" (the device's Wi-Fi chosen, no adapter followed), "ethernet",
// "none".
UserChoice user_choice_named(const QString& name);
DeviceLink link_named(const QString& name);

// Starts the worker and waits for its thread to end; under a virtual clock it gives up only after
// timeout_ms in which virtual time stood still (progress_wait.h).
bool run_to_end(Worker& worker, int timeout_ms = 30000);

}  // namespace wifi_config::testing
