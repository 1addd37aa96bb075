#pragma once

// The few Native Wifi (wlanapi.dll) types the scan trigger uses, declared from the layouts
// Windows publishes, so that the program needs no import library and no SDK header for it.
// Windows only, and free of Qt so that a cross compiler can check it on any system.

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace wifi_config::native_wifi {

struct Guid {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

struct InterfaceInfo {
    Guid InterfaceGuid;
    wchar_t strInterfaceDescription[256];
    std::uint32_t isState;
};

// Windows returns dwNumberOfItems entries one after another from InterfaceInfo on.
struct InterfaceInfoList {
    std::uint32_t dwNumberOfItems;
    std::uint32_t dwIndex;
    InterfaceInfo InterfaceInfo[1];
};

static_assert(sizeof(Guid) == 16);
static_assert(sizeof(InterfaceInfo) == 532);
static_assert(offsetof(InterfaceInfoList, InterfaceInfo) == 8);

constexpr DWORD client_version = 2;

using OpenHandleFunction = DWORD(WINAPI*)(DWORD client_version, PVOID reserved, PDWORD negotiated_version, PHANDLE client);
using EnumInterfacesFunction = DWORD(WINAPI*)(HANDLE client, PVOID reserved, InterfaceInfoList** list);
using ScanFunction = DWORD(WINAPI*)(HANDLE client, const Guid* interface_guid, const void* ssid, const void* ie_data, PVOID reserved);
using FreeMemoryFunction = VOID(WINAPI*)(PVOID memory);
using CloseHandleFunction = DWORD(WINAPI*)(HANDLE client, PVOID reserved);

}  // namespace wifi_config::native_wifi
