// SIGINT and SIGTERM through a self-pipe: the handler writes one byte (write() is
// async-signal-safe), and a QSocketNotifier on the pipe's other end reports it on the thread
// that made the object. The counterpart of interrupt_win.cpp.
#include "cli/interrupt.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace wifi_config {

namespace {

// The pipe's end that the handler writes to; -1 while no object lives.
std::atomic<int> wake_fd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read inside a signal handler");

constexpr int handled_signals[] = {SIGINT, SIGTERM};

void on_signal(int) {
    const int saved = errno;
    const int fd = wake_fd.load();
    const char byte = 1;
    // A full pipe already holds a wake-up: nothing is lost.
    if (fd >= 0) (void)!::write(fd, &byte, 1);
    errno = saved;
}

}  // namespace

struct ConsoleInterrupt::Private {
    int fds[2] = {-1, -1};
    struct sigaction previous[std::size(handled_signals)] = {};
    QSocketNotifier* notifier = nullptr;
};

ConsoleInterrupt::ConsoleInterrupt(QObject* parent) : QObject(parent), d_(std::make_unique<Private>()) {
    // Neither end reaches a started command; neither end ever blocks.
    if (::pipe(d_->fds) != 0) return;  // without a pipe the signals keep their defaults
    for (const int fd : d_->fds) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    d_->notifier = new QSocketNotifier(d_->fds[0], QSocketNotifier::Read, this);
    connect(d_->notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        while (::read(d_->fds[0], bytes, sizeof bytes) > 0) {
        }
        emit interrupted();
    });
    wake_fd.store(d_->fds[1]);
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(handled_signals); ++i) sigaction(handled_signals[i], &action, &d_->previous[i]);
}

ConsoleInterrupt::~ConsoleInterrupt() {
    if (d_->fds[0] < 0) return;
    for (std::size_t i = 0; i < std::size(handled_signals); ++i) sigaction(handled_signals[i], &d_->previous[i], nullptr);
    wake_fd.store(-1);
    delete d_->notifier;
    for (const int fd : d_->fds) ::close(fd);
}

void ConsoleInterrupt::run_over() {}

}  // namespace wifi_config
