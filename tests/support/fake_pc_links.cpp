#include "fake_pc_links.h"

namespace wifi_config::testing {

void FakePcLinks::set_adapter(const QString& name, const QString& address, int prefix, bool default_route) {
    const std::lock_guard lock(mutex_);
    PcAdapter adapter{name, {}, {}, default_route};
    if (!address.isEmpty()) adapter.addresses.append({address, prefix});
    for (PcAdapter& known : adapters_) {
        if (known.name == name) {
            known = adapter;
            return;
        }
    }
    adapters_.append(adapter);
}

void FakePcLinks::set_route(std::optional<QString> adapter, const QString& toward) {
    const std::lock_guard lock(mutex_);
    routes_[toward] = std::move(adapter);
}

QList<PcAdapter> FakePcLinks::adapters() {
    const std::lock_guard lock(mutex_);
    return adapters_;
}

std::optional<QString> FakePcLinks::adapter_toward(const QString& address) {
    const std::lock_guard lock(mutex_);
    return routes_.value(address, routes_.value(QString()));
}

ScopedFakePcLinks::ScopedFakePcLinks() : links_(std::make_shared<FakePcLinks>()) {
    install_pc_links(links_);
}

ScopedFakePcLinks::~ScopedFakePcLinks() {
    install_pc_links(nullptr);
}

}  // namespace wifi_config::testing
