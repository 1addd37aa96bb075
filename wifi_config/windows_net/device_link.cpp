#include "windows_net/device_link.h"

#include "failures.h"
#include "platform/pc_links.h"
#include "settings.h"

#include <QUrl>

namespace wifi_config {

QString DeviceLink::source_address() const {
    return adapter ? pc_links()->adapter_address(adapter->name, adapter->guid) : QString();
}

SourceAddress DeviceLink::source() const {
    if (!adapter) return {};
    return [link = *this] { return link.source_address(); };
}

QString device_address() {
    return QUrl(settings().BASE_URL).host();
}

std::optional<LinkAddress> address_on_device_link(const DeviceLink& link) {
    if (link.adapter) {
        const QString address = link.source_address();
        if (address.isEmpty()) return std::nullopt;
        return LinkAddress{address, link.adapter->name};
    }
    const auto route = pc_links()->route_toward(device_address());
    if (!route || route->source_address.isEmpty()) return std::nullopt;
    return LinkAddress{route->source_address, route->adapter};
}

QString other_route_to_device(const DeviceLink& link) {
    if (!link.adapter || link.adapter->name.isEmpty()) return {};
    const auto route = pc_links()->route_toward(device_address());
    if (!route || route->adapter.isEmpty() || route->adapter == link.adapter->name) return {};
    return route->adapter;
}

QString other_route_advice(const DeviceLink& link) {
    const QString other = other_route_to_device(link);
    if (other.isEmpty()) return {};
    return QStringLiteral("\n\nWindows reaches %1 through \"%2\" rather than the RKV3MA's Wi-Fi: unplug that cable or turn off "
                          "that VPN, then try again.")
        .arg(device_address(), other);
}

void with_other_route_advice(const DeviceLink& link, const std::function<void()>& exchange) {
    try {
        exchange();
    } catch (const Failure& failure) {
        const QString advice = other_route_advice(link);
        if (advice.isEmpty()) throw;
        throw OperationFailure(failure.message() + advice);
    }
}

}  // namespace wifi_config
