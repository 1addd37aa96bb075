#include "windows_net/visible_networks.h"

namespace wifi_config {

namespace {

// Only Windows' Native Wifi tells here what the PC sees; elsewhere the device's scan alone counts.
class NoPcWifi final : public PcWifi {
public:
    std::optional<QList<SeenNetwork>> visible_networks() override { return std::nullopt; }
};

}  // namespace

std::shared_ptr<PcWifi> system_pc_wifi() {
    return std::make_shared<NoPcWifi>();
}

}  // namespace wifi_config
