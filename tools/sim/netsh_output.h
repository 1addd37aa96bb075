#pragma once

// What "netsh wlan show networks mode=bssid" and "netsh wlan show interfaces" print on an English
// Windows 10/11, in one place for the simulator and the tests' fakes. Lines end with "\n"; what
// hands the text to the tool as a command's output makes them CR LF, as netsh writes them.

#include <string>
#include <vector>

namespace rkv3ma_sim {

struct VisibleNetwork {
    std::string ssid;                              // as UTF-8 bytes
    std::string bssid;                             // aa:bb:cc:dd:ee:ff
    int signal = 80;                               // percent
    std::string authentication = "WPA2-Personal";  // "Open", "WPA3-Personal", "WPA2-Enterprise", ...
    std::string encryption = "CCMP";               // "None", "WEP"
    bool five_ghz = false;                         // 802.11ac on channel 36 rather than 802.11n on 6
};

inline std::string netsh_networks_output(const std::vector<VisibleNetwork>& visible) {
    std::string out = "\nInterface name : Wi-Fi\nThere are " + std::to_string(visible.size()) + " networks currently visible.\n\n";
    int n = 0;
    for (const VisibleNetwork& network : visible) {
        out += "SSID " + std::to_string(++n) + " : " + network.ssid + "\n" +
               "    Network type            : Infrastructure\n"
               "    Authentication          : " +
               network.authentication + "\n" + "    Encryption              : " + network.encryption + "\n" +
               "    BSSID 1                 : " + network.bssid + "\n" +
               "         Signal             : " + std::to_string(network.signal) + "%\n" +
               (network.five_ghz ? "         Radio type         : 802.11ac\n"
                                   "         Channel            : 36\n"
                                   "         Basic rates (Mbps) : 6 12 24\n"
                                   "         Other rates (Mbps) : 9 18 36 48 54\n\n"
                                 : "         Radio type         : 802.11n\n"
                                   "         Channel            : 6\n"
                                   "         Basic rates (Mbps) : 1 2 5.5 11\n"
                                   "         Other rates (Mbps) : 6 9 12 18 24 36 48 54\n\n");
    }
    return out;
}

// One adapter, "Wi-Fi", connected to ssid (with the access point bssid), or disconnected when
// ssid is empty.
inline std::string netsh_interfaces_output(const std::string& ssid, const std::string& bssid = "02:1a:11:f0:5f:2a") {
    std::string out = "\nThere is 1 interface on the system:\n\n"
                      "    Name                   : Wi-Fi\n"
                      "    Description            : Simulated Wireless Adapter\n"
                      "    GUID                   : 6e8f3b2a-1c4d-4e5f-8a9b-0c1d2e3f4a5b\n"
                      "    Physical address       : 8c:c6:81:00:00:01\n"
                      "    Interface type         : Primary\n";
    if (ssid.empty()) {
        out += "    State                  : disconnected\n";
    } else {
        out += "    State                  : connected\n"
               "    SSID                   : " +
               ssid + "\n" + "    AP BSSID               : " + bssid + "\n" +
               "    Network type           : Infrastructure\n"
               "    Radio type             : 802.11n\n"
               "    Authentication         : WPA2-Personal\n"
               "    Cipher                 : CCMP\n"
               "    Connection mode        : Profile\n"
               "    Signal                 : 92%\n"
               "    Profile                : " +
               ssid + "\n";
    }
    out += "\n    Hosted network status  : Not available\n";
    return out;
}

// The same text with netsh's CR LF line ends.
inline std::string with_crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace rkv3ma_sim
