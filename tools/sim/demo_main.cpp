// rkv3ma-wifi-config-demo: the tool against the simulated world (tools/sim/rkv3ma-sim).
// The settings point at the simulator named by RKV3MA_SIM_URL; the fake netsh, ping and cmd
// must come first on PATH (scripts/demo arranges both). Without a display, or with
// --autopilot, the window runs on the offscreen platform and the autopilot answers it; with
// --network the unattended command line runs instead, without a window. Either way the web
// pages the tool opens go to a stand-in browser (stand_in_browser.h), never to a real one.
//   --autopilot                 drive the window without a person
//   --timeouts N                shorten the long waits (recovery, stages, Internet) to N seconds
//   --external-ssid S           the autopilot's external network (default HomeNet)
//   --external-password P       its password (default the simulator's for HomeNet)
//   --retyped-password P        the autopilot's password where the run asks for it again (a
//                               wrong first one); without it the autopilot cannot type again
//   --screenshot PATH           with the autopilot: a PNG of the window offering the networks
//   --network NAME [OPTIONS]    the unattended command line (rkv3ma-wifi-config-cli --help); the
//                               password from RKV3MA_NETWORK_PASSWORD, as there. Any option of the
//                               command line runs it, passed on unchanged
#include "cli/run.h"
#include "flow/unattended.h"
#include "http/http_session.h"
#include "platform/process_end.h"
#include "settings.h"
#include "settings_install.h"
#include "translations.h"
#include "ui/windowed_setup.h"

#include "quiet_qpa.h"
#include "sim_client.h"
#include "stand_in_browser.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// What a person would answer when all goes as it should: a cable if no device Wi-Fi, wait twice
// for the device after applying, wait once and re-apply once on a check that runs out.
wifi_config::UnattendedOptions autopilot_answers(const QString& external_ssid, const QString& retyped_password) {
    wifi_config::UnattendedOptions options;
    options.network = external_ssid;
    options.retyped_password = retyped_password;
    options.ethernet = true;
    options.reconnect_retries = 2;
    options.waits = 1;
    options.reapplies = 1;
    return options;
}

// What the PC's Wi-Fi sees: on Linux asked of the simulator; on Windows through Native Wifi
// itself, whose stand-in in the test prefix asks the simulator in turn.
void install_pc_wifi_view([[maybe_unused]] const QString& simulator) {
#ifndef _WIN32
    install_simulated_pc_wifi(simulator);
#endif
}

int run_demo(int argc, char* argv[]) {
    wifi_config::init_http_library();
    bool autopilot = std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
    bool unattended = false;
    int timeouts = 0;
    QString external_ssid = QStringLiteral("HomeNet");
    QString external_password = QStringLiteral("sim-home-pass");
    QString retyped_password;
    QString screenshot;
    QStringList unattended_arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const QString value = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
        if (argument == QLatin1String("--autopilot")) {
            autopilot = true;
        } else if (argument == QLatin1String("--timeouts")) {
            timeouts = value.toInt();
            ++i;
        } else if (argument == QLatin1String("--external-ssid")) {
            external_ssid = value;
            ++i;
        } else if (argument == QLatin1String("--screenshot")) {
            screenshot = value;
            ++i;
        } else if (argument == QLatin1String("--external-password")) {
            external_password = value;
            ++i;
        } else if (argument == QLatin1String("--retyped-password")) {
            retyped_password = value;
            ++i;
        } else {
            // Everything else belongs to the unattended command line, which then runs instead of
            // the window (also for --version or --help alone).
            unattended = true;
            unattended_arguments.append(argument);
        }
    }
    QString problem;
    const QString simulator = simulator_url(&problem);
    if (simulator.isEmpty()) {
        std::fprintf(stderr, "rkv3ma-wifi-config-demo: %s (use scripts/demo)\n", qPrintable(problem));
        return 2;
    }
    if (unattended) {
        // As the real command line: the password comes from the environment (or is refused).
        QCoreApplication application(argc, argv);
        wifi_config::install_translations();
        wifi_config::install_settings(simulator_settings(simulator, timeouts));
        install_simulated_pc_links(simulator);
        install_pc_wifi_view(simulator);
        StandInBrowser browser(simulator);
        // One lock per simulated PC: runs against different simulators are different PCs.
        return wifi_config::run_unattended(unattended_arguments, QStringLiteral("rkv3ma-wifi-config-demo"), stdout, stderr,
                                           QStringLiteral("rkv3ma-wifi-config-demo-") + simulator.section(u':', -1));
    }

    if (autopilot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    wifi_config::install_translations();
    install_quiet_qpa_messages();
    wifi_config::install_settings(simulator_settings(simulator, timeouts));
    install_simulated_pc_links(simulator);
    install_pc_wifi_view(simulator);
    // A page the tool opens (the sign-in page) is loaded from the simulator, never by a real browser.
    StandInBrowser browser(simulator);

    if (!autopilot) {
        wifi_config::WindowedSetup setup;
        setup.window().show();
        setup.start();
        return application.exec();
    }
    // The autopilot answers the password question as the command line does.
    qputenv(wifi_config::network_password_variable, external_password.toUtf8());
    QElapsedTimer since_start;
    since_start.start();
    wifi_config::UnattendedRun pilot(autopilot_answers(external_ssid, retyped_password), [&since_start](const QString& line) {
        std::printf("[%6.1f s] %s\n", static_cast<double>(since_start.elapsed()) / 1000.0, qPrintable(line));
        std::fflush(stdout);
    });
    wifi_config::WindowedSetup setup(&pilot);
    wifi_config::MainWindow& window = setup.window();
    pilot.follow(&setup.flow());
    int status = 1;
    QObject::connect(&pilot, &wifi_config::UnattendedRun::done, &window, [&](int code) {
        status = code == 0 ? 0 : 1;
        window.close();  // the window closes itself after success; otherwise the run is over here
    });
    if (!screenshot.isEmpty()) {
        // Once the window offers the external networks (it fills its list first).
        QObject::connect(window.flow(), &wifi_config::SetupFlow::external_networks_offered, &window, [&] {
            if (screenshot.isEmpty()) return;
            const bool saved = window.grab().save(screenshot);
            std::printf("screenshot: %s%s\n", qPrintable(screenshot), saved ? "" : " (failed)");
            screenshot.clear();
        });
    }
    window.show();
    setup.start();  // every observer is connected
    application.exec();
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The window, the flow and their workers are gone once run_demo has returned.
    wifi_config::end_process(run_demo(argc, argv));
}
