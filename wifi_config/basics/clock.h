#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace wifi_config {

// The one seam through which the tool reads time and waits. The product uses the real clock;
// tests install a virtual one in which a pause moves time on at once.
class Clock {
public:
    virtual ~Clock() = default;
    // Time since an arbitrary start that never goes backwards: the base of every deadline.
    virtual std::chrono::nanoseconds monotonic_now() = 0;
    // Wall-clock seconds since the Unix epoch.
    virtual double wall_now() = 0;
    // Waits; throws Cancelled as soon as the calling thread is asked to stop.
    virtual void pause(std::chrono::milliseconds duration) = 0;
};

class RealClock final : public Clock {
public:
    std::chrono::nanoseconds monotonic_now() override;
    double wall_now() override;
    void pause(std::chrono::milliseconds duration) override;
};

// Time stands still except when a pause (or the test) moves it on; monotonic and wall time
// move together. Safe to use from several threads.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double wall_start = 1765880000.0) : wall_start_(wall_start) {}
    std::chrono::nanoseconds monotonic_now() override;
    double wall_now() override;
    void pause(std::chrono::milliseconds duration) override;
    void advance(std::chrono::nanoseconds duration);
    // Called after each pause has moved time on, on the pausing thread.
    void set_on_pause(std::function<void(std::chrono::milliseconds)> hook);

private:
    std::mutex mutex_;
    std::chrono::nanoseconds elapsed_{0};
    double wall_start_;
    std::function<void(std::chrono::milliseconds)> on_pause_;
};

// Installs the clock that every later call uses and returns the one it replaces. For tests and
// tools, before any worker runs.
std::shared_ptr<Clock> install_clock(std::shared_ptr<Clock> clock);
// The clock in use.
std::shared_ptr<Clock> installed_clock();

std::chrono::nanoseconds monotonic_now();
double wall_now();
void pause(std::chrono::milliseconds duration);

// The end of a wait, on the installed clock's monotonic time: set on creation, duration ahead.
class Deadline {
public:
    explicit Deadline(std::chrono::nanoseconds duration);
    bool passed() const;
    // Time since creation, at most the duration.
    std::chrono::nanoseconds elapsed() const;

private:
    std::chrono::nanoseconds start_;
    std::chrono::nanoseconds end_;
};

// Whether the thread that calls it has been asked to stop (its QThread's interruption request:
// the window is closing).
bool interruption_requested();

// Throws Cancelled when interruption_requested().
void throw_if_interrupted();
// How long one slice of a wait lasts before the next look for a stop request.
std::chrono::milliseconds wait_slice();

}  // namespace wifi_config
