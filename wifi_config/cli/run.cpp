#include "cli/run.h"

#include "cli/arguments.h"
#include "cli/console.h"
#include "cli/interrupt.h"
#include "cli/json_record.h"
#include "failures.h"
#include "flow/setup_flow.h"
#include "flow/unattended.h"
#include "platform/credentials.h"
#include "settings.h"
#include "windows_net/visible_networks.h"
#include "windows_net/wifi_connection.h"
#include "workers/short_workers.h"

#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::command_line)
};

// A line to standard error: the program's name, then what it says.
QString error_line(const QString& program, const QString& text) {
    return program + QStringLiteral(": ") + text + u'\n';
}

// The device Wi-Fi names that Windows sees, one a line and nothing else, for a script to read:
// the device scan of the setup (it looks as long as the setup does), without joining any.
int list_devices(std::FILE* out, std::FILE* err, const QString& program) {
    ConsoleInterrupt interruption;
    DeviceScanWorker scan;
    int status = static_cast<int>(UnattendedExit::device_not_found);
    QObject::connect(&scan, &DeviceScanWorker::completed, &scan, [&](const QStringList& ssids) {
        for (const QString& ssid : ssids) write_console(out, ssid + u'\n');
        if (ssids.isEmpty()) write_console(err, error_line(program, Texts::tr("Windows sees no RKV3MA Wi-Fi.")));
        status = static_cast<int>(ssids.isEmpty() ? UnattendedExit::device_not_found : UnattendedExit::connected);
    });
    QObject::connect(&scan, &DeviceScanWorker::failed, &scan, [&](const QString& message) {
        write_console(err, error_line(program, Texts::tr("Windows Wi-Fi scan failed: %1").arg(message)));
    });
    QObject::connect(&scan, &QThread::finished, &scan, [] { QCoreApplication::exit(0); });
    QObject::connect(&interruption, &ConsoleInterrupt::interrupted, &scan, [&] {
        scan.request_stop();
        status = static_cast<int>(UnattendedExit::interrupted);
    });
    scan.start();
    QCoreApplication::exec();
    scan.wait();
    interruption.run_over();
    return status;
}

// Runs work on a thread of Qt's own and waits for it: a QThread has the event dispatcher that a
// command's process needs on Windows, which a thread that Qt did not start lacks.
void run_on_own_thread(const std::function<void()>& work) {
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    thread->wait();
}

QString one_line(const QString& text) {
    return QString(text).replace(u'\n', u' ').simplified();
}

// Where Windows' Wi-Fi was before the run: its profile, empty for none. Never fails the run.
QString windows_profile_before_run() {
    // On a thread of its own, as every command of the run: a command run on the thread that
    // takes Ctrl-C kept the signal from it later (seen under ThreadSanitizer on Linux).
    QString profile;
    run_on_own_thread([&profile] {
        try {
            profile = current_windows_wifi_profile();
        } catch (const Failure&) {
        }
    });
    return profile;
}

// Takes away the profile that the run added for the device's Wi-Fi (none on the cable alone) and
// puts Windows back on the network it was on before where it is not on it now; a line each.
void restore_windows_wifi_now(const QString& device_ssid, const QString& profile_before, QStringList& lines) {
    const auto print = [&lines](const QString& line) { lines.append(line); };
    try {
        if (!device_ssid.isEmpty() && remove_windows_wifi_profile(device_ssid))
            print(Texts::tr("Removed the Windows Wi-Fi profile \"%1\" that this run added.").arg(device_ssid));
    } catch (const Failure& failure) {
        print(QStringLiteral("detail: ") + one_line(failure.message()));
    }
    if (profile_before.isEmpty() || profile_before == device_ssid) return;
    try {
        if (current_windows_wifi_profile() == profile_before) return;
        reconnect_windows_wifi(profile_before);
        print(Texts::tr("Windows is reconnecting to \"%1\", the network it was on before the run.").arg(profile_before));
    } catch (const Failure& failure) {
        print(QStringLiteral("detail: ") + one_line(failure.message()));
    }
}

