#pragma once

#include "platform/pc_links.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace wifi_config::testing {

// The PC's links as a test sets them: adapters with their addresses, and the adapter Windows
// routes toward the device. Knows no link until told, on every build (the Wine prefix's own IP
// Helper would answer for its loopback).
class FakePcLinks final : public PcLinks {
public:
    // Adds the adapter or replaces its address; an empty address: none (no lease). The test
    // devices listen on 127.0.0.1, which a /8 holds.
    void set_adapter(const QString& name, const QString& address, int prefix = 8, bool default_route = false);
    // The adapter Windows routes through toward toward (empty: toward every address that has no
    // route of its own).
    void set_route(std::optional<QString> adapter, const QString& toward = {});

    QList<PcAdapter> adapters() override;
    std::optional<QString> adapter_toward(const QString& address) override;

private:
    std::mutex mutex_;
    QList<PcAdapter> adapters_;
    QMap<QString, std::optional<QString>> routes_;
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
