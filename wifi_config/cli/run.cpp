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

#include "version.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

namespace wifi_config {

int run_unattended(const QStringList& arguments, const QString& program, std::FILE* out, std::FILE* err) {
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
    flow.start();
    QCoreApplication::exec();
    return status;
}

}  // namespace wifi_config
