#include "windows_net/web_browser.h"

namespace wifi_config {

// Only the Windows program has a command line that opens a browser.
bool open_in_system_browser(const QUrl&) {
    return false;
}

}  // namespace wifi_config
