// The portable counterpart of wifi_scan_trigger_win.cpp: there is no Native Wifi to ask.
#include "windows_net/wifi_scan_trigger.h"

namespace wifi_config {

void trigger_windows_wifi_scan() noexcept {}

}  // namespace wifi_config
