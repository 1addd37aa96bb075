// Measures the window and the flow against the simulator (scripts/bench starts it, with a
// device that answers at once, and puts the fake Windows commands first on PATH).
//   bench_window flow            the unattended answers' way through the simulator's scenario (scripts/bench:
//                                happy, then ethernet-only): event-loop stalls of the window thread,
//                                and the flow's own time against the pauses it prescribes
//   bench_window idle [SECONDS]  CPU time of the process while the device-access poll waits on a
//                                device that takes connections and never answers (default 60 s)
//   bench_window start [RUNS]    process start to window shown, and peak memory, for the tool's
//                                window and for bench_bare_window (default 10 runs each)
//   bench_window start-child     one start, for the start measurement (prints "shown PEAK_KB")
#include "clock.h"
#include "flow/unattended.h"
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"
#include "ui/main_window.h"
#include "ui/windowed_setup.h"
#include "workers/apply_and_verify_worker.h"

#include "first_paint_report.h"
#include "quiet_qpa.h"
#include "sim_client.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

using namespace std::chrono;
using wifi_config::MainWindow;

namespace {

// The real clock, with a record of every pause the tool asked for.
class RecordingClock final : public wifi_config::Clock {
public:
    nanoseconds monotonic_now() override { return real_.monotonic_now(); }
    double wall_now() override { return real_.wall_now(); }
    void pause(milliseconds duration) override {
        {
            const std::lock_guard lock(mutex_);
            ++pauses_[duration.count()];
        }
        real_.pause(duration);
    }
    std::map<qint64, int> pauses() {
        const std::lock_guard lock(mutex_);
        return pauses_;
    }

private:
    wifi_config::RealClock real_;
    std::mutex mutex_;
    std::map<qint64, int> pauses_;  // duration in ms -> how often
};

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

QString require_simulator() {
    QString problem;
    const QString simulator = simulator_url(&problem);
    if (simulator.isEmpty()) {
        std::fprintf(stderr, "bench_window: %s (use scripts/bench)\n", qPrintable(problem));
        std::exit(2);
    }
    return simulator;
}

// Records how late a 10 ms timer on the window thread fires: every delay of the event loop
// shows as lateness.
class StallMeter : public QObject {
public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0 && recording_) {
                late_ms_.push_back(static_cast<double>(now - last_ - interval_ns) / 1e6);
                if (late_ms_.back() >= largest()) largest_during_ = step_;
            }
            last_ = now;
        });
        clock_.start();
        timer_.start(10);
    }
    void stop() { recording_ = false; }
    // The step that runs: the last status line or dialog, so that the largest stall can be traced.
    void set_step(const QString& step) { step_ = step; }
    QString largest_during() const { return largest_during_; }
    std::size_t ticks() const { return late_ms_.size(); }
    double largest() const { return late_ms_.empty() ? 0 : *std::max_element(late_ms_.begin(), late_ms_.end()); }
    double percentile(double p) const {
        if (late_ms_.empty()) return 0;
        std::vector<double> sorted = late_ms_;
        std::sort(sorted.begin(), sorted.end());
        const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
        return sorted[index];
    }

private:
    static constexpr qint64 interval_ns = 10'000'000;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    bool recording_ = true;
    std::vector<double> late_ms_;
    QString step_;
    QString largest_during_;
};

// Sums the time in which the tool waits for the person: a dialog is open, or a list of SSIDs
// waits for a click (from its "Select ..." status line to the next line or dialog).
class UserTimeMeter : public QObject {
public:
    explicit UserTimeMeter(MainWindow* window) {
        clock_.start();
        qApp->installEventFilter(this);
        connect(window, &MainWindow::status_shown, this, [this](const QString& line) {
            end_list_wait();
            if (line.startsWith(QLatin1String("Select the "))) list_since_ = clock_.nsecsElapsed();
        });
    }
    double seconds() const { return static_cast<double>(total_ns_) / 1e9; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (qobject_cast<QDialog*>(object) == nullptr) return false;
        if (event->type() == QEvent::Show && dialog_since_ < 0) {
            end_list_wait();
            dialog_since_ = clock_.nsecsElapsed();
        } else if (event->type() == QEvent::Hide && dialog_since_ >= 0) {
            total_ns_ += clock_.nsecsElapsed() - dialog_since_;
            dialog_since_ = -1;
        }
        return false;
    }

private:
    void end_list_wait() {
        if (list_since_ < 0) return;
        total_ns_ += clock_.nsecsElapsed() - list_since_;
        list_since_ = -1;
    }

