// rkv3ma-wifi-config-demo: the real window against the simulated world (tools/sim/rkv3ma-sim).
// The settings point at the simulator named by RKV3MA_SIM_URL; the fake netsh, ping and cmd
// must come first on PATH (scripts/demo arranges both). Without a display, or with
// --autopilot, the window runs on the offscreen platform and drives itself.
//   --autopilot                 drive the flow without a person
//   --timeouts N                shorten the long waits (recovery, stages, Internet) to N seconds
//   --external-ssid S           the external network to choose (default HomeNet)
//   --external-password P       the password to type (default the simulator's for HomeNet)
//   --screenshot PATH           with the autopilot: a PNG of the window offering the networks
#include "settings.h"
#include "settings_install.h"
#include "ui/main_window.h"

#include "autopilot.h"
#include "quiet_qpa.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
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
    const QString simulator = qEnvironmentVariable("RKV3MA_SIM_URL");
    if (!simulator.startsWith(QLatin1String("http://127.0.0.1:"))) {
        std::fputs("rkv3ma-wifi-config-demo: RKV3MA_SIM_URL must name the simulator on 127.0.0.1 (use scripts/demo)\n", stderr);
        return 2;
    }
    // Every Windows command must be the simulator's stand-in: nothing may reach a real network.
    const QString fakes = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("netsh"))).absolutePath();
    for (const char* command : {"netsh", "ping", "cmd"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(command));
        if (found.isEmpty() || QFileInfo(found).absolutePath() != fakes) {
            std::fprintf(stderr, "rkv3ma-wifi-config-demo: the fake %s is not first on PATH (use scripts/demo)\n", command);
            return 2;
        }
    }
    if (autopilot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    install_quiet_qpa_messages();
    wifi_config::Settings settings;
    settings.BASE_URL = simulator;
    settings.INTERNET_TEST_URL = simulator + QStringLiteral("/internet");
    settings.PING_TEST_IP = QStringLiteral("127.0.0.1");
    if (timeouts > 0) {
        settings.RKV3MA_RECONNECT_TIMEOUT = timeouts;
        settings.SERVICE_FINISH_TIMEOUT = timeouts;
        settings.AP_LINK_TIMEOUT = timeouts;
        settings.WWAN_IP_TIMEOUT = timeouts;
        settings.INTERNET_CHECK_TIMEOUT = timeouts;
        settings.DEVICE_SCAN_TIMEOUT = std::min(timeouts, settings.DEVICE_SCAN_TIMEOUT);
    }
    wifi_config::install_settings(settings);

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
