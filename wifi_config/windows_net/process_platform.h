#pragma once

#include <QByteArray>
#include <QString>

class QProcess;

namespace wifi_config {

// The two places where starting and reading a command differs on Windows.

// Gives the child no console window (CREATE_NO_WINDOW on Windows; nothing elsewhere).
void prepare_windows_process(QProcess& process);

// Decodes command output with the system code page: the active ANSI code page on Windows,
// UTF-8 elsewhere; invalid bytes become U+FFFD. Line ends are left as they are.
QString decode_system_output(const QByteArray& bytes);

}  // namespace wifi_config
