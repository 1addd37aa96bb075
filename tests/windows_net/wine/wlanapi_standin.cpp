// A stand-in for wlanapi.dll, built as a DLL for Wine: scripts the interfaces that the scan
// trigger sees and the networks that the list of visible networks reads, and records every call
// in the file named by RKV3MA_WLANAPI_LOG.
//   RKV3MA_WLANAPI_MODE: three (default), none, enum-fails, open-fails: the interfaces;
//     networks: three interfaces, the first of which sees scripted_networks below, the second
//     one of them again; list-refused: every network list refused (as Windows refuses it without
//     location access); bss-fails: the access points' list fails.
//   RKV3MA_SIM_URL (http://127.0.0.1:PORT): the first interface sees what the simulator's
//     /sim/air says is on the air (the interfaces as the mode says); without an answer every
//     interface's list fails.
// The variables are read at every call, from the process's environment (a test sets them in
// process).
// Built with -DPLANTED it only records "planted": the copy placed beside a program, which must
// never be loaded.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string environment(const char* name) {
    char value[1024];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

void record(const std::string& line) {
    const std::string path = environment("RKV3MA_WLANAPI_LOG");
    if (path.empty()) return;
    if (FILE* log = std::fopen(path.c_str(), "a")) {
        std::fprintf(log, "%s\n", line.c_str());
        std::fclose(log);
    }
}

std::string mode() {
    const std::string value = environment("RKV3MA_WLANAPI_MODE");
    return value.empty() ? "three" : value;
}

struct InterfaceInfo {
    GUID guid;
    WCHAR description[256];
    DWORD state;
};

struct InterfaceList {
    DWORD count;
    DWORD index;
    InterfaceInfo entries[1];
};

struct Ssid {
    ULONG length;
    UCHAR bytes[32];
};

// Laid out as Windows' WLAN_AVAILABLE_NETWORK, WLAN_BSS_ENTRY and their lists.
struct AvailableNetwork {
    WCHAR profile[256];
    Ssid ssid;
    DWORD bss_type;
    ULONG bssids;
    BOOL connectable;
    DWORD not_connectable_reason;
    ULONG phy_types;
    DWORD phy_type[8];
    BOOL more_phy_types;
    ULONG signal_quality;
    BOOL security_enabled;
    DWORD auth_algorithm;
    DWORD cipher_algorithm;
    DWORD flags;
    DWORD reserved;
};

struct AvailableNetworkList {
    DWORD count;
    DWORD index;
    AvailableNetwork entries[1];
};

struct BssEntry {
    Ssid ssid;
    ULONG phy_id;
    UCHAR bssid[6];
    DWORD bss_type;
    DWORD phy_type;
    LONG rssi;
    ULONG link_quality;
    BOOLEAN in_reg_domain;
    USHORT beacon_period;
    ULONGLONG timestamp;
    ULONGLONG host_timestamp;
    USHORT capabilities;
    ULONG center_frequency;
    ULONG rate_count;
    USHORT rates[126];
    ULONG ie_offset;  // from the start of this entry
    ULONG ie_size;
};

struct BssList {
    DWORD total_size;
    DWORD count;
    BssEntry entries[1];
};

static_assert(sizeof(AvailableNetwork) == 628);
static_assert(sizeof(BssEntry) == 360);
static_assert(offsetof(BssEntry, ie_offset) == 352);

// One network on the air, as the simulator names its security.
struct AirNetwork {
    std::string ssid;  // UTF-8 bytes (or not: an access point may send any bytes)
    std::string security;
    int signal;
    bool profile = false;  // listed once more with a profile name, as Windows does for a known one
};

const std::vector<AirNetwork>& scripted_networks() {
    static const std::vector<AirNetwork> networks{
        {"HomeNet", "wpa2-personal", 84, true},
        {"Caf\xc3\xa9 \xe5\xb0\x8f\xe7\xb1\xb3", "open", 61},  // "Café 小米"
        {"Both-Generations", "wpa2-wpa3", 70},
        {"Only-WPA3", "wpa3-sae", 48},
        {"Office", "wpa2-enterprise", 40},
        {"Old\xff\xfeWep", "wep", 30},  // not UTF-8
        {"", "wpa2-personal", 22},
        {"", "open", 15},
    };
    return networks;
}

// ---- the simulator's /sim/air: a JSON array of {"ssid", "security", "signal"} objects

class JsonReader {
public:
    explicit JsonReader(const std::string& text) : text_(text) {}

