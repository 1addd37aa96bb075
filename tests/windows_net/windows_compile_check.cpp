// Built with a Windows cross compiler, never run: proves that the Qt-free Windows-only code
// compiles and links, and that the Native Wifi layouts declared by hand match the SDK's.
#include "windows_credential_win.h"
#include "windows_net/console_code_page_win.h"
#include "windows_net/system_folder_win.h"
#include "windows_net/native_wifi_win.h"
#include "windows_net/wifi_scan_trigger.h"

#include <wlanapi.h>

#include <cstddef>

namespace nw = wifi_config::native_wifi;

static_assert(sizeof(nw::Guid) == sizeof(GUID));
static_assert(sizeof(nw::InterfaceInfo) == sizeof(WLAN_INTERFACE_INFO));
static_assert(offsetof(nw::InterfaceInfo, strInterfaceDescription) == offsetof(WLAN_INTERFACE_INFO, strInterfaceDescription));
static_assert(offsetof(nw::InterfaceInfo, isState) == offsetof(WLAN_INTERFACE_INFO, isState));
static_assert(offsetof(nw::InterfaceInfoList, dwNumberOfItems) == offsetof(WLAN_INTERFACE_INFO_LIST, dwNumberOfItems));
static_assert(offsetof(nw::InterfaceInfoList, InterfaceInfo) == offsetof(WLAN_INTERFACE_INFO_LIST, InterfaceInfo));

int main() {
    wifi_config::trigger_windows_wifi_scan();
    return static_cast<int>(wifi_config::decode_console_output("x").size() + wifi_config::system_program_path(L"netsh").size() +
                            wifi_config::read_generic_credential(L"x").secret.size());
}
