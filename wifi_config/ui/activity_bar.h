#pragma once

#include <QProgressBar>
#include <QTimer>

#include <chrono>
#include <optional>

namespace wifi_config {

// The bar under the status line. While a wait with a deadline runs it shows how much of the wait
// has passed (a determinate bar; seconds_left() for the text beside it); while a step without
// one runs, a block slides to and fro. It draws itself, so that it moves alike on every style:
// some styles draw an indeterminate bar this thin as a full bar, which looks finished. Time is
// read from the tool's clock, as the waits themselves read it.
class ActivityBar : public QProgressBar {
    Q_OBJECT

public:
    explicit ActivityBar(QWidget* parent = nullptr);

    // A wait of at most seconds begins now; the bar fills as it passes.
    void start_wait(int seconds);
    // The step goes on without a deadline: the sliding block again.
    void end_wait();
    bool waiting() const { return wait_start_.has_value(); }
    // Whole seconds left of the wait (rounded up); 0 without one.
    int seconds_left() const;

signals:
    // The seconds left changed (each second of a wait), or the wait ended (0).
    void seconds_left_changed(int seconds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();

    QTimer ticks_;
    std::optional<std::chrono::nanoseconds> wait_start_;
    int wait_seconds_ = 0;
    int shown_left_ = 0;
    int phase_ = 0;  // of the sliding block, in ticks
};

}  // namespace wifi_config
