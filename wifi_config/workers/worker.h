#pragma once

#include "failures.h"

#include <QSet>
#include <QString>
#include <QThread>

namespace wifi_config {

// One waiting step of the setup on a thread of its own. It speaks only through signals: any
// number of status lines, then exactly one completed (declared by each worker with its
// result) or one failed, as the last signal. It touches no widget and knows no window.
//
// Beside the status lines, a wait with a known maximum is announced (wait_started) and its end
// too (wait_ended, before whatever follows it: a question, the next step, the result), and a
// wait made of rounds may say how each went (progress_note). These are for a front end's
// progress display only: no record of the run holds them.
//
// request_stop() (the window is closing) ends the step promptly: pauses, HTTP requests,
// commands and a pending question give way, and nothing is emitted after the request.
class Worker : public QThread {
    Q_OBJECT

public:
    explicit Worker(QObject* parent = nullptr) : QThread(parent) { qRegisterMetaType<wifi_config::RunCause>(); }

    // Asks the running step to stop; safe from any thread.
    void request_stop();

signals:
    void status(const QString& line);
    // An entry for the Details of the run that is no status line (details.h); each text once
    // per run of the worker.
    void detail(const QString& entry);
    void failed(const QString& message);
    // Just before failed: why the run cannot go on, as far as the failure tells it.
    void failed_because(wifi_config::RunCause cause);
    // A wait begins that lasts at most seconds from now (sooner when what it waits for comes).
    void wait_started(int seconds);
    // The wait that wait_started announced is over; once for each.
    void wait_ended();
    // One plain sentence on a round of the running wait: "Round 3: ping failed, website failed
    // (HTTP 503)". Never a password.
    void progress_note(const QString& line);

protected:
    // The step. Returns normally on success; any failure is thrown.
    virtual void step() = 0;
    // Emits the worker's completed signal with the step's result.
    virtual void announce_completed() = 0;
    // Wakes whatever the step waits on besides pauses, requests and commands.
    virtual void release_waits() {}

    void emit_status(const QString& line);
    void emit_progress_note(const QString& line);

    // A wait with a known maximum: announced on construction, its end on destruction, however
    // the wait is left (nothing after a stop request). One at a time; on the worker's thread.
    class TimedWait {
    public:
        TimedWait(Worker& worker, int seconds);
        ~TimedWait();
        TimedWait(const TimedWait&) = delete;
        TimedWait& operator=(const TimedWait&) = delete;

    private:
        Worker& worker_;
    };

private:
    void run() final;

    QSet<QString> details_noted_;  // on the worker's thread only
};

}  // namespace wifi_config