// The same on a thread of its own (see windows_profile_before_run); its lines printed here.
void restore_windows_wifi(const QString& device_ssid, const QString& profile_before,
                          const std::function<void(const QString&)>& print) {
    QStringList lines;
    run_on_own_thread([&] { restore_windows_wifi_now(device_ssid, profile_before, lines); });
    for (const QString& line : lines) print(line);
}

// The worst of several exit statuses: the highest (an interruption above all).
int worst_status(const std::vector<UnattendedEvent>& results) {
    int worst = 0;
    for (const UnattendedEvent& result : results) worst = qMax(worst, result.exit_status);
    return worst;
}

// The devices of one command, set up one after another with the same options, each with its own
// flow and time limit. After each one the profile that its run added goes (not with
// --keep-profile), after the last one Windows goes back to the network it was on before; with
// several devices a summary follows their result lines. An interruption ends the running device
// and starts no other.
class DeviceSeries : public QObject {
public:
    // devices: one name each, or a single empty one (the device that the run finds).
    DeviceSeries(UnattendedOptions options, QStringList devices, bool summary, QString profile_before,
                 std::function<void(const UnattendedEvent&)> record)
        : options_(std::move(options)),
          devices_(std::move(devices)),
          summary_(summary),
          profile_before_(std::move(profile_before)),
          record_(std::move(record)) {
        since_start_.start();
        limit_.setSingleShot(true);
        connect(&limit_, &QTimer::timeout, this, [this] {
            if (run_) run_->time_out();
        });
    }
    ~DeviceSeries() override { tear_down(); }

    // Once the last device's run (or the summary) is over: the exit status.
    void on_done(std::function<void(int)> done) { done_ = std::move(done); }
    void start() { run_next(); }
    void interrupt() {
        if (std::exchange(interrupted_, true)) return;
        if (run_) run_->interrupt();
    }

private:
    void run_next() {
        tear_down();
        if (next_ >= devices_.size() || interrupted_) return finish();
        UnattendedOptions options = options_;
        options.device = devices_[next_];
        ++next_;
        run_ = std::make_unique<UnattendedRun>(options, [this](const UnattendedEvent& event) {
            record_(event);
            if (event.kind == QLatin1String("result")) results_.push_back(event);
        });
        flow_ = std::make_unique<SetupFlow>(*run_);
        run_->follow(flow_.get());
        connect(run_.get(), &UnattendedRun::done, this, [this] {
            limit_.stop();
            // Not from inside the run's own signal: the flow and the run go first.
            QTimer::singleShot(0, this, [this] { run_next(); });
        });
        if (!options_.keep_profile) {
            run_->before_result([this](const std::function<void(const QString&)>& print) {
                // Only after the last device does Windows go back to its network.
                const bool last = interrupted_ || next_ >= devices_.size();
                restore_windows_wifi(run_->chosen_device_ssid(), last ? profile_before_ : QString(), print);
            });
        }
        // The time limit counts from here, the start of this device's setup.
        if (options_.time_limit > 0) limit_.start(std::chrono::seconds(options_.time_limit));
        flow_->start();
    }

    void tear_down() {
        flow_.reset();  // it asks the run until it has stopped
        run_.reset();
    }

    void finish() {
        const int status = worst_status(results_);
        if (summary_) summarize(status);
        if (done_) done_(status);
    }

