#include "setup_world.h"

#include "clock.h"
#include "settings.h"
#include "settings_install.h"

#include "netsh_text.h"

#include <memory>

namespace wifi_config::testing {

void point_setup_at(const FakeLuci& luci) {
    Settings s;
    s.BASE_URL = luci.base_url();
    s.INTERNET_TEST_URL = luci.base_url() + "/internet";
    s.PORTAL_PROBE_URL = luci.base_url() + "/connecttest.txt";
    s.PING_TEST_IP = QStringLiteral("127.0.0.1");
    install_settings(s);
    install_clock(std::make_shared<VirtualClock>());
    qputenv(device_wifi_password_variable, "sim-device-pass");
    qputenv(router_password_variable, "sim-router-pass");
}

void set_up_setup_world(FakeCommands& fakes, FakeLuci& luci, const QString& device_ssid, const QString& external) {
    fakes.set(QStringLiteral("netsh-wlan-show-networks"), netsh_text::networks({device_ssid, "Office"}));
    fakes.set(QStringLiteral("netsh-wlan-show-interfaces"), netsh_text::interfaces(device_ssid));
    fakes.set(QStringLiteral("ping"), "Request timed out.\r\n", 1);
    luci.set_default(FakeLuci::Page::scan, FakeLuci::scan_page({external, "Office"}));
    luci.set_default(FakeLuci::Page::wireless, FakeLuci::link(external.toStdString(), 144, 130));
    luci.set_default(FakeLuci::Page::interfaces, FakeLuci::wwan("10.0.0.23"));
    point_setup_at(luci);
}

void tear_down_setup_world() {
    install_clock(std::make_shared<RealClock>());
    install_settings(Settings{});
    qunsetenv(device_wifi_password_variable);
    qunsetenv(router_password_variable);
}

}  // namespace wifi_config::testing
