#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace wifi_config {

// How a Wi-Fi network is secured, as far as joining it as a client with a passphrase goes.
enum class WifiSecurity {
    unknown,     // the PC could not tell
    open,        // no security: joined without a password
    personal,    // WPA or WPA2 with a passphrase (also WPA2/WPA3 transition mode, which takes WPA2)
    wpa3_only,   // WPA3-Personal (SAE) alone: a WPA/WPA2 passphrase client never associates
    enterprise,  // 802.1X (WPA2- or WPA3-Enterprise): a user name and sign-in, no passphrase
    wep,         // WEP: given up by every current client
};

// One network that the PC's Wi-Fi sees nearby.
struct SeenNetwork {
    QString ssid;  // empty for a hidden network (no name broadcast)
    WifiSecurity security = WifiSecurity::unknown;
    int quality = 0;  // Windows' signal quality, 0 to 100
};

// The PC's own view of the Wi-Fi around it, beside the device's scan.
class PcWifi {
public:
    virtual ~PcWifi() = default;
    // The networks that the PC's Wi-Fi adapters saw in their last scan, one entry per name
    // (hidden networks may stand several times, with empty names); nothing when the PC cannot
    // tell (no adapter, the service stopped, a refusal).
    virtual std::optional<QList<SeenNetwork>> visible_networks() = 0;
};

// The view in use: Windows' Native Wifi on Windows; elsewhere a stand-in that sees nothing.
std::shared_ptr<PcWifi> pc_wifi();
// Installs the view that every later call uses (a simulated PC's, for the tests and the demo)
// and returns the one it replaces; the system's when given nothing.
std::shared_ptr<PcWifi> install_pc_wifi(std::shared_ptr<PcWifi> wifi);

// The entry of networks named exactly ssid; nothing for none.
std::optional<SeenNetwork> seen_network(const QList<SeenNetwork>& networks, const QString& ssid);

// What Native Wifi's numbers for a network say about its security: WLAN_AVAILABLE_NETWORK's
// bSecurityEnabled, dot11DefaultAuthAlgorithm and dot11DefaultCipherAlgorithm. WPA3-SAE comes
// out wpa3_only, which a transition-mode network's beacons may contradict
// (security_of_rsn_element); OWE too, which is passwordless but, like SAE, needs WPA3 support.
WifiSecurity security_of_native_wifi(bool security_enabled, std::uint32_t auth_algorithm, std::uint32_t cipher_algorithm);

// What the RSN element (ID 48) among one access point's information elements offers: personal
// where any key management suite takes a passphrase (PSK, PSK-SHA256), else wpa3_only for SAE
// or OWE, enterprise for 802.1X; unknown without an RSN element or for a malformed one. Reads
// nothing past the end of ies.
WifiSecurity security_of_rsn_element(QByteArrayView ies);

// One entry per name, in the order of first sight: of several entries of one name (Windows lists
// a network once per profile and security) the most joinable security and the highest quality.
// Hidden networks (empty names) stay as they are.
QList<SeenNetwork> merge_seen_networks(const QList<SeenNetwork>& networks);

}  // namespace wifi_config
