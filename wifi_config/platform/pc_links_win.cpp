#include "platform/pc_links.h"

// winsock2.h must come before windows.h, which iphlpapi.h includes.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
// clang-format on

#include <QStringList>

#include <vector>

namespace wifi_config {

namespace {

struct Address {
    quint32 value = 0;
    int prefix = 32;
};

struct Adapter {
    QString name;  // the connection name: "Wi-Fi", "Ethernet 2"
    QString guid;  // without braces
    ULONG index = 0;
    std::vector<Address> addresses;  // usable IPv4 addresses, in Windows' order
};

QString address_text(quint32 value) {
    return QStringLiteral("%1.%2.%3.%4").arg(value >> 24).arg((value >> 16) & 0xFF).arg((value >> 8) & 0xFF).arg(value & 0xFF);
}

QString without_braces(QString guid) {
    if (guid.startsWith(u'{') && guid.endsWith(u'}')) guid = guid.mid(1, guid.size() - 2);
    return guid;
}

std::vector<Adapter> adapters() {
    std::vector<unsigned char> buffer;
    ULONG size = 16 * 1024;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The list can grow between the call that sizes it and the one that fills it.
    for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        result = GetAdaptersAddresses(AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER, nullptr,
                                      reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    std::vector<Adapter> found;
    if (result != NO_ERROR) return found;
    for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr; adapter = adapter->Next) {
        Adapter entry{QString::fromWCharArray(adapter->FriendlyName),
                      without_braces(QString::fromLatin1(adapter->AdapterName)),
                      adapter->IfIndex,
                      {}};
        if (adapter->OperStatus == IfOperStatusUp) {
            for (auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr; unicast = unicast->Next) {
                const sockaddr* socket_address = unicast->Address.lpSockaddr;
                if (socket_address == nullptr || socket_address->sa_family != AF_INET) continue;
                // An address still being checked for duplicates, or found to be one, cannot send.
                if (unicast->DadState == IpDadStateTentative || unicast->DadState == IpDadStateDuplicate ||
                    unicast->DadState == IpDadStateInvalid) {
                    continue;
                }
                const quint32 value = ntohl(reinterpret_cast<const sockaddr_in*>(socket_address)->sin_addr.s_addr);
                if ((value >> 16) == 0xA9FE) continue;  // 169.254.x.x: Windows' own while no lease came
                entry.addresses.push_back({value, unicast->OnLinkPrefixLength});
            }
        }
        found.push_back(std::move(entry));
    }
    return found;
}

bool same_network(quint32 a, quint32 b, int prefix) {
    if (prefix <= 0 || prefix > 32) return false;
    const quint32 mask = prefix == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> prefix);
    return (a & mask) == (b & mask);
}

class WindowsPcLinks final : public PcLinks {
public:
    QString adapter_address(const QString& name, const QString& guid) override {
        for (const Adapter& adapter : adapters()) {
            const bool named = !name.isEmpty() && adapter.name == name;
            const bool by_guid = !guid.isEmpty() && adapter.guid.compare(without_braces(guid), Qt::CaseInsensitive) == 0;
            if ((named || by_guid) && !adapter.addresses.empty()) return address_text(adapter.addresses.front().value);
        }
        return {};
    }

    std::optional<RouteChoice> route_toward(const QString& address) override {
        const std::optional<quint32> destination = parse_ipv4(address);
        if (!destination) return std::nullopt;
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_addr.s_addr = htonl(*destination);
        DWORD index = 0;
        if (GetBestInterfaceEx(reinterpret_cast<sockaddr*>(&target), &index) != NO_ERROR) return std::nullopt;
        for (const Adapter& adapter : adapters()) {
            if (adapter.index != index || adapter.addresses.empty()) continue;
            // Of several addresses, the one on the destination's own network is the source.
            for (const Address& own : adapter.addresses) {
                if (same_network(own.value, *destination, own.prefix)) return RouteChoice{adapter.name, address_text(own.value)};
            }
            return RouteChoice{adapter.name, address_text(adapter.addresses.front().value)};
        }
        return std::nullopt;
    }
};

}  // namespace

std::shared_ptr<PcLinks> system_pc_links() {
    return std::make_shared<WindowsPcLinks>();
}

}  // namespace wifi_config