    QElapsedTimer clock_;
    qint64 list_since_ = -1;
    qint64 dialog_since_ = -1;
    qint64 total_ns_ = 0;
};

int run_flow(int argc, char* argv[]) {
    const QString simulator = require_simulator();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    install_quiet_qpa_messages();
    wifi_config::install_settings(simulator_settings(simulator));
    install_simulated_pc_links(simulator);
    const auto clock = std::make_shared<RecordingClock>();
    wifi_config::install_clock(clock);

    StallMeter stalls;
    QElapsedTimer flow;
    flow.start();
    // Answers as a person would when all goes well, through the flow's questions: no dialog opens.
    wifi_config::UnattendedOptions answers;
    answers.network = QStringLiteral("HomeNet");
    answers.ethernet = true;
    qputenv(wifi_config::network_password_variable, "sim-home-pass");
    bool connected = false;
    wifi_config::UnattendedRun pilot(answers, [](const QString&) {});
    wifi_config::WindowedSetup setup(&pilot);
    MainWindow& window = setup.window();
    pilot.follow(&setup.flow());
    QObject::connect(&pilot, &wifi_config::UnattendedRun::done, &window, [&](int status) {
        connected = status == 0;
        window.close();
    });
    UserTimeMeter user(&window);
    double flow_seconds = -1;
    double user_seconds = 0;  // up to the end of the flow: the closing dialogs come after it
    QObject::connect(&window, &MainWindow::status_shown, &window, [&](const QString& line) {
        stalls.set_step(line);
        if (line == QLatin1String("Connected to INTERNET") && flow_seconds < 0) {
            flow_seconds = static_cast<double>(flow.nsecsElapsed()) / 1e9;
            user_seconds = user.seconds();
            stalls.stop();
        }
    });
    window.show();
    setup.start();
    application.exec();
    if (!connected || flow_seconds < 0) {
        std::fputs("bench_window: the setup did not end with \"Connected to INTERNET\"\n", stderr);
        return 1;
    }

    double pause_seconds = 0;
    QString pause_list;
    for (const auto& [ms, count] : clock->pauses()) {
        pause_seconds += static_cast<double>(ms) * count / 1000.0;
        pause_list += QStringLiteral("%1%2 ms x%3").arg(pause_list.isEmpty() ? QString() : QStringLiteral(", ")).arg(ms).arg(count);
    }
    const double own_seconds = flow_seconds - user_seconds;
    std::printf("event loop of the window: %zu ticks of 10 ms; largest lateness %.1f ms; 99th percentile %.1f ms (budget 16 ms)\n",
                stalls.ticks(), stalls.largest(), stalls.percentile(0.99));
    std::printf("event loop of the window: the largest lateness after the status line \"%s\"\n", qPrintable(stalls.largest_during()));
    std::printf("flow: %.3f s to \"Connected to INTERNET\", of which %.3f s waiting for the user\n", flow_seconds, user_seconds);
    std::printf("flow: prescribed pauses %.3f s (%s)\n", pause_seconds, qPrintable(pause_list));
    std::printf("flow: the tool's own time %.3f s; ratio to the pauses %.3f (budget 1.10)\n", own_seconds,
                pause_seconds > 0 ? own_seconds / pause_seconds : 0.0);
    return 0;
}

// A device that takes every connection (the kernel's backlog accepts them) and never answers.
int silent_listener(quint16* port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 128) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("bench_window: silent listener");
        std::exit(1);
    }
    *port = ntohs(address.sin_port);
    return fd;
}

