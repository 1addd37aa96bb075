/*
 * Turns byte texts and error numbers that come from Windows into QString. The decoding itself
 * happens in helpers that return UTF-16 in a std::u16string, which is then copied into the
 * QString.
 */
#include "platform/system_text.h"

#include "platform/console_code_page_win.h"
#include "platform/system_folder_win.h"

#include <windows.h>

namespace wifi_config {

QString decode_system_output(const QByteArray& bytes) {
    // Not QStringDecoder::System: Qt 6.4 drops undecodable bytes there instead of giving U+FFFD.
    const std::u16string text = decode_console_output(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString decode_system_message(const QByteArray& bytes) {
    // UTF-8 must be tried first: the bytes C3 A9 pass and give é, while a lone E9 fails and goes
    // to the ANSI code page.
    if (QByteArrayView(bytes).isValidUtf8()) return QString::fromUtf8(bytes);
    const std::u16string text = decode_code_page(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), CP_ACP);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString system_error_text(long code) {
    const std::u16string text = windows_error_message(static_cast<unsigned long>(code));
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace wifi_config
