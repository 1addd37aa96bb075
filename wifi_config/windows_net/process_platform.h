#pragma once

#include <QByteArray>
#include <QString>

class QProcess;

namespace wifi_config {

// Where starting and reading a command, and reading the system's own texts, differ on Windows.

// Gives the child no console window (CREATE_NO_WINDOW on Windows; nothing elsewhere).
void prepare_windows_process(QProcess& process);

// Decodes command output with the console's code page: the OEM code page on Windows, UTF-8
// elsewhere (invalid bytes become U+FFFD). Line ends are left as they are.
QString decode_system_output(const QByteArray& bytes);

// The program to start for a system command ("netsh", "ping", "cmd"): on Windows its full path
// in the system folder, so that no program of that name beside the tool or in the current
// folder is started instead; elsewhere the name, found on PATH.
QString windows_program(const QString& name);

// Text that a library took from the system (libcurl's error texts): UTF-8 where it is valid
// UTF-8, else the ANSI code page on Windows; U+FFFD for what cannot be read elsewhere.
QString decode_system_message(const QByteArray& bytes);

// The system's own wording of an operating-system error number.
QString system_error_text(long code);

// Creates a new file (never an existing one) that only the current user may read or write,
// and writes bytes to it: on Windows with an explicit owner-only security descriptor, elsewhere
// with mode 0600 from the start. False when that fails; nothing is left behind then.
bool write_private_file(const QString& path, const QByteArray& bytes);

// Whether the file belongs to the current user.
bool owned_by_current_user(const QString& path);

}  // namespace wifi_config
