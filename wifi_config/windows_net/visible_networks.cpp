#include "windows_net/visible_networks.h"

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

std::optional<SeenNetwork> seen_network(const QList<SeenNetwork>& networks, const QString& ssid) {
    for (const SeenNetwork& network : networks) {
        if (network.ssid == ssid) return network;
    }
    return std::nullopt;
}

}  // namespace wifi_config
