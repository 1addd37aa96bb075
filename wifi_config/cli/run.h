#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

namespace wifi_config {

// The whole command without a window, in the running QCoreApplication: parses the arguments,
// refuses to start when the network's password is not stored, runs the setup and returns the
// exit status (UnattendedExit). Status lines and the rest go to out with the time, usage and
// refusals to err. Ctrl-C, Ctrl-Break, a closed console, SIGINT or SIGTERM stop the setup as a
// closed window does; the last line then says where it stood, and the status is 130.
int run_unattended(const QStringList& arguments, const QString& program, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace wifi_config
