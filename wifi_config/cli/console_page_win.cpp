#include "cli/console.h"

#include <windows.h>

namespace wifi_config {

Utf8Console::Utf8Console() {
    // 0: no console (output into a file or a pipe), whose bytes are read as written.
    const UINT page = GetConsoleOutputCP();
    if (page != 0 && SetConsoleOutputCP(CP_UTF8)) previous_page_ = page;
}

Utf8Console::~Utf8Console() {
    if (previous_page_ != 0) SetConsoleOutputCP(previous_page_);
}

}  // namespace wifi_config
