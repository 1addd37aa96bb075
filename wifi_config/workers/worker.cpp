#include "workers/worker.h"

#include "details.h"
#include "failures.h"

#include <QCoreApplication>

namespace wifi_config {

namespace {

// The texts a person reads, through the translation installed.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::workers)
};

}  // namespace

void Worker::request_stop() {
    requestInterruption();
    release_waits();
}

void Worker::emit_status(const QString& line) {
    if (!isInterruptionRequested()) emit status(line);
}

void Worker::emit_progress_note(const QString& line) {
    if (!isInterruptionRequested()) emit progress_note(line);
}

Worker::TimedWait::TimedWait(Worker& worker, int seconds) : worker_(worker) {
    if (!worker_.isInterruptionRequested()) emit worker_.wait_started(seconds);
}

Worker::TimedWait::~TimedWait() {
    if (!worker_.isInterruptionRequested()) emit worker_.wait_ended();
}

void Worker::run() {
    // Every failure stops here: none crosses to another thread.
    QString message;
    RunCause cause = RunCause::other;
    const ScopedDetailSink details([this](const QString& entry) {
        // A loop that meets the same reason every round notes it once.
        if (!isInterruptionRequested() && !details_noted_.contains(entry)) {
            details_noted_.insert(entry);
            emit detail(entry);
        }
    });
    try {
        step();
        if (!isInterruptionRequested()) announce_completed();
        return;
    } catch (const Cancelled&) {
        return;
    } catch (const Failure& failure) {
        message = failure.message();
        cause = failure.cause();
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = Texts::tr("An unexpected error ended this step.");
    }
    if (isInterruptionRequested()) return;
    emit failed_because(cause);
    emit failed(message);
}

}  // namespace wifi_config
