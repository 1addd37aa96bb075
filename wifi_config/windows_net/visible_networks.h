#pragma once

#include <QList>
#include <QString>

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

}  // namespace wifi_config
