#pragma once

// For the start measurement: installed on a window, prints "shown PEAK_KB" at the window's
// first paint and ends the process at once, so that nothing after the first paint is counted.

#include <QEvent>
#include <QObject>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

class FirstPaintReport : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("shown %ld\n", usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(0);
    }
};
