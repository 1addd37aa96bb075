// The portable counterpart of process_platform_win.cpp.
#include "windows_net/process_platform.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

#include <cstring>

namespace wifi_config {

void prepare_windows_process(QProcess&) {}

QString decode_system_output(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);  // invalid sequences become U+FFFD
}

QString windows_program(const QString& name) {
    return name;
}

QString decode_system_message(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

QString system_error_text(long code) {
    return QString::fromLocal8Bit(std::strerror(static_cast<int>(code)));
}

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
