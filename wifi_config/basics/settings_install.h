#pragma once

#include "settings.h"

namespace wifi_config {

// For tests and tools only (the program never includes this): replaces the settings in force.
// Call it before any worker runs; returns the settings it replaced.
Settings install_settings(const Settings& replacement);

}  // namespace wifi_config
