#include "fake_pc_links.h"

namespace wifi_config::testing {

void FakePcLinks::set_adapter(const QString& name, const QString& address) {
    const std::lock_guard lock(mutex_);
    adapters_[name] = address;
}

void FakePcLinks::set_route(std::optional<RouteChoice> route) {
    const std::lock_guard lock(mutex_);
    route_ = std::move(route);
}

QString FakePcLinks::adapter_address(const QString& name, const QString&) {
    const std::lock_guard lock(mutex_);
    return adapters_.value(name);
}

std::optional<RouteChoice> FakePcLinks::route_toward(const QString&) {
    const std::lock_guard lock(mutex_);
    return route_;
}

ScopedFakePcLinks::ScopedFakePcLinks() : links_(std::make_shared<FakePcLinks>()) {
    install_pc_links(links_);
}

ScopedFakePcLinks::~ScopedFakePcLinks() {
    install_pc_links(nullptr);
}

}  // namespace wifi_config::testing
