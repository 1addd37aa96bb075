#pragma once

#include "flow/setup_flow.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"

namespace wifi_config {

// The program's parts as its entry builds them: the dialogs, the flow that asks through them
// (or through answers: the demo's autopilot, the benchmarks) and the window that shows the
// flow. Nothing runs until start(), so that every observer is connected before the first step.
class WindowedSetup {
public:
    explicit WindowedSetup(SetupQuestions* answers = nullptr);
    WindowedSetup(const WindowedSetup&) = delete;
    WindowedSetup& operator=(const WindowedSetup&) = delete;

    MainWindow& window() { return window_; }
    SetupFlow& flow() { return flow_; }
    // Starts the flow: the first device scan.
    void start() { flow_.start(); }

private:
    // In this order: the window goes first, then the flow, then the dialogs it asked through.
    Dialogs dialogs_;
    SetupFlow flow_;
    MainWindow window_;
};

}  // namespace wifi_config
