#pragma once

// Windows only, and free of Qt so that a cross compiler can check it on any system.

#include <string>
#include <string_view>

namespace wifi_config {

// The full path of a program in the system folder ("C:\Windows\system32\netsh.exe" for
// "netsh"), or empty text when Windows does not name the folder. Windows' own search for a
// bare program name looks beside the program and in the current folder first.
std::wstring system_program_path(std::wstring_view name);

// A Windows error code's message, as Windows words it in the user's language.
std::u16string windows_error_message(unsigned long code);

}  // namespace wifi_config
