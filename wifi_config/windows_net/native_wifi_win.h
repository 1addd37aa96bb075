#pragma once

// The few Native Wifi (wlanapi.dll) types the scan trigger and the list of visible networks use, declared from the layouts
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

// DOT11_SSID: the name's bytes, in no stated encoding.
struct Ssid {
    std::uint32_t uSSIDLength;
    std::uint8_t ucSSID[32];
};

// WLAN_AVAILABLE_NETWORK: one network as a profile or as broadcast (Windows may list one name
// several times).
struct AvailableNetwork {
    wchar_t strProfileName[256];
    Ssid dot11Ssid;
    std::uint32_t dot11BssType;
    std::uint32_t uNumberOfBssids;
    BOOL bNetworkConnectable;
    std::uint32_t wlanNotConnectableReason;
    std::uint32_t uNumberOfPhyTypes;
    std::uint32_t dot11PhyTypes[8];
    BOOL bMorePhyTypes;
    std::uint32_t wlanSignalQuality;  // 0 to 100
    BOOL bSecurityEnabled;
    std::uint32_t dot11DefaultAuthAlgorithm;
    std::uint32_t dot11DefaultCipherAlgorithm;
    std::uint32_t dwFlags;
    std::uint32_t dwReserved;
};

// dwNumberOfItems entries one after another from Network on.
struct AvailableNetworkList {
    std::uint32_t dwNumberOfItems;
    std::uint32_t dwIndex;
    AvailableNetwork Network[1];
};

// WLAN_RATE_SET
struct RateSet {
    std::uint32_t uRateSetLength;
    std::uint16_t usRateSet[126];
};

// WLAN_BSS_ENTRY: one access point. Its information elements (as in its last beacon or probe
// response) lie ulIeSize bytes long at ulIeOffset from the start of this entry.
struct BssEntry {
    Ssid dot11Ssid;
    std::uint32_t uPhyId;
    std::uint8_t dot11Bssid[6];
    std::uint32_t dot11BssType;
    std::uint32_t dot11BssPhyType;
    std::int32_t lRssi;
    std::uint32_t uLinkQuality;
    BOOLEAN bInRegDomain;
    std::uint16_t usBeaconPeriod;
    std::uint64_t ullTimestamp;
    std::uint64_t ullHostTimestamp;
    std::uint16_t usCapabilityInformation;
    std::uint32_t ulChCenterFrequency;
    RateSet wlanRateSet;
    std::uint32_t ulIeOffset;
    std::uint32_t ulIeSize;
};

// dwTotalSize bytes in all, the entries and their elements; dwNumberOfItems entries from
// wlanBssEntries on.
struct BssList {
    std::uint32_t dwTotalSize;
    std::uint32_t dwNumberOfItems;
    BssEntry wlanBssEntries[1];
};

static_assert(sizeof(Ssid) == 36);
static_assert(offsetof(AvailableNetwork, dot11Ssid) == 512);
static_assert(offsetof(AvailableNetwork, wlanSignalQuality) == 604);
static_assert(offsetof(AvailableNetwork, bSecurityEnabled) == 608);
static_assert(offsetof(AvailableNetwork, dot11DefaultAuthAlgorithm) == 612);
static_assert(offsetof(AvailableNetwork, dot11DefaultCipherAlgorithm) == 616);
static_assert(sizeof(AvailableNetwork) == 628);
static_assert(offsetof(AvailableNetworkList, Network) == 8);
static_assert(sizeof(RateSet) == 256);
static_assert(offsetof(BssEntry, dot11Bssid) == 40);
static_assert(offsetof(BssEntry, dot11BssType) == 48);
static_assert(offsetof(BssEntry, bInRegDomain) == 64);
static_assert(offsetof(BssEntry, usBeaconPeriod) == 66);
static_assert(offsetof(BssEntry, ullTimestamp) == 72);
static_assert(offsetof(BssEntry, usCapabilityInformation) == 88);
static_assert(offsetof(BssEntry, ulChCenterFrequency) == 92);
static_assert(offsetof(BssEntry, wlanRateSet) == 96);
static_assert(offsetof(BssEntry, ulIeOffset) == 352);
static_assert(offsetof(BssEntry, ulIeSize) == 356);
static_assert(sizeof(BssEntry) == 360);
static_assert(offsetof(BssList, wlanBssEntries) == 8);

constexpr std::uint32_t bss_type_any = 3;             // DOT11_BSS_TYPE dot11_BSS_type_any
constexpr std::uint32_t auth_algorithm_wpa3_sae = 9;  // DOT11_AUTH_ALGO_WPA3_SAE

constexpr DWORD client_version = 2;

using OpenHandleFunction = DWORD(WINAPI*)(DWORD client_version, PVOID reserved, PDWORD negotiated_version, PHANDLE client);
using EnumInterfacesFunction = DWORD(WINAPI*)(HANDLE client, PVOID reserved, InterfaceInfoList** list);
using ScanFunction = DWORD(WINAPI*)(HANDLE client, const Guid* interface_guid, const void* ssid, const void* ie_data, PVOID reserved);
using GetAvailableNetworkListFunction = DWORD(WINAPI*)(HANDLE client, const Guid* interface_guid, DWORD flags, PVOID reserved,
                                                       AvailableNetworkList** list);
using GetNetworkBssListFunction = DWORD(WINAPI*)(HANDLE client, const Guid* interface_guid, const Ssid* ssid, std::uint32_t bss_type,
                                                 BOOL security_enabled, PVOID reserved, BssList** list);
using FreeMemoryFunction = VOID(WINAPI*)(PVOID memory);
using CloseHandleFunction = DWORD(WINAPI*)(HANDLE client, PVOID reserved);

}  // namespace wifi_config::native_wifi
