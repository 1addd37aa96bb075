// rkv3ma-wifi-config-demo: the real window against the simulated world (tools/sim/rkv3ma-sim).
// The settings point at the simulator named by RKV3MA_SIM_URL; the fake netsh, ping and cmd
// must come first on PATH (scripts/demo arranges both). Without a display, or with
// --autopilot, the window runs on the offscreen platform and drives itself.
//   --autopilot                 drive the flow without a person
//   --timeouts N                shorten the long waits (recovery, stages, Internet) to N seconds
//   --external-ssid S           the external network to choose (default HomeNet)
//   --external-password P       the password to type (default the simulator's for HomeNet)
//   --screenshot PATH           with the autopilot: a PNG of the window offering the networks
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"
#include "ui/main_window.h"

#include "autopilot.h"
#include "quiet_qpa.h"
#include "sim_client.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    wifi_config::init_http_library();
    bool autopilot = std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
    int timeouts = 0;
    QString external_ssid = QStringLiteral("HomeNet");
    QString external_password = QStringLiteral("sim-home-pass");
    QString screenshot;
    for (int i = 1; i < argc; ++i) {
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (std::strcmp(argv[i], "--autopilot") == 0) {
            autopilot = true;
        } else if (std::strcmp(argv[i], "--timeouts") == 0) {
            timeouts = std::atoi(value);
            ++i;
        } else if (std::strcmp(argv[i], "--external-ssid") == 0) {
            external_ssid = QString::fromLocal8Bit(value);
            ++i;
        } else if (std::strcmp(argv[i], "--screenshot") == 0) {
            screenshot = QString::fromLocal8Bit(value);
            ++i;
        } else if (std::strcmp(argv[i], "--external-password") == 0) {
            external_password = QString::fromLocal8Bit(value);
            ++i;
        }
    }
    QString problem;
    const QString simulator = simulator_url(&problem);
    if (simulator.isEmpty()) {
        std::fprintf(stderr, "rkv3ma-wifi-config-demo: %s (use scripts/demo)\n", qPrintable(problem));
        return 2;
    }
    if (autopilot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    install_quiet_qpa_messages();
    wifi_config::install_settings(simulator_settings(simulator, timeouts));
    install_simulated_pc_links(simulator);

    wifi_config::MainWindow window;
    window.show();
    std::unique_ptr<Autopilot> pilot;
    if (autopilot) {
        pilot = std::make_unique<Autopilot>(&window, external_ssid, external_password);
        pilot->set_screenshot_path(screenshot);
    }
    const int code = application.exec();
    if (pilot) return pilot->connected() ? 0 : 1;
    return code;
}
