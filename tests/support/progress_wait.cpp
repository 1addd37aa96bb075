#include "progress_wait.h"

#include "clock.h"

#include <QDeadlineTimer>
#include <QTest>

#include <memory>

namespace wifi_config::testing {

bool wait_while_progressing(const std::function<bool()>& done, int idle_ms) {
    const std::shared_ptr<Clock> clock = installed_clock();
    const bool virtual_time = std::dynamic_pointer_cast<VirtualClock>(clock) != nullptr;
    auto last = clock->monotonic_now();
    QDeadlineTimer idle(idle_ms);
    while (!done()) {
        if (virtual_time && clock->monotonic_now() != last) {
            last = clock->monotonic_now();
            idle.setRemainingTime(idle_ms);
        }
        if (idle.hasExpired()) return false;
        QTest::qWait(10);
    }
    return true;
}

}  // namespace wifi_config::testing
