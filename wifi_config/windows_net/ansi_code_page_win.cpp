#include "windows_net/ansi_code_page_win.h"

#include <windows.h>

#include <climits>

namespace wifi_config {

std::u16string decode_ansi_code_page(std::string_view bytes) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int length = static_cast<int>(bytes.size());
    // Without MB_ERR_INVALID_CHARS, Windows replaces invalid sequences with U+FFFD.
    const int needed = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    if (needed <= 0) return {};
    std::u16string text(static_cast<std::size_t>(needed), u'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()), needed);
    return text;
}

}  // namespace wifi_config