    void summarize(int status) {
        qsizetype connected = 0;
        QString worst_device;
        QStringList lines;
        for (const UnattendedEvent& result : results_) {
            if (result.exit_status == 0) ++connected;
            if (result.exit_status == status && worst_device.isEmpty()) worst_device = result.device;
            // The outcome and its status as in the result line, for a script; the rest for people.
            //: a device's line in the summary: the seconds its run took
            lines.append(QStringLiteral("\"%1\": %2 (exit status %3) ").arg(result.device, result.outcome).arg(result.exit_status) +
                         Texts::tr("after %1 s").arg(qRound(result.seconds)) +
                         (result.reason.isEmpty() ? QString() : QStringLiteral(": ") + result.reason));
        }
        const auto ran = static_cast<qsizetype>(results_.size());
        if (ran < devices_.size()) {
            lines.append(Texts::tr("not started (interrupted): %1").arg(QStringList(devices_.mid(ran)).join(QStringLiteral(", "))));
        }
        // "exit status N" as in the result line, whatever the language.
        QString text = Texts::tr("%1 of %2 RKV3MA devices connected").arg(connected).arg(devices_.size()) +
                       QStringLiteral("; exit status %1").arg(status);
        if (status != 0 && !worst_device.isEmpty())
            text += QStringLiteral(" (") +
                    //: %1: the device whose exit status is the worst
                    Texts::tr("the worst, of \"%1\"").arg(worst_device) + u')';
        UnattendedEvent summary;
        summary.kind = QStringLiteral("summary");
        summary.text = text + u'\n' + lines.join(u'\n');
        summary.line = QStringLiteral("summary: ") + text + QStringLiteral("\n    ") + lines.join(QStringLiteral("\n    "));
        summary.device = worst_device;
        summary.network = options_.network;
        summary.outcome = status == 0 ? QStringLiteral("connected") : QStringLiteral("not all connected");
        summary.exit_status = status;
        summary.results = results_;
        summary.seconds = static_cast<double>(since_start_.nsecsElapsed()) / 1e9;
        record_(summary);
    }

    UnattendedOptions options_;
    QStringList devices_;
    bool summary_;
    QString profile_before_;
    std::function<void(const UnattendedEvent&)> record_;
    std::function<void(int)> done_;
    qsizetype next_ = 0;
    bool interrupted_ = false;
    QTimer limit_;
    std::unique_ptr<UnattendedRun> run_;
    std::unique_ptr<SetupFlow> flow_;
    std::vector<UnattendedEvent> results_;
    QElapsedTimer since_start_;
};

}  // namespace

