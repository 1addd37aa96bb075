#include "platform/private_file.h"

#include "platform/owner_only_file_win.h"

#include <QDir>

namespace wifi_config {

bool write_private_file(const QString& path, const QByteArray& bytes) {
    return write_owner_only_file(QDir::toNativeSeparators(path).toStdWString(),
                                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool owned_by_current_user(const QString& path) {
    return wifi_config::owned_by_current_user(QDir::toNativeSeparators(path).toStdWString());
}

}  // namespace wifi_config
