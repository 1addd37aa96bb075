#pragma once

#include <functional>

namespace wifi_config::testing {

// Waits, processing events, until done() holds. Under a virtual clock a run's speed is the
// machine's (and under Wine every command start costs a tenth of a second), so the wait gives
// up only after idle_ms of wall time in which virtual time stood still: a run that keeps going
// round its loops is followed to its end, one that waits on nothing fails. With the real clock
// installed, idle_ms is a plain time-out.
bool wait_while_progressing(const std::function<bool()>& done, int idle_ms);

}  // namespace wifi_config::testing
