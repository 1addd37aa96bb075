#pragma once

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

}  // namespace wifi_config
