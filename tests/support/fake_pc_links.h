#pragma once

#include "platform/pc_links.h"

#include <QMap>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace wifi_config::testing {

// The PC's links as a test sets them: adapter addresses by name and the route toward the
// device. Knows no link until told, on every build (the Wine prefix's own IP Helper would
// answer for its loopback).
class FakePcLinks final : public PcLinks {
public:
    void set_adapter(const QString& name, const QString& address);
    void set_route(std::optional<RouteChoice> route);

    QString adapter_address(const QString& name, const QString& guid) override;
    std::optional<RouteChoice> route_toward(const QString& address) override;

private:
    std::mutex mutex_;
    QMap<QString, QString> adapters_;
    std::optional<RouteChoice> route_;
};

// Installs fresh FakePcLinks for as long as it lives, then the system's again.
class ScopedFakePcLinks {
public:
    ScopedFakePcLinks();
    ~ScopedFakePcLinks();
    ScopedFakePcLinks(const ScopedFakePcLinks&) = delete;
    ScopedFakePcLinks& operator=(const ScopedFakePcLinks&) = delete;
    FakePcLinks& operator*() const { return *links_; }
    FakePcLinks* operator->() const { return links_.get(); }

private:
    std::shared_ptr<FakePcLinks> links_;
};

}  // namespace wifi_config::testing
