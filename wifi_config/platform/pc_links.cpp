#include "platform/pc_links.h"

namespace wifi_config {

namespace {

// Only Windows says here which adapter leads where; elsewhere every request goes unbound.
class NoPcLinks final : public PcLinks {
public:
    QList<PcAdapter> adapters() override { return {}; }
    std::optional<QString> adapter_toward(const QString&) override { return std::nullopt; }
};

}  // namespace

std::shared_ptr<PcLinks> system_pc_links() {
    return std::make_shared<NoPcLinks>();
}

}  // namespace wifi_config
