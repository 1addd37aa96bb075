#include "windows_net/command_runner.h"

#include "clock.h"
#include "failures.h"
#include "platform/process_start.h"
#include "platform/system_text.h"
#include "text.h"

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <memory>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::windows_net)
};

// Kills the command and waits a little for its end. A command that not even a kill ends (a
// process stuck in the system) is left to it: its QProcess is never destroyed, because its
// destructor would wait another 30 s for the same end.
void kill_and_reap(std::unique_ptr<QProcess>& process) {
    process->kill();
    if (!process->waitForFinished(5000) && process->state() != QProcess::NotRunning) (void)process.release();
}

}  // namespace

QString command_text(const QStringList& args) {
    return args.join(u' ');
}

QString normalize_line_ends(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString failure_detail(const CommandResult& result) {
    return trim_whitespace(result.std_err.isEmpty() ? result.std_out : result.std_err);
}

CommandResult run_command(const QStringList& args, int timeout_seconds) {
    // Also between two short commands, each of which ends within its first wait slice.
    throw_if_interrupted();
    auto process = std::make_unique<QProcess>();
    prepare_windows_process(*process);
    process->setProcessEnvironment(command_environment());
    process->setProgram(windows_program(args.value(0)));
    process->setArguments(args.mid(1));
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(QIODevice::ReadOnly);
    if (!process->waitForStarted(-1)) {
        throw OperationFailure(
            Texts::tr("The command \"%1\" could not be started: %2").arg(command_text(args), process->errorString()));
    }

    // A real process runs in real time, so its time-out is measured on the steady clock
    // rather than on the clock seam, whose virtual form only moves on pauses. The command's end
    // is its process's end: a child it left behind that still holds its output (its pipes stay
    // open) does not keep the wait, nor does any read here wait for the output's end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    const int slice = static_cast<int>(wait_slice().count());
    while (process->state() != QProcess::NotRunning && !process->waitForFinished(slice)) {
        if (process->state() == QProcess::NotRunning) break;
        if (interruption_requested()) {
            kill_and_reap(process);
            throw Cancelled();
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill_and_reap(process);
            throw CommandTimeout(Texts::tr("The command \"%1\" did not finish within %2 and was stopped.")
                                     .arg(command_text(args), seconds_text(timeout_seconds)));
        }
    }

    CommandResult result;
    // An exit code means nothing after a crash; report one that no caller takes for success.
    result.returncode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    result.std_out = normalize_line_ends(decode_system_output(process->readAllStandardOutput()));
    result.std_err = normalize_line_ends(decode_system_output(process->readAllStandardError()));
    return result;
}

}  // namespace wifi_config
