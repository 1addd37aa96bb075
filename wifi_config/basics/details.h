#pragma once

#include <QString>

#include <functional>

namespace wifi_config {

// The Details of a run hold more than its status lines: why a step that the flow went past
// failed (a device that did not answer while a loop waited, a command's exit status), which
// local address a check used. Code at any depth notes such an entry for the thread it runs
// on; a worker collects what its thread notes and hands it to the window. Never given a
// password.
void note_detail(const QString& entry);

// While it lives, note_detail on the constructing thread goes to sink.
class ScopedDetailSink {
public:
    explicit ScopedDetailSink(std::function<void(const QString&)> sink);
    ~ScopedDetailSink();
    ScopedDetailSink(const ScopedDetailSink&) = delete;
    ScopedDetailSink& operator=(const ScopedDetailSink&) = delete;

private:
    std::function<void(const QString&)> previous_;
};

}  // namespace wifi_config
