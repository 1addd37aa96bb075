#include "clock.h"

#include "failures.h"

#include <QThread>

#include <algorithm>
#include <thread>
#include <utility>

namespace wifi_config {

namespace {

// How often a wait looks for a stop request: short enough for a prompt close.
constexpr std::chrono::milliseconds stop_check_interval{50};

std::mutex installed_mutex;

std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    return clock;
}

std::shared_ptr<Clock> current_clock() {
    const std::lock_guard lock(installed_mutex);
    return installed();
}

}  // namespace

std::chrono::nanoseconds RealClock::monotonic_now() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

double RealClock::wall_now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void RealClock::pause(std::chrono::milliseconds duration) {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    for (;;) {
        throw_if_interrupted();
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(deadline - now, wait_slice()));
    }
}

std::chrono::nanoseconds VirtualClock::monotonic_now() {
    const std::lock_guard lock(mutex_);
    return elapsed_;
}

double VirtualClock::wall_now() {
    const std::lock_guard lock(mutex_);
    return wall_start_ + std::chrono::duration<double>(elapsed_).count();
}

void VirtualClock::pause(std::chrono::milliseconds duration) {
    throw_if_interrupted();
    std::function<void(std::chrono::milliseconds)> hook;
    {
        const std::lock_guard lock(mutex_);
        elapsed_ += duration;
        hook = on_pause_;
    }
    if (hook) hook(duration);
    // Let other threads (the window, a test) run between the rounds of a tight loop.
    std::this_thread::yield();
}

void VirtualClock::advance(std::chrono::nanoseconds duration) {
    const std::lock_guard lock(mutex_);
    elapsed_ += duration;
}

void VirtualClock::set_on_pause(std::function<void(std::chrono::milliseconds)> hook) {
    const std::lock_guard lock(mutex_);
    on_pause_ = std::move(hook);
}

std::shared_ptr<Clock> install_clock(std::shared_ptr<Clock> clock) {
    const std::lock_guard lock(installed_mutex);
    std::swap(installed(), clock);
    return clock;
}

std::shared_ptr<Clock> installed_clock() {
    return current_clock();
}

std::chrono::nanoseconds monotonic_now() {
    return current_clock()->monotonic_now();
}

double wall_now() {
    return current_clock()->wall_now();
}

void pause(std::chrono::milliseconds duration) {
    current_clock()->pause(duration);
}

Deadline::Deadline(std::chrono::nanoseconds duration) : start_(monotonic_now()), end_(start_ + duration) {}

bool Deadline::passed() const {
    return monotonic_now() >= end_;
}

std::chrono::nanoseconds Deadline::elapsed() const {
    return std::min(monotonic_now(), end_) - start_;
}

bool interruption_requested() {
    const QThread* thread = QThread::currentThread();
    return thread != nullptr && thread->isInterruptionRequested();
}

std::chrono::milliseconds wait_slice() {
    return stop_check_interval;
}

void throw_if_interrupted() {
    if (interruption_requested()) throw Cancelled();
}

}  // namespace wifi_config
