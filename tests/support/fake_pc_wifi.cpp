#include "fake_pc_wifi.h"

#include <utility>

namespace wifi_config::testing {

void FakePcWifi::set_networks(std::optional<QList<SeenNetwork>> networks) {
    const std::lock_guard lock(mutex_);
    networks_ = std::move(networks);
}

void FakePcWifi::add_network(const QString& ssid, WifiSecurity security, int quality) {
    const std::lock_guard lock(mutex_);
    if (!networks_) networks_.emplace();
    networks_->append({ssid, security, quality});
}

int FakePcWifi::reads() const {
    const std::lock_guard lock(mutex_);
    return reads_;
}

std::optional<QList<SeenNetwork>> FakePcWifi::visible_networks() {
    const std::lock_guard lock(mutex_);
    ++reads_;
    return networks_;
}

ScopedFakePcWifi::ScopedFakePcWifi() : wifi_(std::make_shared<FakePcWifi>()) {
    install_pc_wifi(wifi_);
}

ScopedFakePcWifi::~ScopedFakePcWifi() {
    install_pc_wifi(nullptr);
}

}  // namespace wifi_config::testing
