#include "windows_net/web_browser.h"

#include <shellapi.h>
#include <windows.h>

#include <string>

namespace wifi_config {

bool open_in_system_browser(const QUrl& address) {
    const std::wstring target = address.toString(QUrl::FullyEncoded).toStdWString();
    // Above 32: started (ShellExecute's own convention).
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace wifi_config
