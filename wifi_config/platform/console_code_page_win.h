#pragma once

// Windows only, and free of Qt so that a cross compiler can check it on any system.

#include <string>
#include <string_view>

namespace wifi_config {

// Output of a console program (netsh, ping) as UTF-16. Writing to a pipe, console programs use
// the console code page, which is the OEM code page (437 or 850 in Western Europe, 866 in
// Russian, 852 in Central Europe; in Chinese, Japanese and Korean the same as the ANSI page),
// so that is the page read here.
std::u16string decode_console_output(std::string_view bytes);

// Bytes in the given code page (CP_ACP for the ANSI page) as UTF-16, by the same rules.
std::u16string decode_code_page(std::string_view bytes, unsigned code_page);

}  // namespace wifi_config
