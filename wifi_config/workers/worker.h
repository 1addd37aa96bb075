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

protected:
    // The step. Returns normally on success; any failure is thrown.
    virtual void step() = 0;
    // Emits the worker's completed signal with the step's result.
    virtual void announce_completed() = 0;
    // Wakes whatever the step waits on besides pauses, requests and commands.
    virtual void release_waits() {}

    void emit_status(const QString& line);

private:
    void run() final;

    QSet<QString> details_noted_;  // on the worker's thread only
};

}  // namespace wifi_config
