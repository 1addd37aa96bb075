#pragma once

#include <QtGlobal>

#include <functional>

namespace wifi_config::testing {

struct StopOutcome {
    bool ready = false;       // ready() held before the time-out
    bool cancelled = false;   // body ended with Cancelled
    qint64 milliseconds = 0;  // from the stop request to the end of the thread
};

// Runs body on a thread of its own and, once ready() holds (looked at every 10 ms, events
// processed meanwhile, up to 10 s), asks that thread to stop and waits for it. This is how the
// window stops a worker; the outcome tells whether body gave way with Cancelled and how fast.
StopOutcome stop_when_ready(const std::function<void()>& body, const std::function<bool()>& ready);

}  // namespace wifi_config::testing
