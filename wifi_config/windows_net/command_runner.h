#pragma once

#include <QString>
#include <QStringList>

namespace wifi_config {

// What a finished command gave back. Both texts are decoded from the system code page with
// every line end turned into LF; never absent, empty when the command wrote nothing.
struct CommandResult {
    int returncode = 0;
    QString std_out;
    QString std_err;
};

// Runs args[0] with the other elements as its arguments (no shell, no console window) and
// waits for it. A non-zero exit status is no failure here. A command still running after
// timeout_seconds is killed and gives a CommandTimeout, within 5 s even if not even the kill ends
// it; one that cannot be started gives an OperationFailure with the system's reason. When the
// calling thread is asked to stop, the command is killed at once and the call ends with
// Cancelled. The command has ended when its process has: what it left running does not count.
CommandResult run_command(const QStringList& args, int timeout_seconds = 20);

// The command as a person reads it in a message.
QString command_text(const QStringList& args);

// What a failed command said: its error output if that holds any character, else its
// standard output; trimmed.
QString failure_detail(const CommandResult& result);

// Turns CR LF and lone CR into LF.
QString normalize_line_ends(QString text);

}  // namespace wifi_config
