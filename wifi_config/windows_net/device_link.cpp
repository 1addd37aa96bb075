#include "windows_net/device_link.h"

#include "failures.h"
#include "platform/pc_links.h"
#include "settings.h"

#include <QCoreApplication>
#include <QUrl>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::windows_net)
};

// Whether adapter is the one known by this connection name or this GUID (with or without braces).
bool is_adapter(const PcAdapter& adapter, const QString& name, const QString& guid) {
    QString bare = guid;
    if (bare.startsWith(u'{') && bare.endsWith(u'}')) bare = bare.mid(1, bare.size() - 2);
    return (!name.isEmpty() && adapter.name == name) || (!bare.isEmpty() && adapter.guid.compare(bare, Qt::CaseInsensitive) == 0);
}

std::optional<PcAdapter> adapter_named(const QList<PcAdapter>& adapters, const QString& name, const QString& guid) {
    for (const PcAdapter& adapter : adapters) {
        if (is_adapter(adapter, name, guid)) return adapter;
    }
    return std::nullopt;
}

std::optional<LinkAddress> on_link_among(const QList<PcAdapter>& adapters, const DeviceLink& link) {
    std::optional<PcAdapter> adapter;
    if (link.adapter) {
        adapter = adapter_named(adapters, link.adapter->name, link.adapter->guid);
    } else if (const auto toward = pc_links()->adapter_toward(device_address())) {
        adapter = adapter_named(adapters, *toward, {});
    }
    if (!adapter) return std::nullopt;
    const auto address = address_on_network_of(*adapter, device_address());
    if (!address) return std::nullopt;
    return LinkAddress{*address, adapter->name};
}

}  // namespace

QString DeviceLink::source_address() const {
    if (!adapter) return {};
    const auto found = adapter_named(pc_links()->adapters(), adapter->name, adapter->guid);
    if (!found) return {};
    return address_on_network_of(*found, device_address()).value_or(QString());
}

SourceAddress DeviceLink::source() const {
    if (!adapter) return {};
    return [link = *this] { return link.source_address(); };
}

QString device_address() {
    return QUrl(settings().BASE_URL).host();
}

std::optional<LinkAddress> address_on_device_link(const DeviceLink& link) {
    return on_link_among(pc_links()->adapters(), link);
}

CheckRoute check_route(const DeviceLink& link) {
    const QList<PcAdapter> adapters = pc_links()->adapters();
    CheckRoute route{on_link_among(adapters, link), {}};
    // A way of its own to the Internet: a default gateway, or Windows' route toward the ping's
    // address (a full-tunnel VPN routes everything through halves of the address space, with no
    // default gateway).
    const QString toward_internet = pc_links()->adapter_toward(settings().PING_TEST_IP).value_or(QString());
    for (const PcAdapter& adapter : adapters) {
        if (!adapter.default_route && (toward_internet.isEmpty() || adapter.name != toward_internet)) continue;
        // The link's own adapter leads through the device; while it is not known, neither does
        // an adapter on the device's network that Windows does not route toward it.
        if (route.on_link && adapter.name == route.on_link->adapter) continue;
        if (link.adapter && is_adapter(adapter, link.adapter->name, link.adapter->guid)) continue;
        if (!link.adapter && !route.on_link && address_on_network_of(adapter, device_address())) continue;
        route.second_paths.append(adapter.name);
    }
    return route;
}

QString other_route_to_device(const DeviceLink& link) {
    if (!link.adapter || link.adapter->name.isEmpty()) return {};
    const auto toward = pc_links()->adapter_toward(device_address());
    if (!toward || toward->isEmpty() || *toward == link.adapter->name) return {};
    return *toward;
}

QString other_route_advice(const DeviceLink& link) {
    if (link.mode == ConnectionMode::ethernet) {
        // Every adapter that reaches the device's address without a router, and the one Windows
        // sends through: more than one, and another router may be the one that answers.
        QStringList reaching;
        for (const PcAdapter& adapter : pc_links()->adapters()) {
            if (address_on_network_of(adapter, device_address())) reaching.append(adapter.name);
        }
        if (const auto toward = pc_links()->adapter_toward(device_address());
            toward && !toward->isEmpty() && !reaching.contains(*toward)) {
            reaching.append(*toward);
        }
        if (reaching.size() < 2) return {};
        return Texts::tr("\n\nWindows reaches %1 through more than one adapter (\"%2\"): another router may answer at the "
                         "RKV3MA's address. Unplug every cable but the one to the RKV3MA (or turn off that VPN), then try "
                         "again.")
            .arg(device_address(), reaching.join(QStringLiteral("\", \"")));
    }
    const QString other = other_route_to_device(link);
    if (other.isEmpty()) return {};
    return Texts::tr("\n\nWindows reaches %1 through \"%2\" rather than the RKV3MA's Wi-Fi: unplug that cable or turn off "
                     "that VPN, then try again.")
        .arg(device_address(), other);
}

void with_other_route_advice(const DeviceLink& link, const std::function<void()>& exchange) {
    try {
        exchange();
    } catch (const Failure& failure) {
        const QString advice = other_route_advice(link);
        if (advice.isEmpty()) throw;
        throw OperationFailure(failure.message() + advice, failure.cause());
    }
}

}  // namespace wifi_config