    bool networks(std::vector<AirNetwork>& out) {
        if (!expect('[')) return false;
        if (peek(']')) return expect(']');
        do {
            AirNetwork network{"", "", 0};
            if (!object(network)) return false;
            out.push_back(network);
        } while (consume(','));
        return expect(']');
    }

private:
    bool object(AirNetwork& network) {
        if (!expect('{')) return false;
        if (peek('}')) return expect('}');
        do {
            std::string key;
            if (!string(key) || !expect(':')) return false;
            if (peek('"')) {
                std::string value;
                if (!string(value)) return false;
                if (key == "ssid") network.ssid = value;
                if (key == "security") network.security = value;
            } else {
                std::string value;
                if (!bare(value)) return false;
                if (key == "signal") network.signal = std::atoi(value.c_str());
            }
        } while (consume(','));
        return expect('}');
    }

    // A number, true, false or null.
    bool bare(std::string& value) {
        skip_space();
        while (at_ < text_.size() && std::strchr("0123456789+-.eEtruefalsn", text_[at_]) != nullptr) value += text_[at_++];
        return !value.empty();
    }

    bool string(std::string& value) {
        if (!expect('"')) return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (c != '\\') {
                value += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char escaped = text_[at_++];
            switch (escaped) {
            case '"': value += '"'; break;
            case '\\': value += '\\'; break;
            case '/': value += '/'; break;
            case 'b': value += '\b'; break;
            case 'f': value += '\f'; break;
            case 'n': value += '\n'; break;
            case 'r': value += '\r'; break;
            case 't': value += '\t'; break;
            case 'u': {
                unsigned code = 0;
                if (!hex4(code)) return false;
                if (code >= 0xD800 && code < 0xDC00) {  // a surrogate pair
                    unsigned low = 0;
                    if (at_ + 1 >= text_.size() || text_[at_] != '\\' || text_[at_ + 1] != 'u') return false;
                    at_ += 2;
                    if (!hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                append_utf8(value, code);
                break;
            }
            default: return false;
            }
        }
        return false;
    }

    bool hex4(unsigned& code) {
        if (at_ + 4 > text_.size()) return false;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            code <<= 4;
            if (c >= '0' && c <= '9') code |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') code |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code |= unsigned(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    static void append_utf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | code >> 6);
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | code >> 12);
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | code >> 18);
            out += char(0x80 | (code >> 12 & 0x3F));
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    void skip_space() {
        while (at_ < text_.size() && std::strchr(" \t\r\n", text_[at_]) != nullptr) ++at_;
    }
    bool peek(char c) {
        skip_space();
        return at_ < text_.size() && text_[at_] == c;
    }
    bool consume(char c) {
        if (!peek(c)) return false;
        ++at_;
        return true;
    }
    bool expect(char c) { return consume(c); }

    const std::string& text_;
    std::size_t at_ = 0;
};

// GET /sim/air over HTTP/1.0, read to the close. False when the simulator does not answer 200
// with a list.
bool simulated_air(const std::string& url, std::vector<AirNetwork>& networks) {
    const std::string prefix = "http://127.0.0.1:";
    if (url.compare(0, prefix.size(), prefix) != 0) return false;
    const int port = std::atoi(url.c_str() + prefix.size());
    if (port <= 0 || port > 65535) return false;
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
    std::string reply;
    const SOCKET connection = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (connection != INVALID_SOCKET) {
        const DWORD timeout_ms = 3000;
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout_ms), sizeof timeout_ms);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<u_short>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            const std::string request = "GET /sim/air HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
            if (send(connection, request.data(), int(request.size()), 0) == int(request.size())) {
                char buffer[4096];
                int got = 0;
                while ((got = recv(connection, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, std::size_t(got));
            }
        }
        closesocket(connection);
    }
    WSACleanup();
    const std::size_t head_end = reply.find("\r\n\r\n");
    const std::size_t status_end = reply.find("\r\n");
    if (head_end == std::string::npos || reply.substr(0, status_end).find(" 200") == std::string::npos) return false;
    return JsonReader(reply.substr(head_end + 4)).networks(networks);
}

// What the interface sees: false when its network list is to fail.
bool air_of(DWORD interface_number, std::vector<AirNetwork>& networks) {
    const std::string simulator = environment("RKV3MA_SIM_URL");
    if (!simulator.empty()) {
        // Every interface fails with the simulator, as with a Windows that cannot tell.
        if (!simulated_air(simulator, networks)) return false;
        if (interface_number != 0) networks.clear();
        return true;
    }
    if (mode() == "list-refused") return false;
    if (mode() == "networks" || mode() == "bss-fails") {
        if (interface_number == 0) networks = scripted_networks();
        if (interface_number == 1) networks = {{"Only-WPA3", "wpa3-sae", 77}};
    }
    return true;
}

// Native Wifi's numbers for each way of securing a network, and the RSN element's key
// management suites of its access point.
struct Security {
    BOOL enabled;
    DWORD auth;
    DWORD cipher;
    std::vector<UCHAR> key_management;  // 00-0F-AC suite types; empty: no RSN element
};

