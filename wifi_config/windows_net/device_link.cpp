#include "windows_net/device_link.h"

#include "failures.h"
#include "http/http_session.h"
#include "platform/pc_links.h"
#include "settings.h"

#include <QUrl>

#include <mutex>

namespace wifi_config {

namespace {

std::mutex link_mutex;
std::optional<WifiAdapter> followed_adapter;

std::optional<WifiAdapter> followed() {
    const std::lock_guard lock(link_mutex);
    return followed_adapter;
}

QString wifi_adapter_address(const WifiAdapter& adapter) {
    return pc_links()->adapter_address(adapter.name, adapter.guid);
}

}  // namespace

void follow_device_over_wifi(const WifiAdapter& adapter) {
    {
        const std::lock_guard lock(link_mutex);
        followed_adapter = adapter;
    }
    set_device_source_address([adapter] { return wifi_adapter_address(adapter); });
}

void follow_device_unbound() {
    {
        const std::lock_guard lock(link_mutex);
        followed_adapter.reset();
    }
    set_device_source_address({});
}

QString device_address() {
    return QUrl(settings().BASE_URL).host();
}

std::optional<LinkAddress> address_on_device_link() {
    if (const auto adapter = followed()) {
        const QString address = wifi_adapter_address(*adapter);
        if (address.isEmpty()) return std::nullopt;
        return LinkAddress{address, adapter->name};
    }
    const auto route = pc_links()->route_toward(device_address());
    if (!route || route->source_address.isEmpty()) return std::nullopt;
    return LinkAddress{route->source_address, route->adapter};
}

QString other_route_to_device() {
    const auto adapter = followed();
    if (!adapter || adapter->name.isEmpty()) return {};
    const auto route = pc_links()->route_toward(device_address());
    if (!route || route->adapter.isEmpty() || route->adapter == adapter->name) return {};
    return route->adapter;
}

QString other_route_advice() {
    const QString other = other_route_to_device();
    if (other.isEmpty()) return {};
    return QStringLiteral("\n\nWindows reaches %1 through \"%2\" rather than the RKV3MA's Wi-Fi: unplug that cable or turn off "
                          "that VPN, then try again.")
        .arg(device_address(), other);
}

void with_other_route_advice(const std::function<void()>& exchange) {
    try {
        exchange();
    } catch (const Failure& failure) {
        const QString advice = other_route_advice();
        if (advice.isEmpty()) throw;
        throw OperationFailure(failure.message() + advice);
    }
}

}  // namespace wifi_config
