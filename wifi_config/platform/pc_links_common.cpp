#include "platform/pc_links.h"

#include <QStringList>

#include <mutex>
#include <utility>

namespace wifi_config {

std::shared_ptr<PcLinks> system_pc_links();  // pc_links.cpp or pc_links_win.cpp

namespace {

std::mutex installed_mutex;

std::shared_ptr<PcLinks>& installed() {
    static std::shared_ptr<PcLinks> links = system_pc_links();
    return links;
}

}  // namespace

std::shared_ptr<PcLinks> pc_links() {
    const std::lock_guard lock(installed_mutex);
    return installed();
}

std::shared_ptr<PcLinks> install_pc_links(std::shared_ptr<PcLinks> links) {
    const std::lock_guard lock(installed_mutex);
    if (!links) links = system_pc_links();
    std::swap(installed(), links);
    return links;
}

std::optional<quint32> parse_ipv4(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4) return std::nullopt;
    quint32 value = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9') return std::nullopt;
        }
        const uint octet = part.toUInt();
        if (octet > 255) return std::nullopt;
        value = (value << 8) | octet;
    }
    return value;
}

bool network_holds(quint32 own, int prefix, quint32 other) {
    if (prefix < 0 || prefix > 32) return false;
    const quint32 mask = prefix == 0 ? 0u : ~quint32(0) << (32 - prefix);
    return (own & mask) == (other & mask);
}

std::optional<QString> address_on_network_of(const PcAdapter& adapter, const QString& target) {
    const std::optional<quint32> destination = parse_ipv4(target);
    if (!destination) return std::nullopt;
    for (const LocalAddress& own : adapter.addresses) {
        const std::optional<quint32> value = parse_ipv4(own.address);
        if (value && network_holds(*value, own.prefix, *destination)) return own.address;
    }
    return std::nullopt;
}

}  // namespace wifi_config
