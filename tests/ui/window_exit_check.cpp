// Runs the window as the program entry does (application object, window, event loop) in a
// scenario named by the first argument, and returns what the event loop returned: 0 once the
// window has closed. CTest also fails the run on Qt's "destroyed while thread is still running".
//   close-during-scan     the user closes the window while the device scan runs a command
//   close-during-dialog   the user closes the window while the Ethernet question is open
//   success               the whole setup; the window closes itself after the success box
// Its process ends as the program's does (platform/process_end.h).
#include "clock.h"
#include "http/http_session.h"
#include "platform/process_end.h"
#include "settings.h"
#include "settings_install.h"
#include "ui/main_window.h"
#include "ui/windowed_setup.h"

#include "dialog_script.h"
#include "expected_dialogs.h"
#include "fake_commands.h"
#include "fake_luci.h"
#include "quiet_qpa.h"
#include "setup_world.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace wifi_config;
using namespace wifi_config::testing;

namespace {

int run_check(int argc, char* argv[]) {
    wifi_config::init_http_library();
    QApplication application(argc, argv);
    install_quiet_qpa_messages();
    const QString scenario = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    FakeCommands fakes;
    FakeLuci luci;
    testing::point_setup_at(luci);
    fakes.set("netsh-wlan-show-interfaces", "    SSID                   : RKV3MA-5F2A\r\n");
    fakes.set("ping", "Reply from 8.8.8.8: bytes=32 time=9ms TTL=117\r\n");
    luci.set_default(FakeLuci::Page::scan, FakeLuci::scan_page({"Home"}));
    luci.set_default(FakeLuci::Page::wireless, FakeLuci::link("Home", 65, 65));
    luci.set_default(FakeLuci::Page::interfaces, FakeLuci::wwan("10.0.0.23"));

    auto setup = std::make_unique<WindowedSetup>();
    MainWindow* window = &setup->window();
    DialogScript script(window);
    QTimer pilot;
    if (scenario == QLatin1String("close-during-scan")) {
        fakes.hang("netsh-wlan-show-networks");
        QTimer::singleShot(300, window, &QWidget::close);
    } else if (scenario == QLatin1String("close-during-dialog")) {
        fakes.set("netsh-wlan-show-networks", "SSID 1 : Office\r\n");
        script.expect(dialogs::ethernet_question("No RKV3MA Wi-Fi was found.", "<close-window>"));
    } else if (scenario == QLatin1String("success")) {
        fakes.set("netsh-wlan-show-networks", "SSID 1 : RKV3MA-5F2A\r\nSSID 2 : Home\r\n");
        script.expect(dialogs::wifi_connected())
            .expect(dialogs::password_entry("Home", "sim-pass"))
            .expect(dialogs::confirmation("Home", "Yes"))
            .expect(dialogs::success_box());
        // Click whatever the list offers, as a user would, once per list.
        QObject::connect(&pilot, &QTimer::timeout, window, [window] {
            const QList<QPushButton*> buttons = window->list_buttons();
            if (!buttons.isEmpty() && buttons.first()->isEnabled() && !buttons.first()->property("clicked").toBool()) {
                buttons.first()->setProperty("clicked", true);
                buttons.first()->click();
            }
        });
        pilot.start(20);
    } else {
        std::fprintf(stderr, "unknown scenario\n");
        return 2;
    }
    window->show();
    setup->start();
    const int code = application.exec();
    if (!script.report().isEmpty() || (script.answered() == 0 && scenario != QLatin1String("close-during-scan"))) {
        std::fprintf(stderr, "dialogs: %s (answered %d)\n", qPrintable(script.report()), script.answered());
        return 3;
    }
    return code;
}

}  // namespace

int main(int argc, char* argv[]) {
    // As the program entry ends: directly, once the window, the flow and the fakes are gone.
    end_process(run_check(argc, argv));
}
