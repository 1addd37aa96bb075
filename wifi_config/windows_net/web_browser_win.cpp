#include "windows_net/web_browser.h"

// windows.h must come before objbase.h and shellapi.h.
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
// clang-format on

#include <string>

namespace wifi_config {

bool open_in_system_browser(const QUrl& address) {
    const std::wstring target = address.toString(QUrl::FullyEncoded).toStdWString();
    // The browser's association may be carried out through COM, which ShellExecute asks its
    // caller to have set up on the calling thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // Above 32: started (ShellExecute's own convention).
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (SUCCEEDED(com)) CoUninitialize();
    return result > 32;
}

}  // namespace wifi_config
