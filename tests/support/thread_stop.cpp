#include "thread_stop.h"

#include "failures.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace wifi_config::testing {

StopOutcome stop_when_ready(const std::function<void()>& body, const std::function<bool()>& ready) {
    StopOutcome outcome;
    std::atomic<bool> cancelled{false};
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            body();
        } catch (const Cancelled&) {
            cancelled = true;
        }
    }));
    thread->start();
    const QDeadlineTimer deadline(10000);
    while (!(outcome.ready = ready()) && !deadline.hasExpired()) QTest::qWait(10);
    QElapsedTimer timer;
    timer.start();
    thread->requestInterruption();
    thread->wait();
    outcome.milliseconds = timer.elapsed();
    outcome.cancelled = cancelled;
    return outcome;
}

}  // namespace wifi_config::testing
