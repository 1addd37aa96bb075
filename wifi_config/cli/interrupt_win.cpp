// Windows' console control events. The system runs the handler on a thread of its own; it sets
// an event, which a QWinEventNotifier reports on the thread that made the object. For a closed
// console (or a logoff or shutdown) Windows ends the process as soon as the handler returns, so
// there it waits, bounded, until the run has stopped and printed its last line.
#include "cli/interrupt.h"

#include <QWinEventNotifier>

#include <windows.h>

namespace wifi_config {

namespace {

// Below the five seconds after which Windows ends a process whose console was closed anyway.
constexpr DWORD close_wait_milliseconds = 4'000;

// Made once and never closed: a handler thread may still hold them while an object goes.
struct Events {
    HANDLE interrupted = CreateEventW(nullptr, FALSE, FALSE, nullptr);  // set by the handler; reset by the wait on it
    HANDLE over = CreateEventW(nullptr, TRUE, FALSE, nullptr);          // set by run_over()
};

const Events& events() {
    static const Events made;
    return made;
}

BOOL WINAPI on_console_event(DWORD kind) {
    switch (kind) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: SetEvent(events().interrupted); return TRUE;  // handled: the run ends by itself
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        SetEvent(events().interrupted);
        WaitForSingleObject(events().over, close_wait_milliseconds);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

struct ConsoleInterrupt::Private {
    QWinEventNotifier* notifier = nullptr;
};

ConsoleInterrupt::ConsoleInterrupt(QObject* parent) : QObject(parent), d_(std::make_unique<Private>()) {
    const Events& made = events();
    ResetEvent(made.interrupted);
    ResetEvent(made.over);
    d_->notifier = new QWinEventNotifier(made.interrupted, this);
    connect(d_->notifier, &QWinEventNotifier::activated, this, &ConsoleInterrupt::interrupted);
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

ConsoleInterrupt::~ConsoleInterrupt() {
    SetConsoleCtrlHandler(on_console_event, FALSE);
    run_over();  // a handler still waiting returns
    delete d_->notifier;
}

void ConsoleInterrupt::run_over() {
    SetEvent(events().over);
}

}  // namespace wifi_config
