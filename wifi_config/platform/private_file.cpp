// The portable counterpart of private_file_win.cpp.
#include "platform/private_file.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace wifi_config {

bool write_private_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    if (file.write(bytes) == bytes.size() && file.flush()) return true;
    file.remove();
    return false;
}

bool owned_by_current_user(const QString& path) {
    return QFileInfo(path).ownerId() == static_cast<uint>(geteuid());
}

}  // namespace wifi_config
