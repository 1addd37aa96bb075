#include "details.h"

#include <utility>

namespace wifi_config {

namespace {

thread_local std::function<void(const QString&)> detail_sink;

}  // namespace

void note_detail(const QString& entry) {
    if (detail_sink) detail_sink(entry);
}

ScopedDetailSink::ScopedDetailSink(std::function<void(const QString&)> sink)
    : previous_(std::exchange(detail_sink, std::move(sink))) {}

ScopedDetailSink::~ScopedDetailSink() {
    detail_sink = std::move(previous_);
}

}  // namespace wifi_config
