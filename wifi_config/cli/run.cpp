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
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace wifi_config {

namespace {

// The device Wi-Fi names that Windows sees, one a line and nothing else, for a script to read:
// the device scan of the setup (it looks as long as the setup does), without joining any.
int list_devices(std::FILE* out, std::FILE* err, const QString& program) {
    ConsoleInterrupt interruption;
    DeviceScanWorker scan;
    int status = static_cast<int>(UnattendedExit::device_not_found);
    QObject::connect(&scan, &DeviceScanWorker::completed, &scan, [&](const QStringList& ssids) {
        for (const QString& ssid : ssids) write_console(out, ssid + u'\n');
        if (ssids.isEmpty()) write_console(err, QStringLiteral("%1: Windows sees no RKV3MA Wi-Fi.\n").arg(program));
        status = static_cast<int>(ssids.isEmpty() ? UnattendedExit::device_not_found : UnattendedExit::connected);
    });
    QObject::connect(&scan, &DeviceScanWorker::failed, &scan, [&](const QString& message) {
        write_console(err, QStringLiteral("%1: Windows Wi-Fi scan failed: %2\n").arg(program, message));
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
            print(QStringLiteral("Removed the Windows Wi-Fi profile \"%1\" that this run added.").arg(device_ssid));
    } catch (const Failure& failure) {
        print(QStringLiteral("detail: ") + one_line(failure.message()));
    }
    if (profile_before.isEmpty() || profile_before == device_ssid) return;
    try {
        if (current_windows_wifi_profile() == profile_before) return;
        reconnect_windows_wifi(profile_before);
        print(QStringLiteral("Windows is reconnecting to \"%1\", the network it was on before the run.").arg(profile_before));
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
        write_console(err, QStringLiteral("%1: %2\nTry %1 --help\n").arg(program, parsed.error));
        return static_cast<int>(UnattendedExit::bad_arguments);
    }
    if (parsed.list_devices) return list_devices(out, err, program);
    RecordLog log;
    if (QString why; !parsed.options->log_file.isEmpty() && !log.open(parsed.options->log_file, &why)) {
        write_console(err,
                      QStringLiteral("%1: cannot append to the log file \"%2\": %3\n").arg(program, parsed.options->log_file, why));
        return static_cast<int>(UnattendedExit::bad_arguments);
    }
    // Nobody is there to type a password: refuse before anything changes, unless the PC sees the
    // network as open, which needs none.
    const auto seen = pc_wifi()->visible_networks();
    const auto network = seen ? seen_network(*seen, parsed.options->network) : std::nullopt;
    const bool open = network && network->security == WifiSecurity::open;
    try {
        if (!open && network_password(parsed.options->network).isEmpty()) {
            write_console(err, QStringLiteral("%1: the environment variable %2 is empty; set it to the password of the Wi-Fi "
                                              "network \"%3\", or unset it and store the password in Windows Credential "
                                              "Manager as %4.\n")
                                   .arg(program, QLatin1String(network_password_variable), parsed.options->network,
                                        network_password_target(parsed.options->network)));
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
        write_console(err, QStringLiteral("%1: another run of the command line is going on on this PC; wait until it has ended "
                                          "(two runs would take the Wi-Fi from each other).\n")
                               .arg(program));
        return static_cast<int>(UnattendedExit::busy);
    }
    // Made before the flow and gone after it: an interruption while the flow stops is still taken.
    ConsoleInterrupt interruption;
    if (parsed.options->wait_limit > 0) limit_waits(parsed.options->wait_limit);
    // Errors to standard error as text, always; with --quiet nothing else but the result; with
    // --json each line as its JSON object instead; with --log each one appended to the file.
    const UnattendedOptions& options = *parsed.options;
    UnattendedRun run(options, [out, err, &options, &log](const UnattendedEvent& event) {
        const bool error = event.kind == QLatin1String("error");
        const QString record = options.json || log.is_open() ? json_record_line(event) : QString();
        if (log.is_open()) log.append(record);
        if (error) write_console(err, stamped_line(event.line));
        if (options.quiet && event.kind != QLatin1String("result")) return;
        if (options.json) return write_console(out, record);
        if (!error) write_console(out, stamped_line(event.line));
    });
    SetupFlow flow(run);
    run.follow(&flow);
    QObject::connect(&interruption, &ConsoleInterrupt::interrupted, &run, &UnattendedRun::interrupt);
    int status = static_cast<int>(UnattendedExit::failed);
    QObject::connect(&run, &UnattendedRun::done, &run, [&status, &interruption](int code) {
        status = code;
        interruption.run_over();
        QCoreApplication::exit(code);
    });
    // The time limit counts from here, the start of the setup itself.
    QTimer limit;
    if (parsed.options->time_limit > 0) {
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &run, &UnattendedRun::time_out);
        limit.start(std::chrono::seconds(parsed.options->time_limit));
    }
    // The PC as the run found it, before the result line (not with --keep-profile).
    if (!parsed.options->keep_profile) {
        run.before_result([&run, before = windows_profile_before_run()](const auto& print) {
            restore_windows_wifi(run.chosen_device_ssid(), before, print);
        });
    }
    flow.start();
    QCoreApplication::exec();
    return status;
}

}  // namespace wifi_config
