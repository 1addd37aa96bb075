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
//
// While it runs it holds the lock named lock_name in the temporary folder: a second run on the
// same PC (which would fight the first over the Wi-Fi and the device) is refused at once, status
// 4. The demo names one lock per simulated PC.
inline constexpr auto default_run_lock = "rkv3ma-wifi-config-cli";
int run_unattended(const QStringList& arguments, const QString& program, std::FILE* out = stdout, std::FILE* err = stderr,
                   const QString& lock_name = QLatin1String(default_run_lock));

}  // namespace wifi_config
