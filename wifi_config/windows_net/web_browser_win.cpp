#include "windows_net/web_browser.h"

// windows.h must come before shellapi.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>

namespace wifi_config {

bool open_in_system_browser(const QUrl& address) {
    const std::wstring target = address.toString(QUrl::FullyEncoded).toStdWString();
    // Above 32: started (ShellExecute's own convention).
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace wifi_config
