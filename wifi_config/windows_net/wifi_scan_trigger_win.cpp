/*
 * Asks for a Wi-Fi scan through wlanapi.dll, loaded at run time so that the program does not
 * depend on it to start. Each step runs only if the one before it succeeded. What was acquired is
 * given back in reverse order: the list, the client handle, then the library.
 */
#include "windows_net/wifi_scan_trigger.h"

#include "windows_net/native_wifi_win.h"

namespace wifi_config {

namespace {

// A missing export gives null, which the casts keep, so the caller can test the pointer before
// calling it.
template <typename Function>
Function function_of(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

void trigger_windows_wifi_scan() noexcept {
    // From System32 only, so that no wlanapi.dll planted beside the program is loaded.
    HMODULE library = LoadLibraryExW(L"wlanapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr) return;
    const auto open_handle = function_of<native_wifi::OpenHandleFunction>(library, "WlanOpenHandle");
    const auto enum_interfaces = function_of<native_wifi::EnumInterfacesFunction>(library, "WlanEnumInterfaces");
    const auto scan = function_of<native_wifi::ScanFunction>(library, "WlanScan");
    const auto free_memory = function_of<native_wifi::FreeMemoryFunction>(library, "WlanFreeMemory");
    const auto close_handle = function_of<native_wifi::CloseHandleFunction>(library, "WlanCloseHandle");
    // All five are required before the first call, since a handle or list obtained without its
    // release function could not be given back.
    if (open_handle && enum_interfaces && scan && free_memory && close_handle) {
        DWORD negotiated = 0;
        HANDLE client = nullptr;
        if (open_handle(native_wifi::client_version, nullptr, &negotiated, &client) == 0) {
            native_wifi::InterfaceInfoList* list = nullptr;
            if (enum_interfaces(client, nullptr, &list) == 0 && list != nullptr) {
                for (std::uint32_t i = 0; i < list->dwNumberOfItems; ++i) {
                    // Entry i lies i entries behind the first; the declared array has one.
                    const native_wifi::InterfaceInfo* entry = list->InterfaceInfo + i;
                    scan(client, &entry->InterfaceGuid, nullptr, nullptr, nullptr);  // result ignored
                }
                // The list was allocated by the service's own library and must go back through its
                // matching function.
                free_memory(list);
            }
            close_handle(client, nullptr);
        }
    }
    // Comes last because the function pointers above point into this library.
    FreeLibrary(library);
}

}  // namespace wifi_config
