#include "platform/console_code_page_win.h"

#include <windows.h>

#include <climits>

namespace wifi_config {

std::u16string decode_console_output(std::string_view bytes) {
    return decode_code_page(bytes, CP_OEMCP);
}

std::u16string decode_code_page(std::string_view bytes, unsigned code_page) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int length = static_cast<int>(bytes.size());
    // Without MB_ERR_INVALID_CHARS nothing is dropped: a single-byte page maps every byte to a
    // character, and a double-byte page (932, 936, 949, 950) gives its default character for
    // a sequence it cannot map.
    const int needed = MultiByteToWideChar(code_page, 0, bytes.data(), length, nullptr, 0);
    if (needed <= 0) return {};
    std::u16string text(static_cast<std::size_t>(needed), u'\0');
    MultiByteToWideChar(code_page, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()), needed);
    return text;
}

}  // namespace wifi_config
