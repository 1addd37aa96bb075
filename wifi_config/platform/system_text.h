#pragma once

#include <QByteArray>
#include <QString>

namespace wifi_config {

// How the system's own texts are read, which differs on Windows.

// Decodes command output with the console's code page: the OEM code page on Windows, UTF-8
// elsewhere (invalid bytes become U+FFFD). Line ends are left as they are.
QString decode_system_output(const QByteArray& bytes);

// Text that a library took from the system (libcurl's error texts): UTF-8 where it is valid
// UTF-8, else the ANSI code page on Windows; U+FFFD for what cannot be read elsewhere.
QString decode_system_message(const QByteArray& bytes);

// The system's own wording of an operating-system error number.
QString system_error_text(long code);

}  // namespace wifi_config
