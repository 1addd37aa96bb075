#include "platform/pc_links.h"

// winsock2.h must come before windows.h, which iphlpapi.h includes.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
// clang-format on

#include <vector>

namespace wifi_config {

namespace {

QString address_text(quint32 value) {
    return QStringLiteral("%1.%2.%3.%4").arg(value >> 24).arg((value >> 16) & 0xFF).arg((value >> 8) & 0xFF).arg(value & 0xFF);
}

QString without_braces(QString guid) {
    if (guid.startsWith(u'{') && guid.endsWith(u'}')) guid = guid.mid(1, guid.size() - 2);
    return guid;
}

bool ipv4_default_gateway(const IP_ADAPTER_ADDRESSES& adapter) {
    for (auto* gateway = adapter.FirstGatewayAddress; gateway != nullptr; gateway = gateway->Next) {
        const sockaddr* socket_address = gateway->Address.lpSockaddr;
        if (socket_address != nullptr && socket_address->sa_family == AF_INET) return true;
    }
    return false;
}

// Every adapter that is up, with its interface index for the route lookup.
std::vector<std::pair<PcAdapter, ULONG>> adapters_with_index() {
    std::vector<unsigned char> buffer;
    ULONG size = 16 * 1024;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The list can grow between the call that sizes it and the one that fills it.
    for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        result = GetAdaptersAddresses(
            AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_INCLUDE_GATEWAYS, nullptr,
            reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    std::vector<std::pair<PcAdapter, ULONG>> found;
    if (result != NO_ERROR) return found;
    for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr; adapter = adapter->Next) {
        if (adapter->OperStatus != IfOperStatusUp) continue;
        PcAdapter entry{QString::fromWCharArray(adapter->FriendlyName),
                        without_braces(QString::fromLatin1(adapter->AdapterName)),
                        {},
                        ipv4_default_gateway(*adapter)};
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
            entry.addresses.append({address_text(value), unicast->OnLinkPrefixLength});
        }
        found.emplace_back(std::move(entry), adapter->IfIndex);
    }
    return found;
}

class WindowsPcLinks final : public PcLinks {
public:
    QList<PcAdapter> adapters() override {
        QList<PcAdapter> list;
        for (auto& [adapter, index] : adapters_with_index()) list.append(std::move(adapter));
        return list;
    }

    std::optional<QString> adapter_toward(const QString& address) override {
        const std::optional<quint32> destination = parse_ipv4(address);
        if (!destination) return std::nullopt;
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_addr.s_addr = htonl(*destination);
        DWORD index = 0;
        if (GetBestInterfaceEx(reinterpret_cast<sockaddr*>(&target), &index) != NO_ERROR) return std::nullopt;
        for (const auto& [adapter, adapter_index] : adapters_with_index()) {
            if (adapter_index == index) return adapter.name;
        }
        return std::nullopt;
    }
};

}  // namespace

std::shared_ptr<PcLinks> system_pc_links() {
    return std::make_shared<WindowsPcLinks>();
}

}  // namespace wifi_config
