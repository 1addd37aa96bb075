#pragma once

#include <QByteArray>
#include <QString>

namespace wifi_config {

// Creates a new file (never an existing one) that only the current user may read or write,
// and writes bytes to it: on Windows with an explicit owner-only security descriptor, elsewhere
// with mode 0600 from the start. False when that fails; nothing is left behind then.
bool write_private_file(const QString& path, const QByteArray& bytes);

// Whether the file belongs to the current user.
bool owned_by_current_user(const QString& path);

}  // namespace wifi_config
