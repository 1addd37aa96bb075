// Run under Wine: triggers a Wi-Fi scan through whatever wlanapi.dll the trigger loads.
#include "windows_net/wifi_scan_trigger.h"

int main() {
    wifi_config::trigger_windows_wifi_scan();
    return 0;
}
