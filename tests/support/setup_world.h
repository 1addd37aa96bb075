#pragma once

#include "fake_commands.h"
#include "fake_luci.h"

#include <QString>

namespace wifi_config::testing {

// Settings that point at the fake device (its website test too, and ping at loopback), the
// virtual clock, and the device's credentials.
void point_setup_at(const FakeLuci& luci);

// The world in which a whole setup succeeds, for the tests that run the flow: Windows sees the
// device's Wi-Fi and "Office" and is joined to the device (ping fails, the website answers);
// the device scans external and "Office", links to external and gets an address; the settings
// point at the fake device, the clock is virtual and the device's credentials are set.
void set_up_setup_world(FakeCommands& fakes, FakeLuci& luci, const QString& device_ssid, const QString& external);

// The real clock, the default settings and no credentials again.
void tear_down_setup_world();

}  // namespace wifi_config::testing
