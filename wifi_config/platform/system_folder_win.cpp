#include "platform/system_folder_win.h"

#include <windows.h>

namespace wifi_config {

std::wstring system_program_path(std::wstring_view name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    std::wstring path(folder, length);
    if (path.back() != L'\\') path += L'\\';
    path += name;
    path += L".exe";
    return path;
}

std::u16string windows_error_message(unsigned long code) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string message;
    if (length > 0 && text != nullptr) message.assign(reinterpret_cast<const char16_t*>(text), length);
    LocalFree(text);
    while (!message.empty() &&
           (message.back() == u'\n' || message.back() == u'\r' || message.back() == u' ' || message.back() == u'.')) {
        message.pop_back();
    }
    return message;
}

}  // namespace wifi_config