int run_unattended(const QStringList& arguments, const QString& program, std::FILE* out, std::FILE* err, const QString& lock_name) {
    const Utf8Console console;
    const UnattendedArguments parsed = parse_unattended_arguments(arguments);
    if (parsed.help) {
        write_console(out, unattended_usage(program));
        return static_cast<int>(UnattendedExit::connected);
    }
    if (parsed.version) {
        write_console(out, QStringLiteral("%1 %2\n").arg(program, QLatin1String(WIFI_CONFIG_VERSION)));
        return static_cast<int>(UnattendedExit::connected);
    }
    if (!parsed.options) {
        write_console(err, error_line(program, parsed.error) + Texts::tr("Try %1 --help").arg(program) + u'\n');
        return static_cast<int>(UnattendedExit::bad_arguments);
    }
    if (parsed.list_devices) return list_devices(out, err, program);
    RecordLog log;
    if (QString why; !parsed.options->log_file.isEmpty() && !log.open(parsed.options->log_file, &why)) {
        write_console(err,
                      error_line(program, Texts::tr("cannot append to the log file \"%1\": %2").arg(parsed.options->log_file, why)));
        return static_cast<int>(UnattendedExit::bad_arguments);
    }
    // Nobody is there to type a password: refuse before anything changes, unless the PC sees the
    // network as open, which needs none.
    const auto seen = pc_wifi()->visible_networks();
    const auto network = seen ? seen_network(*seen, parsed.options->network) : std::nullopt;
    const bool open = network && network->security == WifiSecurity::open;
    try {
        if (!open && network_password(parsed.options->network).isEmpty()) {
            write_console(err, error_line(program, Texts::tr("the environment variable %1 is empty; set it to the password of the "
                                                             "Wi-Fi network \"%2\", or unset it and store the password in Windows "
                                                             "Credential Manager as %3.")
                                                       .arg(QLatin1String(network_password_variable), parsed.options->network,
                                                            network_password_target(parsed.options->network))));
            return static_cast<int>(UnattendedExit::bad_arguments);
        }
        (void)router_password();
    } catch (const Failure& failure) {
        write_console(err, QStringLiteral("%1: %2\n").arg(program, failure.message()));
        return static_cast<int>(UnattendedExit::bad_arguments);
    }
    // One run at a time on a PC; a lock whose holder has ended (a crash) is taken over.
    QLockFile lock(QDir(QDir::tempPath()).filePath(lock_name + QStringLiteral(".lock")));
    if (!lock.tryLock(0)) {
        write_console(err, error_line(program, Texts::tr("another run of the command line is going on on this PC; wait until it "
                                                         "has ended (two runs would take the Wi-Fi from each other).")));
        return static_cast<int>(UnattendedExit::busy);
    }
    // Made before the flow and gone after it: an interruption while the flow stops is still taken.
    ConsoleInterrupt interruption;
    if (parsed.options->wait_limit > 0) limit_waits(parsed.options->wait_limit);
    // Errors to standard error as text, always; with --quiet nothing else but the results; with
    // --json each line as its JSON object instead; with --log each one appended to the file.
    const UnattendedOptions& options = *parsed.options;
    const auto record = [out, err, &options, &log](const UnattendedEvent& event) {
        const bool error = event.kind == QLatin1String("error");
        const QString line = options.json || log.is_open() ? json_record_line(event) : QString();
        if (log.is_open()) log.append(line);
        if (error) write_console(err, stamped_line(event.line));
        if (options.quiet && event.kind != QLatin1String("result") && event.kind != QLatin1String("summary")) return;
        if (options.json) return write_console(out, line);
        if (!error) write_console(out, stamped_line(event.line));
    };
    // The PC as the run found it (the profile before anything joins the device's Wi-Fi).
    const QString profile_before = options.keep_profile ? QString() : windows_profile_before_run();
    std::unique_ptr<DeviceSeries> series;
    int status = static_cast<int>(UnattendedExit::failed);
    const auto run_series = [&](const QStringList& devices, bool summary) {
        series = std::make_unique<DeviceSeries>(options, devices, summary, profile_before, record);
        series->on_done([&status, &interruption](int code) {
            status = code;
            interruption.run_over();
            QCoreApplication::exit(code);
        });
        series->start();
    };
    std::unique_ptr<DeviceScanWorker> scan;
    if (!parsed.all_devices) {
        run_series(parsed.devices.isEmpty() ? QStringList{QString()} : parsed.devices, parsed.devices.size() > 1);
    } else {
        // Every device Windows sees, in the order it lists them; none: one run that looks for
        // one (and takes the cable with --ethernet) and says why it found none.
        scan = std::make_unique<DeviceScanWorker>();
        QObject::connect(scan.get(), &DeviceScanWorker::completed, scan.get(), [&](const QStringList& ssids) {
            UnattendedEvent choice;
            choice.kind = QStringLiteral("choice");
            choice.network = options.network;
            choice.text =
                ssids.isEmpty()
                    ? Texts::tr("every RKV3MA Wi-Fi that Windows sees (--all-devices): none")
                    : Texts::tr("every RKV3MA Wi-Fi that Windows sees (--all-devices): %1").arg(ssids.join(QStringLiteral(", ")));
            choice.line = QStringLiteral("choice: ") + choice.text;
            record(choice);
            run_series(ssids.isEmpty() ? QStringList{QString()} : ssids, !ssids.isEmpty());
        });
        QObject::connect(scan.get(), &DeviceScanWorker::failed, scan.get(), [&](const QString&) {
            run_series(QStringList{QString()}, false);  // the run's own scan says why
        });
        scan->start();
    }
    QObject::connect(&interruption, &ConsoleInterrupt::interrupted, &interruption, [&] {
        if (series) return series->interrupt();
        // Still looking for the devices: nothing was touched yet.
        scan->request_stop();
        scan->wait();
        UnattendedEvent result = unattended_result(UnattendedExit::interrupted,
                                                   Texts::tr("stopped while scanning for the RKV3MA Wi-Fi"));
        result.network = options.network;
        record(result);
        status = result.exit_status;
        interruption.run_over();
        QCoreApplication::exit(status);
    });
    QCoreApplication::exec();
    if (scan) scan->wait();
    series.reset();
    return status;
}

}  // namespace wifi_config
