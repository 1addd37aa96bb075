// The portable counterpart of process_platform_win.cpp.
#include "windows_net/process_platform.h"

#include <QProcess>

namespace wifi_config {

void prepare_windows_process(QProcess&) {}

QString decode_system_output(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);  // invalid sequences become U+FFFD
}

}  // namespace wifi_config