Security security_of(const std::string& name) {
    if (name == "wpa2-personal") return {TRUE, 7, 4, {2}};    // RSNA_PSK, CCMP
    if (name == "wpa2-wpa3") return {TRUE, 9, 4, {2, 8}};     // listed as WPA3_SAE; PSK and SAE offered
    if (name == "wpa3-sae") return {TRUE, 9, 4, {8}};         // WPA3_SAE
    if (name == "wpa2-enterprise") return {TRUE, 6, 4, {1}};  // RSNA, 802.1X
    if (name == "open") return {FALSE, 1, 0, {}};
    if (name == "wep") return {TRUE, 1, 0x101, {}};  // open system with WEP
    return {TRUE, 0x80000000, 0x80000000, {}};       // a vendor's own
}

void set_ssid(Ssid& ssid, const std::string& bytes) {
    ssid.length = ULONG(bytes.size() < 32 ? bytes.size() : 32);
    std::memcpy(ssid.bytes, bytes.data(), ssid.length);
}

// The information elements of an access point's beacon: its name, rates and RSN element.
std::string elements_of(const AirNetwork& network) {
    std::string ies;
    ies += char(0);
    ies += char(network.ssid.size() < 32 ? network.ssid.size() : 32);
    ies += network.ssid.substr(0, 32);
    ies += std::string("\x01\x04\x82\x84\x8b\x96", 6);
    const Security security = security_of(network.security);
    if (!security.key_management.empty()) {
        std::string rsn("\x01\x00"
                        "\x00\x0f\xac\x04"
                        "\x01\x00\x00\x0f\xac\x04",
                        12);
        rsn += char(security.key_management.size());
        rsn += char(0);
        for (const UCHAR type : security.key_management) {
            rsn += std::string("\x00\x0f\xac", 3);
            rsn += char(type);
        }
        rsn += std::string("\x00\x00", 2);  // capabilities
        ies += char(48);
        ies += char(rsn.size());
        ies += rsn;
    }
    return ies;
}

// What is handed out and not yet freed.
std::vector<void*> handed_out;

void* hand_out(SIZE_T size) {
    void* memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    handed_out.push_back(memory);
    return memory;
}

int interface_number(const GUID* guid) {
    return guid != nullptr && guid->Data1 >= 0x100 && guid->Data1 < 0x103 ? int(guid->Data1 - 0x100) : -1;
}

const HANDLE client = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x5A5A));

std::string call(const char* name, HANDLE handle, const GUID* guid) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %lx%s", name, guid != nullptr ? static_cast<unsigned long>(guid->Data1) : 0ul,
                  handle == client ? "" : " with a wrong handle");
    return line;
}

}  // namespace

