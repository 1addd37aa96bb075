#pragma once

#include "windows_net/visible_networks.h"

#include <QList>

#include <memory>
#include <mutex>
#include <optional>

namespace wifi_config::testing {

// The networks the PC's Wi-Fi sees, as a test sets them: none until told; nothing at all (the PC
// cannot tell) after set_networks(std::nullopt).
class FakePcWifi final : public PcWifi {
public:
    void set_networks(std::optional<QList<SeenNetwork>> networks);
    // Adds one network to what is seen.
    void add_network(const QString& ssid, WifiSecurity security, int quality = 70);
    // How often the tool asked.
    int reads() const;

    std::optional<QList<SeenNetwork>> visible_networks() override;

private:
    mutable std::mutex mutex_;
    std::optional<QList<SeenNetwork>> networks_ = QList<SeenNetwork>{};
    int reads_ = 0;
};

// Installs a fresh FakePcWifi for as long as it lives, then the system's view again.
class ScopedFakePcWifi {
public:
    ScopedFakePcWifi();
    ~ScopedFakePcWifi();
    ScopedFakePcWifi(const ScopedFakePcWifi&) = delete;
    ScopedFakePcWifi& operator=(const ScopedFakePcWifi&) = delete;
    FakePcWifi& operator*() const { return *wifi_; }
    FakePcWifi* operator->() const { return wifi_.get(); }

private:
    std::shared_ptr<FakePcWifi> wifi_;
};

}  // namespace wifi_config::testing
