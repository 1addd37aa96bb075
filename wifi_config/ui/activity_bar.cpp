/*
 * Draws a thin progress bar that either fills over a timed wait or slides a block to and fro. The
 * presence of wait_start_ selects the mode, and one timer drives both by updating the value or the
 * phase and asking for a repaint. Progress is worked out from the clock, not from counted ticks,
 * so late or missed ticks don't distort a wait.
 */
#include "ui/activity_bar.h"

#include "clock.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wifi_config {

namespace {

constexpr int tick_milliseconds = 40;
constexpr int sweep_ticks = 50;  // one way across in two seconds

}  // namespace

ActivityBar::ActivityBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 0);  // busy, for assistive technology too
    setTextVisible(false);
    ticks_.setInterval(tick_milliseconds);
    connect(&ticks_, &QTimer::timeout, this, &ActivityBar::tick);
}

void ActivityBar::start_wait(int seconds) {
    // At least one second, because a range of 0 to 0 would mean busy.
    wait_seconds_ = std::max(seconds, 1);
    wait_start_ = monotonic_now();
    // Milliseconds, so that a long wait still fills smoothly; its value is a share to assistive
    // technology.
    setRange(0, wait_seconds_ * 1000);
    setValue(0);
    // Announces the first count at once: from shown_left_ 0, a 90-second wait emits 90 without
    // waiting for the timer.
    tick();
}

void ActivityBar::end_wait() {
    if (!wait_start_) return;
    wait_start_.reset();
    setRange(0, 0);
    shown_left_ = 0;
    emit seconds_left_changed(0);
    update();
}

int ActivityBar::seconds_left() const {
    if (!wait_start_) return 0;
    const double elapsed = std::chrono::duration<double>(monotonic_now() - *wait_start_).count();
    // With 10 seconds to wait, 9.5 elapsed leaves 0.5, shown as 1; past the deadline the clamp
    // holds it at 0.
    return std::clamp(static_cast<int>(std::ceil(wait_seconds_ - elapsed)), 0, wait_seconds_);
}

void ActivityBar::tick() {
    if (wait_start_) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(monotonic_now() - *wait_start_).count();
        // Capped because QProgressBar ignores a value above its maximum; an overdue wait stays
        // full until end_wait().
        setValue(static_cast<int>(std::min<long long>(elapsed, maximum())));
        if (const int left = seconds_left(); left != shown_left_) emit seconds_left_changed(shown_left_ = left);
    } else {
        phase_ = (phase_ + 1) % (2 * sweep_ticks);
    }
    update();
}

void ActivityBar::showEvent(QShowEvent* event) {
    QProgressBar::showEvent(event);
    ticks_.start();
}

void ActivityBar::hideEvent(QHideEvent* event) {
    QProgressBar::hideEvent(event);
    // A wait goes on while hidden; the first tick after showing catches up.
    ticks_.stop();
}

void ActivityBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    QColor groove = palette().color(QPalette::WindowText);
    groove.setAlphaF(0.15);
    painter.setBrush(groove);
    painter.drawRoundedRect(track, radius, radius);
    QRectF chunk = track;
    if (wait_start_) {
        chunk.setWidth(track.width() * value() / std::max(maximum(), 1));
    } else {
        // A quarter of the track, to and fro.
        const qreal width = track.width() / 4;
        // Phases 0 to 49 go right and 50 to 99 come back: phase 75 gives step 25, halfway.
        const int step = phase_ < sweep_ticks ? phase_ : 2 * sweep_ticks - phase_;
        chunk = QRectF(track.left() + (track.width() - width) * step / sweep_ticks, track.top(), width, track.height());
    }
    if (chunk.width() <= 0) return;
    painter.setBrush(palette().color(QPalette::Highlight));
    painter.drawRoundedRect(chunk, radius, radius);
}

}  // namespace wifi_config