int run_idle(int argc, char* argv[], int seconds) {
    const QString simulator = require_simulator();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    install_quiet_qpa_messages();
    quint16 port = 0;
    const int listener = silent_listener(&port);
    // The window's own start (the Windows scan) talks to the simulator's fake netsh; the device
    // address is the silent listener.
    wifi_config::Settings settings = simulator_settings(simulator);
    settings.BASE_URL = QStringLiteral("http://127.0.0.1:%1").arg(port);
    settings.RKV3MA_RECONNECT_TIMEOUT = seconds + 30;
    wifi_config::install_settings(settings);
    const auto clock = std::make_shared<RecordingClock>();
    wifi_config::install_clock(clock);

    wifi_config::WindowedSetup setup;
    MainWindow& window = setup.window();
    window.show();
    setup.start();
    // Let the window's start settle before the measured wait.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // The recovery over Ethernet: a probe of the device (4 s time-out), a 2 s pause, again.
    wifi_config::ApplyAndVerifyWorker worker({.web_ui = {},
                                              .target_ssid = QStringLiteral("HomeNet"),
                                              .link = wifi_config::DeviceLink::over_ethernet(),
                                              .apply_first = false});
    QString last_status;
    QObject::connect(&worker, &wifi_config::Worker::status, &window, [&](const QString& line) { last_status = line; });
    worker.start();
    const double cpu_start = cpu_seconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, &application, &QCoreApplication::quit);
    application.exec();
    const double cpu = cpu_seconds() - cpu_start;
    const double wall_seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    worker.request_stop();
    worker.wait();
    close(listener);
    int pauses = 0;
    for (const auto& [ms, count] : clock->pauses()) pauses += count;
    std::printf("waiting on a silent device: %.1f s wall, %.3f s CPU = %.3f %% of one core (budget 1 %%); %d poll pauses; "
                "last status: %s\n",
                wall_seconds, cpu, 100.0 * cpu / wall_seconds, pauses, qPrintable(last_status));
    return 0;
}

// One start: the tool's window as its program shows it, reported at its first paint.
int run_start_child(int argc, char* argv[]) {
    const QString simulator = require_simulator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    install_quiet_qpa_messages();
    wifi_config::install_settings(simulator_settings(simulator));
    install_simulated_pc_links(simulator);
    wifi_config::WindowedSetup setup;
    MainWindow& window = setup.window();
    FirstPaintReport first_paint;
    window.installEventFilter(&first_paint);
    window.show();
    setup.start();
    return application.exec();
}

struct StartFigures {
    std::vector<double> ms;
    std::vector<long> peak_kb;
};

StartFigures measure_starts(const QString& program, const QStringList& arguments, int runs) {
    StartFigures figures;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        child.start(program, arguments);
        if (!child.waitForReadyRead(30000)) {
            std::fprintf(stderr, "bench_window: %s did not report its window\n", qPrintable(program));
            std::exit(1);
        }
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const QByteArray line = child.readLine().trimmed();
        child.waitForFinished(10000);
        if (!line.startsWith("shown ")) {
            std::fprintf(stderr, "bench_window: unexpected report \"%s\"\n", line.constData());
            std::exit(1);
        }
        figures.ms.push_back(ms);
        figures.peak_kb.push_back(line.mid(6).toLong());
    }
    return figures;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int run_start(int argc, char* argv[], int runs) {
    require_simulator();
    QCoreApplication application(argc, argv);
    const QString directory = QCoreApplication::applicationDirPath();
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = directory + QStringLiteral("/bench_bare_window");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // One run each first, so that both start from a warm file cache.
    measure_starts(self, {QStringLiteral("start-child")}, 1);
    measure_starts(bare, {}, 1);
    const StartFigures tool = measure_starts(self, {QStringLiteral("start-child")}, runs);
    const StartFigures plain = measure_starts(bare, {}, runs);
    std::printf("start to window shown (median of %d): tool %.1f ms (min %.1f), bare Qt window %.1f ms (min %.1f)\n", runs,
                median(tool.ms), *std::min_element(tool.ms.begin(), tool.ms.end()), median(plain.ms),
                *std::min_element(plain.ms.begin(), plain.ms.end()));
    std::printf("peak memory at that moment (median): tool %.1f MB, bare Qt window %.1f MB\n",
                static_cast<double>(median(tool.peak_kb)) / 1024.0, static_cast<double>(median(plain.peak_kb)) / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    wifi_config::init_http_library();
    const char* mode = argc > 1 ? argv[1] : "";
    const int number = argc > 2 ? std::atoi(argv[2]) : 0;
    if (std::strcmp(mode, "flow") == 0) return run_flow(argc, argv);
    if (std::strcmp(mode, "idle") == 0) return run_idle(argc, argv, number > 0 ? number : 60);
    if (std::strcmp(mode, "start") == 0) return run_start(argc, argv, number > 0 ? number : 10);
    if (std::strcmp(mode, "start-child") == 0) return run_start_child(argc, argv);
    std::fputs("usage: bench_window flow | idle [SECONDS] | start [RUNS]\n", stderr);
    return 2;
}
