#pragma once

#include <QProcessEnvironment>
#include <QString>

class QProcess;

namespace wifi_config {

// Where starting a command differs on Windows.

// Gives the child no console window (CREATE_NO_WINDOW on Windows; nothing elsewhere).
void prepare_windows_process(QProcess& process);

// The program to start for a system command ("netsh", "ping", "cmd"): on Windows its full path
// in the system folder, so that no program of that name beside the tool or in the current
// folder is started instead; elsewhere the name, found on PATH.
QString windows_program(const QString& name);

// The environment a started command gets: the tool's own without the variables that may carry
// its passwords (RKV3MA_..._PASSWORD, in any capitals): no command needs them, and every process
// of the user could read them from the command's environment while it runs.
QProcessEnvironment command_environment();

}  // namespace wifi_config
