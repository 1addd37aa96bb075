#include "windows_net/visible_networks.h"

#include "windows_net/native_wifi_win.h"

#include <algorithm>
#include <cstring>

namespace wifi_config {

namespace {

template <typename Function>
Function function_of(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// The Native Wifi functions the list needs, from a wlanapi.dll of System32 only (none planted
// beside the program), loaded for one reading.
class NativeWifi {
public:
    NativeWifi() : library_(LoadLibraryExW(L"wlanapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        if (library_ == nullptr) return;
        open_handle = function_of<native_wifi::OpenHandleFunction>(library_, "WlanOpenHandle");
        enum_interfaces = function_of<native_wifi::EnumInterfacesFunction>(library_, "WlanEnumInterfaces");
        available_networks = function_of<native_wifi::GetAvailableNetworkListFunction>(library_, "WlanGetAvailableNetworkList");
        bss_list = function_of<native_wifi::GetNetworkBssListFunction>(library_, "WlanGetNetworkBssList");
        free_memory = function_of<native_wifi::FreeMemoryFunction>(library_, "WlanFreeMemory");
        close_handle = function_of<native_wifi::CloseHandleFunction>(library_, "WlanCloseHandle");
    }
    ~NativeWifi() {
        if (library_ != nullptr) FreeLibrary(library_);
    }
    NativeWifi(const NativeWifi&) = delete;
    NativeWifi& operator=(const NativeWifi&) = delete;

    bool loaded() const { return open_handle && enum_interfaces && available_networks && bss_list && free_memory && close_handle; }

    native_wifi::OpenHandleFunction open_handle = nullptr;
    native_wifi::EnumInterfacesFunction enum_interfaces = nullptr;
    native_wifi::GetAvailableNetworkListFunction available_networks = nullptr;
    native_wifi::GetNetworkBssListFunction bss_list = nullptr;
    native_wifi::FreeMemoryFunction free_memory = nullptr;
    native_wifi::CloseHandleFunction close_handle = nullptr;

private:
    HMODULE library_;
};

// What Native Wifi hands out, given back to it when the reading ends, however it ends.
template <typename List>
class Owned {
public:
    explicit Owned(const NativeWifi& wifi) : wifi_(wifi) {}
    ~Owned() {
        if (list != nullptr) wifi_.free_memory(list);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    List* list = nullptr;

private:
    const NativeWifi& wifi_;
};

class Session {
public:
    explicit Session(const NativeWifi& wifi) : wifi_(wifi) {
        DWORD negotiated = 0;
        if (wifi_.open_handle(native_wifi::client_version, nullptr, &negotiated, &client) != ERROR_SUCCESS) client = nullptr;
    }
    ~Session() {
        if (client != nullptr) wifi_.close_handle(client, nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    HANDLE client = nullptr;

private:
    const NativeWifi& wifi_;
};

std::uint32_t ssid_length(const native_wifi::Ssid& ssid) {
    return std::min<std::uint32_t>(ssid.uSSIDLength, sizeof ssid.ucSSID);
}

// The name's bytes as UTF-8, as nearly every access point and Windows itself take them; what is
// not UTF-8 becomes replacement characters.
QString ssid_text(const native_wifi::Ssid& ssid) {
    return QString::fromUtf8(reinterpret_cast<const char*>(ssid.ucSSID), ssid_length(ssid));
}

bool same_ssid(const native_wifi::Ssid& a, const native_wifi::Ssid& b) {
    return ssid_length(a) == ssid_length(b) && std::memcmp(a.ucSSID, b.ucSSID, ssid_length(a)) == 0;
}

// Whether an access point of the name also takes a WPA2 passphrase: a WPA3-capable Windows
// reports a WPA2/WPA3 transition-mode network as SAE, which its beacons' RSN element corrects.
// Everything is bounded by the list's own total size.
bool offers_passphrase(const native_wifi::BssList& list, const native_wifi::Ssid& ssid) {
    const auto* base = reinterpret_cast<const char*>(&list);
    const std::uint64_t total = list.dwTotalSize;
    for (std::uint32_t i = 0; i < list.dwNumberOfItems; ++i) {
        const std::uint64_t entry_at = offsetof(native_wifi::BssList, wlanBssEntries) +
                                       std::uint64_t(i) * sizeof(native_wifi::BssEntry);
        if (entry_at + sizeof(native_wifi::BssEntry) > total) break;
        const native_wifi::BssEntry& entry = list.wlanBssEntries[i];
        if (!same_ssid(entry.dot11Ssid, ssid)) continue;
        const std::uint64_t ies_at = entry_at + entry.ulIeOffset;
        if (ies_at + entry.ulIeSize > total) continue;
        const QByteArrayView ies(base + ies_at, qsizetype(entry.ulIeSize));
        if (security_of_rsn_element(ies) == WifiSecurity::personal) return true;
    }
    return false;
}

// What one adapter sees; nothing when it cannot tell (its radio off, location access refused).
std::optional<QList<SeenNetwork>> networks_of(const NativeWifi& wifi, HANDLE client, const native_wifi::Guid& interface_guid) {
    Owned<native_wifi::AvailableNetworkList> available(wifi);
    if (wifi.available_networks(client, &interface_guid, 0, nullptr, &available.list) != ERROR_SUCCESS || available.list == nullptr)
        return std::nullopt;
    // Asked for once, and only if a network says SAE.
    Owned<native_wifi::BssList> access_points(wifi);
    bool access_points_asked = false;
    QList<SeenNetwork> seen;
    for (std::uint32_t i = 0; i < available.list->dwNumberOfItems; ++i) {
        // Entry i lies i entries behind the first; the declared array has one.
        const native_wifi::AvailableNetwork& network = available.list->Network[i];
        SeenNetwork entry{ssid_text(network.dot11Ssid),
                          security_of_native_wifi(network.bSecurityEnabled != FALSE, network.dot11DefaultAuthAlgorithm,
                                                  network.dot11DefaultCipherAlgorithm),
                          int(std::min<std::uint32_t>(network.wlanSignalQuality, 100))};
        if (network.bSecurityEnabled != FALSE && network.dot11DefaultAuthAlgorithm == native_wifi::auth_algorithm_wpa3_sae) {
            if (!access_points_asked) {
                access_points_asked = true;
                // No name given: every access point the adapter knows, whatever its type.
                if (wifi.bss_list(client, &interface_guid, nullptr, native_wifi::bss_type_any, FALSE, nullptr, &access_points.list) !=
                    ERROR_SUCCESS) {
                    access_points.list = nullptr;
                }
            }
            if (access_points.list != nullptr && offers_passphrase(*access_points.list, network.dot11Ssid))
                entry.security = WifiSecurity::personal;
        }
        seen.append(entry);
    }
    return seen;
}

std::optional<QList<SeenNetwork>> read_visible_networks() {
    const NativeWifi wifi;
    if (!wifi.loaded()) return std::nullopt;
    const Session session(wifi);
    if (session.client == nullptr) return std::nullopt;
    Owned<native_wifi::InterfaceInfoList> interfaces(wifi);
    if (wifi.enum_interfaces(session.client, nullptr, &interfaces.list) != ERROR_SUCCESS || interfaces.list == nullptr)
        return std::nullopt;
    // An adapter that cannot tell leaves the others' view standing; with none that can, the PC
    // cannot tell.
    std::optional<QList<SeenNetwork>> seen;
    for (std::uint32_t i = 0; i < interfaces.list->dwNumberOfItems; ++i) {
        const auto networks = networks_of(wifi, session.client, interfaces.list->InterfaceInfo[i].InterfaceGuid);
        if (!networks) continue;
        if (!seen) seen.emplace();
        seen->append(*networks);
    }
    if (!seen) return std::nullopt;
    return merge_seen_networks(*seen);
}

class NativePcWifi final : public PcWifi {
public:
    std::optional<QList<SeenNetwork>> visible_networks() override {
        try {
            return read_visible_networks();
        } catch (...) {  // out of memory while copying the list
            return std::nullopt;
        }
    }
};

}  // namespace

std::shared_ptr<PcWifi> system_pc_wifi() {
    return std::make_shared<NativePcWifi>();
}

}  // namespace wifi_config
