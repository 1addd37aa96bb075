#pragma once

#include "failures.h"

#include <QString>

#include <optional>

namespace wifi_config::testing {

// The message of the failure of kind Kind that body throws; nothing when body returns. A
// failure of another kind passes through, and Qt Test reports it as the test's failure.
template <typename Kind, typename Body>
std::optional<QString> failure_of(Body&& body) {
    try {
        body();
    } catch (const Kind& failure) {
        return failure.message();
    }
    return std::nullopt;
}

}  // namespace wifi_config::testing
