#pragma once

#include <QObject>

#include <memory>

namespace wifi_config {

// Ctrl-C, Ctrl-Break and a closed console window (Windows' console control events), SIGINT and
// SIGTERM elsewhere, for as long as the object lives: each arrives as interrupted() on the
// object's thread, from its event loop. The system's handler itself only wakes that loop (a
// self-pipe, an event), so nothing unsafe runs inside it. One object at a time.
class ConsoleInterrupt : public QObject {
    Q_OBJECT

public:
    explicit ConsoleInterrupt(QObject* parent = nullptr);
    ~ConsoleInterrupt() override;

    // The run is over and has printed its last line. Windows ends the process as soon as the
    // handler of a closed console returns, so that handler waits (a few seconds at most) until
    // this is called.
    void run_over();

signals:
    void interrupted();

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

}  // namespace wifi_config
