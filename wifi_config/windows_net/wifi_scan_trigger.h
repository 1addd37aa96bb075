#pragma once

namespace wifi_config {

// Asks Windows' Native Wifi service for a fresh scan on every wireless interface and returns
// without waiting for it. Never fails: a missing library, a stopped service or a refused call
// only means that no fresh scan was asked for. Returns at once on other systems.
void trigger_windows_wifi_scan() noexcept;

}  // namespace wifi_config