extern "C" {

__declspec(dllexport) DWORD WINAPI WlanOpenHandle(DWORD, void*, DWORD* negotiated, HANDLE* handle) {
#ifdef PLANTED
    record("planted");
    return ERROR_ACCESS_DENIED;
#endif
    record("open");
    if (mode() == "open-fails") return ERROR_SERVICE_NOT_ACTIVE;
    *negotiated = 2;
    *handle = client;
    return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI WlanEnumInterfaces(HANDLE handle, void*, InterfaceList** list) {
    record(handle == client ? "enum" : "enum with a wrong handle");
    if (mode() == "enum-fails") return ERROR_NOT_ENOUGH_MEMORY;
    const DWORD count = mode() == "none" ? 0 : 3;
    const SIZE_T size = sizeof(InterfaceList) + sizeof(InterfaceInfo) * (count > 0 ? count - 1 : 0);
    auto* result = static_cast<InterfaceList*>(hand_out(size));
    result->count = count;
    for (DWORD i = 0; i < count; ++i) result->entries[i].guid.Data1 = 0x100 + i;
    *list = result;
    return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI WlanScan(HANDLE handle, const GUID* guid, const void*, const void*, void*) {
    record(call("scan", handle, guid));
    return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI
    WlanGetAvailableNetworkList(HANDLE handle, const GUID* guid, DWORD flags, void*, AvailableNetworkList** list) {
    record(call("networks", handle, guid) + (flags == 0 ? "" : " with flags"));
    const int number = interface_number(guid);
    std::vector<AirNetwork> air;
    if (handle != client || number < 0 || list == nullptr) return ERROR_INVALID_PARAMETER;
    if (!air_of(DWORD(number), air)) return mode() == "list-refused" ? ERROR_ACCESS_DENIED : ERROR_GEN_FAILURE;
    std::vector<std::pair<AirNetwork, bool>> entries;  // a known network twice: with its profile, then as broadcast
    for (const AirNetwork& network : air) {
        if (network.profile) entries.push_back({network, true});
        entries.push_back({network, false});
    }
    const SIZE_T size = sizeof(AvailableNetworkList) + sizeof(AvailableNetwork) * (entries.empty() ? 0 : entries.size() - 1);
    auto* result = static_cast<AvailableNetworkList*>(hand_out(size));
    result->count = DWORD(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AirNetwork& network = entries[i].first;
        AvailableNetwork& entry = result->entries[i];
        if (entries[i].second) {
            // The profile's entry, here at a lower quality, so that a reader that keeps the
            // first entry of a name rather than the best shows.
            MultiByteToWideChar(CP_UTF8, 0, network.ssid.c_str(), -1, entry.profile, 255);
        }
        set_ssid(entry.ssid, network.ssid);
        entry.bss_type = 1;  // infrastructure
        entry.bssids = 1;
        entry.connectable = TRUE;
        entry.phy_types = 1;
        entry.phy_type[0] = 7;  // HT
        const int quality = network.signal < 0 ? 0 : network.signal > 100 ? 100 : network.signal;
        entry.signal_quality = ULONG(entries[i].second ? quality / 2 : quality);
        const Security security = security_of(network.security);
        entry.security_enabled = security.enabled;
        entry.auth_algorithm = security.auth;
        entry.cipher_algorithm = security.cipher;
        entry.flags = entries[i].second ? 0x2 : 0;  // WLAN_AVAILABLE_NETWORK_HAS_PROFILE
    }
    *list = result;
    return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI
    WlanGetNetworkBssList(HANDLE handle, const GUID* guid, const Ssid* ssid, DWORD bss_type, BOOL, void*, BssList** list) {
    record(call("bss", handle, guid) + (ssid == nullptr ? "" : " of one name"));
    const int number = interface_number(guid);
    std::vector<AirNetwork> air;
    if (handle != client || number < 0 || list == nullptr) return ERROR_INVALID_PARAMETER;
    // Windows refuses a name with dot11_BSS_type_any.
    if (ssid != nullptr && bss_type == 3) return ERROR_INVALID_PARAMETER;
    if (mode() == "bss-fails") return ERROR_NOT_SUPPORTED;
    if (!air_of(DWORD(number), air)) return ERROR_GEN_FAILURE;
    std::vector<AirNetwork> chosen;
    for (const AirNetwork& network : air) {
        if (ssid == nullptr ||
            (network.ssid.size() == ssid->length && std::memcmp(network.ssid.data(), ssid->bytes, ssid->length) == 0))
            chosen.push_back(network);
    }
    // The entries first, then each one's elements, at offsets counted from its entry.
    std::vector<std::string> elements;
    SIZE_T size = offsetof(BssList, entries) + sizeof(BssEntry) * chosen.size();
    for (const AirNetwork& network : chosen) {
        elements.push_back(elements_of(network));
        size += elements.back().size();
    }
    if (size < sizeof(BssList)) size = sizeof(BssList);
    auto* result = static_cast<BssList*>(hand_out(size));
    result->total_size = DWORD(size);
    result->count = DWORD(chosen.size());
    auto* bytes = reinterpret_cast<char*>(result);
    SIZE_T at = offsetof(BssList, entries) + sizeof(BssEntry) * chosen.size();
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        BssEntry& entry = result->entries[i];
        set_ssid(entry.ssid, chosen[i].ssid);
        const UCHAR bssid[6] = {0x02, 0x00, 0x5e, 0x10, UCHAR(number), UCHAR(i)};
        std::memcpy(entry.bssid, bssid, sizeof bssid);
        entry.bss_type = 1;
        entry.phy_type = 7;
        entry.rssi = -100 + chosen[i].signal / 2;
        entry.link_quality = ULONG(chosen[i].signal);
        entry.in_reg_domain = TRUE;
        entry.beacon_period = 100;
        entry.center_frequency = 2437000;
        const SIZE_T entry_at = offsetof(BssList, entries) + sizeof(BssEntry) * i;
        entry.ie_offset = ULONG(at - entry_at);
        entry.ie_size = ULONG(elements[i].size());
        std::memcpy(bytes + at, elements[i].data(), elements[i].size());
        at += elements[i].size();
    }
    *list = result;
    return ERROR_SUCCESS;
}

__declspec(dllexport) void WINAPI WlanFreeMemory(void* memory) {
    bool known = false;
    for (auto i = handed_out.begin(); i != handed_out.end(); ++i) {
        if (*i == memory) {
            handed_out.erase(i);
            known = true;
            break;
        }
    }
    record(known ? "free" : "free of something else");
    if (known) HeapFree(GetProcessHeap(), 0, memory);
}

__declspec(dllexport) DWORD WINAPI WlanCloseHandle(HANDLE handle, void*) {
    record(handle == client ? "close" : "close with a wrong handle");
    return ERROR_SUCCESS;
}

}  // extern "C"
