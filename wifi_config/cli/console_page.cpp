// The portable counterpart of console_page_win.cpp: a terminal takes the bytes as they are.
#include "cli/console.h"

namespace wifi_config {

Utf8Console::Utf8Console() = default;

Utf8Console::~Utf8Console() = default;

}  // namespace wifi_config
