#include "windows_net/visible_networks.h"

#include <QHash>

#include <algorithm>
#include <mutex>
#include <utility>

namespace wifi_config {

std::shared_ptr<PcWifi> system_pc_wifi();  // visible_networks_none.cpp or visible_networks_win.cpp

namespace {

std::mutex installed_mutex;

std::shared_ptr<PcWifi>& installed() {
    static std::shared_ptr<PcWifi> wifi = system_pc_wifi();
    return wifi;
}

}  // namespace

std::shared_ptr<PcWifi> pc_wifi() {
    const std::lock_guard lock(installed_mutex);
    return installed();
}

std::shared_ptr<PcWifi> install_pc_wifi(std::shared_ptr<PcWifi> wifi) {
    const std::lock_guard lock(installed_mutex);
    if (!wifi) wifi = system_pc_wifi();
    std::swap(installed(), wifi);
    return wifi;
}

namespace {

// How well a client that joins with a passphrase (or none) does on each: lower is better.
int join_rank(WifiSecurity security) {
    switch (security) {
    case WifiSecurity::personal: return 0;
    case WifiSecurity::open: return 1;
    case WifiSecurity::wpa3_only: return 2;
    case WifiSecurity::enterprise: return 3;
    case WifiSecurity::wep: return 4;
    case WifiSecurity::unknown: break;
    }
    return 5;
}

WifiSecurity more_joinable(WifiSecurity a, WifiSecurity b) {
    return join_rank(b) < join_rank(a) ? b : a;
}

// Little-endian fields of one element's body, never read past its end.
class ElementReader {
public:
    explicit ElementReader(QByteArrayView body) : body_(body) {}
    bool at_end() const { return at_ == body_.size(); }
    bool has(qsizetype bytes) const { return bytes >= 0 && body_.size() - at_ >= bytes; }
    std::uint16_t u16() {
        const auto value = static_cast<std::uint16_t>(byte(at_) | byte(at_ + 1) << 8);
        at_ += 2;
        return value;
    }
    // A cipher or key management suite: its OUI and type.
    std::pair<std::uint32_t, std::uint8_t> suite() {
        const std::uint32_t oui = byte(at_) << 16 | byte(at_ + 1) << 8 | byte(at_ + 2);
        const std::uint8_t type = byte(at_ + 3);
        at_ += 4;
        return {oui, type};
    }

private:
    std::uint32_t byte(qsizetype i) const { return static_cast<std::uint8_t>(body_[i]); }

    QByteArrayView body_;
    qsizetype at_ = 0;
};

constexpr std::uint32_t ieee_oui = 0x000FAC;

WifiSecurity security_of_key_management(std::uint8_t type) {
    switch (type) {
    case 2:  // PSK
    case 6:  // PSK with SHA-256
        return WifiSecurity::personal;
    case 8:   // SAE
    case 9:   // FT over SAE
    case 24:  // SAE with a group-dependent hash
    case 25:  // FT over SAE, the same
    case 18:  // OWE: no password, but WPA3 support needed like SAE
        return WifiSecurity::wpa3_only;
    case 1:   // 802.1X
    case 3:   // FT over 802.1X
    case 5:   // 802.1X with SHA-256
    case 11:  // Suite B
    case 12:  // Suite B 192-bit
    case 13:  // FT over 802.1X, SHA-384
        return WifiSecurity::enterprise;
    default: return WifiSecurity::unknown;
    }
}

// The body of an RSN element: version, group cipher, pairwise ciphers, key management suites,
// each field optional from the group cipher on; left out, the key management is 802.1X.
WifiSecurity security_of_rsn_body(QByteArrayView body) {
    ElementReader reader(body);
    if (!reader.has(2) || reader.u16() != 1) return WifiSecurity::unknown;
    if (reader.at_end()) return WifiSecurity::enterprise;
    if (!reader.has(4)) return WifiSecurity::unknown;
    reader.suite();  // group cipher
    if (reader.at_end()) return WifiSecurity::enterprise;
    if (!reader.has(2)) return WifiSecurity::unknown;
    const int pairwise = reader.u16();
    if (!reader.has(4 * qsizetype(pairwise))) return WifiSecurity::unknown;
    for (int i = 0; i < pairwise; ++i) reader.suite();
    if (reader.at_end()) return WifiSecurity::enterprise;
    if (!reader.has(2)) return WifiSecurity::unknown;
    const int key_management = reader.u16();
    if (key_management == 0 || !reader.has(4 * qsizetype(key_management))) return WifiSecurity::unknown;
    WifiSecurity best = WifiSecurity::unknown;
    for (int i = 0; i < key_management; ++i) {
        const auto [oui, type] = reader.suite();
        if (oui == ieee_oui) best = more_joinable(best, security_of_key_management(type));
    }
    return best;
}

}  // namespace

WifiSecurity security_of_native_wifi(bool security_enabled, std::uint32_t auth_algorithm, std::uint32_t cipher_algorithm) {
    if (!security_enabled) return WifiSecurity::open;
    // DOT11_CIPHER_ALGO_WEP40, _WEP104, _WEP
    if (cipher_algorithm == 0x01 || cipher_algorithm == 0x05 || cipher_algorithm == 0x101) return WifiSecurity::wep;
    switch (auth_algorithm) {  // DOT11_AUTH_ALGORITHM
    case 2:                    // shared key
        return WifiSecurity::wep;
    case 4:  // WPA_PSK
    case 7:  // RSNA_PSK (WPA2-Personal)
        return WifiSecurity::personal;
    case 9:   // WPA3_SAE
    case 10:  // OWE
        return WifiSecurity::wpa3_only;
    case 3:   // WPA (802.1X)
    case 6:   // RSNA (802.1X)
    case 8:   // WPA3 (Enterprise 192-bit)
    case 11:  // WPA3_ENT
        return WifiSecurity::enterprise;
    default:  // open with security but no WEP, WPA_NONE (ad hoc), a vendor's own
        return WifiSecurity::unknown;
    }
}

WifiSecurity security_of_rsn_element(QByteArrayView ies) {
    qsizetype at = 0;
    while (ies.size() - at >= 2) {
        const auto id = static_cast<std::uint8_t>(ies[at]);
        const auto length = static_cast<std::uint8_t>(ies[at + 1]);
        if (ies.size() - at - 2 < length) return WifiSecurity::unknown;  // cut off
        if (id == 48) return security_of_rsn_body(ies.sliced(at + 2, length));
        at += 2 + length;
    }
    return WifiSecurity::unknown;
}

QList<SeenNetwork> merge_seen_networks(const QList<SeenNetwork>& networks) {
    QList<SeenNetwork> merged;
    QHash<QString, qsizetype> index_of;
    for (const SeenNetwork& network : networks) {
        if (network.ssid.isEmpty()) {
            merged.append(network);
            continue;
        }
        const auto known = index_of.constFind(network.ssid);
        if (known == index_of.constEnd()) {
            index_of.insert(network.ssid, merged.size());
            merged.append(network);
            continue;
        }
        SeenNetwork& entry = merged[*known];
        entry.security = more_joinable(entry.security, network.security);
        entry.quality = std::max(entry.quality, network.quality);
    }
    return merged;
}

std::optional<SeenNetwork> seen_network(const QList<SeenNetwork>& networks, const QString& ssid) {
    for (const SeenNetwork& network : networks) {
        if (network.ssid == ssid) return network;
    }
    return std::nullopt;
}

}  // namespace wifi_config
