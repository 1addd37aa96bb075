#pragma once

// Windows only, and free of Qt so that a cross compiler can check it on any system.

#include <string>
#include <string_view>

namespace wifi_config {

// Bytes in the active ANSI code page (CP_ACP) as UTF-16; invalid sequences become U+FFFD.
std::u16string decode_ansi_code_page(std::string_view bytes);

}  // namespace wifi_config
