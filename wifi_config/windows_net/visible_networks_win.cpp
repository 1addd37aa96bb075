#include "windows_net/visible_networks.h"

namespace wifi_config {

namespace {

// Until the Native Wifi list is read, Windows sees nothing either.
class NoPcWifi final : public PcWifi {
public:
    std::optional<QList<SeenNetwork>> visible_networks() override { return std::nullopt; }
};

}  // namespace

std::shared_ptr<PcWifi> system_pc_wifi() {
    return std::make_shared<NoPcWifi>();
}

}  // namespace wifi_config
