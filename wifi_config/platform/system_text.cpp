// The portable counterpart of system_text_win.cpp.
#include "platform/system_text.h"

#include <cstring>

namespace wifi_config {

QString decode_system_output(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);  // invalid sequences become U+FFFD
}

QString decode_system_message(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

QString system_error_text(long code) {
    return QString::fromLocal8Bit(std::strerror(static_cast<int>(code)));
}

}  // namespace wifi_config
