// The whole setup against the simulated world: the simulator and the fake Windows commands are
// real processes, time is real, and the real window is driven through its dialogs.
#include "clock.h"
#include "http/http_session.h"
#include "platform/pc_links.h"
#include "settings.h"
#include "settings_install.h"
#include "ui/main_window.h"
#include "ui/windowed_setup.h"
#include "windows_net/visible_networks.h"

#include "dialog_script.h"
#include "expected_dialogs.h"
#include "quiet_qpa.h"
#include "sim_client.h"
#include "stand_in_browser.h"
#include "test_main.h"

#include <httplib.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <memory>

using namespace wifi_config;
using testing::DialogScript;
using testing::ExpectedDialog;
using namespace wifi_config::testing::dialogs;

namespace {

const QString device = QStringLiteral("RKV3MA-5F2A");
const QStringList secrets = {"sim-device-wifi", "sim-admin", "sim-home-pass", "wrong-pass"};
// What the link's question names where the device saw HomeNet well and its link does not come up.
const QString likely_cause = QStringLiteral(
    "The RKV3MA saw \"HomeNet\" with a usable signal (84%), so the password is probably wrong.");

// Pids of this process's children.
QStringList child_pids() {
    QStringList pids;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (children.open(QIODevice::ReadOnly)) pids += QString::fromLatin1(children.readAll()).split(u' ', Qt::SkipEmptyParts);
    }
    return pids;
}

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

public:
    // libcurl's process-wide set-up, before the application and any thread exist.
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<QTemporaryDir> files;
    std::unique_ptr<QProcess> simulator;
    QString url;
    std::unique_ptr<WindowedSetup> setup;
    MainWindow* window = nullptr;
    QStringList status_lines;
    QByteArray saved_path;
    QByteArray saved_tmpdir;

    // Starts the simulator and the window. stage_timeouts > 0 shortens the verification and
    // Internet waits, recovery_timeout > 0 the device access recovery.
    void start(const QString& scenario, int stage_timeouts = 0, int recovery_timeout = 0, const QStringList& simulator_options = {}) {
        files = std::make_unique<QTemporaryDir>();
        const QString port_file = files->filePath(QStringLiteral("port"));
        simulator = std::make_unique<QProcess>();
        simulator->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        simulator->start(QStringLiteral(WIFI_CONFIG_SIMULATOR),
                         QStringList{"--scenario", scenario, "--port-file", port_file} + simulator_options);
        QVERIFY(simulator->waitForStarted());
        QTRY_VERIFY(QFile::exists(port_file));
        QFile port(port_file);
        QVERIFY(port.open(QIODevice::ReadOnly));
        url = QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(port.readAll()).trimmed());

        saved_path = qgetenv("PATH");
        saved_tmpdir = qgetenv("TMPDIR");
        qputenv("PATH", QByteArray(WIFI_CONFIG_FAKE_BIN_DIR) + ':' + saved_path);
        qputenv("TMPDIR", QFile::encodeName(files->path()));  // where the profile files would stay behind
        qputenv("RKV3MA_SIM_URL", url.toUtf8());
        qputenv(device_wifi_password_variable, "sim-device-wifi");
        qputenv(router_password_variable, "sim-admin");
        Settings s;
        s.BASE_URL = url;
        s.INTERNET_TEST_URL = url + "/internet";
        s.PORTAL_PROBE_URL = url + "/connecttest.txt";
        s.PING_TEST_IP = QStringLiteral("127.0.0.1");
        if (stage_timeouts > 0) {
            s.AP_LINK_TIMEOUT = s.WWAN_IP_TIMEOUT = s.SERVICE_FINISH_TIMEOUT = s.INTERNET_CHECK_TIMEOUT = stage_timeouts;
        }
        if (recovery_timeout > 0) s.RKV3MA_RECONNECT_TIMEOUT = recovery_timeout;
        install_settings(s);
        install_simulated_pc_links(url);
        install_simulated_pc_wifi(url);
        status_lines.clear();
        setup = std::make_unique<WindowedSetup>();
        window = &setup->window();
        connect(window, &MainWindow::status_shown, this, [this](const QString& line) { status_lines.append(line); });
        window->show();
        setup->start();
    }

    void click(const QString& ssid) {
        QTRY_VERIFY_WITH_TIMEOUT(window->listed_ssids().contains(ssid) && window->scroll()->isEnabled(), 20000);
        for (QPushButton* button : window->list_buttons()) {
            if (button->property("ssid").toString() == ssid) return QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    static void run(DialogScript& script, int timeout_ms = 60000) { QVERIFY2(script.finish(timeout_ms), qPrintable(script.report())); }

    // firmware: the simulator's; stock firmwares offer a name with quotes of both kinds.
    void over_wifi_to_the_network_list(const QString& firmware = QStringLiteral("parts")) {
        DialogScript script(window);
        script.expect(wifi_connected());
        click(device);
        run(script);
        const QString second = firmware == QLatin1String("parts") ? QStringLiteral(u"Café & Bar")
                                                                  : QStringLiteral(u"Bob's \"Lab\" & Café");
        QTRY_COMPARE_WITH_TIMEOUT(window->listed_ssids(), (QStringList{"HomeNet", second, "Office-5G"}), 20000);
    }

    void check_what_was_left(const DialogScript& script) {
        for (const QString& text : status_lines + script.seen_texts() + QStringList{window->details_view()->toPlainText()}) {
            for (const QString& secret : secrets) QVERIFY2(!text.contains(secret), qPrintable(text));
        }
        QVERIFY(QDir(files->path()).entryList({QStringLiteral("rkv_wifi_*")}).isEmpty());
        const QStringList children = child_pids();
        QVERIFY2(children == QStringList{QString::number(simulator->processId())}, qPrintable(children.join(u' ')));
    }

private slots:
    void initTestCase() {
        install_quiet_qpa_messages();
        QApplication::setQuitOnLastWindowClosed(false);
        install_clock(std::make_shared<RealClock>());
    }
    void cleanup() {
        setup.reset();
        window = nullptr;
        if (simulator) {
            simulator->terminate();
            simulator->waitForFinished(5000);
        }
        simulator.reset();
        qputenv("PATH", saved_path);
        qputenv("TMPDIR", saved_tmpdir);
        qunsetenv("RKV3MA_SIM_URL");
        install_pc_links(nullptr);
        install_pc_wifi(nullptr);
        install_settings(Settings{});
    }

    void happy_path_over_wifi_data() {
        QTest::addColumn<QString>("firmware");
        for (const char* firmware : {"parts", "stock-2014", "stock-2015"}) QTest::newRow(firmware) << QString::fromLatin1(firmware);
    }
    void happy_path_over_wifi() {
        QFETCH(QString, firmware);
        start(QStringLiteral("happy"), 0, 0, {"--firmware", firmware});
        over_wifi_to_the_network_list(firmware);
        DialogScript script(window);
        script.expect(password_entry("HomeNet", "sim-home-pass")).expect(confirmation("HomeNet", "Yes")).expect(success_box());
        click("HomeNet");
        run(script);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(status_lines.contains("AP connected: HomeNet | Rx 144400 | Tx 130000"));
        QVERIFY(status_lines.contains("Ping 8.8.8.8: PASS"));
        check_what_was_left(script);
    }

    // Stock LuCI shows a lapsed login in its own ways; the login lapses once, just before the
    // named stage.
    void lapsed_login_on_stock_firmwares_data() {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QString>("stage");
        for (const char* firmware : {"stock-2014", "stock-2015"}) {
            for (const char* stage : {"scan", "submission", "status"}) {
                QTest::addRow("%s, before the %s", firmware, stage) << QString::fromLatin1(firmware) << QString::fromLatin1(stage);
            }
        }
    }
    void lapsed_login_on_stock_firmwares() {
        QFETCH(QString, firmware);
        QFETCH(QString, stage);
        start(QStringLiteral("happy"), 0, 0, {"--firmware", firmware, "--lapse-before", stage, "--restart-seconds", "1"});
        DialogScript script(window);
        script.expect(wifi_connected());
        if (stage == QLatin1String("scan")) {
            // No renewal during the scan: the user is told, and the window offers nothing more.
            script.expect(error_box("The LuCI session expired during the Wi-Fi scan."));
            click(device);
            run(script);
            QTRY_COMPARE(window->status_text(), QStringLiteral("Operation failed."));
            check_what_was_left(script);
            return;
        }
        click(device);
        run(script);
        DialogScript apply(window);
        apply.expect(password_entry("HomeNet", "sim-home-pass")).expect(confirmation("HomeNet", "Yes")).expect(success_box());
        click("HomeNet");
        run(apply);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(status_lines.filter("Applying external Wi-Fi settings").size(), 1);  // renewed, not submitted again
        check_what_was_left(apply);
    }

    void ethernet_fallback_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no device Wi-Fi in the air")  // with the real 30-second device scan
            << "ethernet-only"
            << "No RKV3MA Wi-Fi was found.";
        // Every netsh command fails, the disconnect included; there is nothing to disconnect.
        QTest::newRow("Windows Wi-Fi off") << "wifi-off"
                                           << "Wi-Fi is turned off, unavailable, or could not be scanned.";
    }
    void ethernet_fallback() {
        QFETCH(QString, scenario);
        QFETCH(QString, reason);
        start(scenario);
        DialogScript script(window);
        script.expect(ethernet_question(reason, "Yes")).expect(ethernet_notice()).expect(ethernet_connected());
        run(script);
        DialogScript apply(window);
        apply.expect(password_entry("HomeNet", "sim-home-pass")).expect(confirmation("HomeNet", "Yes")).expect(success_box());
        click("HomeNet");
        run(apply);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(status_lines.contains("Checking Ethernet access to " + url + "..."));
        check_what_was_left(apply);
    }

    void wrong_external_password_runs_out_of_attempts() {
        start(QStringLiteral("happy"), 8, 0, {"--restart-seconds", "1"});
        over_wifi_to_the_network_list();
        const QString message = "Valid TX/RX Rate was not received within 8 seconds.\n\n" + likely_cause;
        const QString reapply = "Reconnect Wi-Fi Hotspot (Re-Apply)";
        DialogScript script(window);
        script.expect(password_entry("HomeNet", "wrong-pass"))
            .expect(confirmation("HomeNet", "Yes"))
            .expect(likely_wrong_password(message, reapply))
            .expect(likely_wrong_password(message, reapply))
            .expect(likely_wrong_password(message, reapply))
            .expect(verification_failure("Configuration verification failed after 3 Apply attempts.", "End Setup"));
        click("HomeNet");
        run(script, 120000);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(status_lines.filter("Applying external Wi-Fi settings").size(), 3);
        check_what_was_left(script);
    }

    // The password typed again within the run: at the link's question on the Parts' device; on a
    // stock firmware, whose own Wi-Fi goes dark while its client link cannot join, over the cable
    // that the second reconnect question offers (the simulator plugs it in once Windows has left
    // its Wi-Fi).
    void wrong_external_password_typed_again_data() {
        QTest::addColumn<QString>("firmware");
        QTest::newRow("parts") << "parts";
        QTest::newRow("stock-2014") << "stock-2014";
    }
    void wrong_external_password_typed_again() {
        QFETCH(QString, firmware);
        start(QStringLiteral("wrong-password"), 8, 8, {"--firmware", firmware, "--restart-seconds", "1"});
        over_wifi_to_the_network_list(firmware);
        DialogScript script(window);
        script.expect(password_entry("HomeNet", "wrong-pass")).expect(confirmation("HomeNet", "Yes"));
        if (firmware == QLatin1String("parts")) {
            script.expect(likely_wrong_password("Valid TX/RX Rate was not received within 8 seconds.\n\n" + likely_cause,
                                                "Type the Password Again"));
        } else {
            const QString lost = "The original RKV3MA Wi-Fi connection has not been established yet.";
            script.expect(reconnect_decision("Continue Waiting for Wi-Fi Connection"))
                .expect(device_wifi_trap(lost + "\n\nAn RKV3MA keeps its own Wi-Fi off while it cannot join \"HomeNet\" (most often "
                                                "because the password is wrong). Connect it to this PC with an Ethernet cable to "
                                                "correct the settings there.",
                                         "Use Ethernet Cable"))
                .expect(over_cable("The RKV3MA answers on the cable. Its own Wi-Fi stays off while it cannot join \"HomeNet\".\n\n"
                                   "Type the password of \"HomeNet\" again, or switch off the RKV3MA's connection to it, which "
                                   "brings the RKV3MA's own Wi-Fi back.",
                                   "Type the Password Again"));
        }
        script.expect(password_entry("HomeNet", "sim-home-pass")).expect(success_box());
        click("HomeNet");
        run(script, 120000);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(status_lines.contains("Re-Applying settings with the new password."));
        check_what_was_left(script);
    }

    void device_wifi_slow_to_return() {
        // The device is gone for 14 s: a first 12-second attempt runs out (its last scan lists the air
        // before 14 s), the second finds the device with seconds to spare.
        start(QStringLiteral("slow-wifi"), 0, 12);
        over_wifi_to_the_network_list();
        DialogScript script(window);
        script.expect(password_entry("HomeNet", "sim-home-pass"))
            .expect(confirmation("HomeNet", "Yes"))
            .expect(reconnect_decision("Continue Waiting for Wi-Fi Connection"))
            .expect(success_box());
        click("HomeNet");
        run(script, 90000);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(status_lines.contains("Retrying Wi-Fi connection only; settings will not be applied again."));
        check_what_was_left(script);
    }

    void dhcp_granted_only_after_a_retry() {
        start(QStringLiteral("dhcp-never"), 8);
        over_wifi_to_the_network_list();
        ExpectedDialog failure = verification_failure("Setup ended while waiting for WWAN0 IP.",
                                                      "Continue waiting to reconnect to RKV-3MA");
        failure.before_answer = [this] {
            httplib::Client control(url.toStdString());
            control.Post("/sim/control", R"({"grant_lease": true})", "application/json");
        };
        DialogScript script(window);
        script.expect(password_entry("HomeNet", "sim-home-pass"))
            .expect(confirmation("HomeNet", "Yes"))
            .expect(verification_decision("WWAN0 IP", "WWAN0 DHCP IPv4 address was not received within 8 seconds.", "End Setup"))
            .expect(failure)
            .expect(success_box());
        click("HomeNet");
        run(script, 90000);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(status_lines.filter("Applying external Wi-Fi settings").size(), 1);  // the retry sent nothing
        check_what_was_left(script);
    }

    // The networks around the device: a second way of the PC to the Internet, a home router at
    // the device's address on a cable, an external network on the device's own addresses.
    void the_networks_around_the_device_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<QString>("in_details");
        QTest::newRow("a second way to the Internet")
            << "other-internet" << false << "The Internet checks are sent from 127.0.0.11 on \"Wi-Fi\", the PC's link to the RKV3MA.";
        QTest::newRow("a home router at the device's address") << "home-router-on-cable" << true
                                                               << "Windows reaches 127.0.0.1 through \"Ethernet 2\", not through "
                                                                  "\"Wi-Fi\" on \"RKV3MA-5F2A\"; the tool sends to the RKV3MA "
                                                                  "through \"Wi-Fi\".";
        QTest::newRow("the device's own addresses outside")
            << "same-subnet" << false
            << "The external network uses the same addresses as the RKV3MA's own network (127.0.0.1): the RKV3MA cannot reach the "
               "Internet through it.";
    }
    void the_networks_around_the_device() {
        QFETCH(QString, scenario);
        QFETCH(bool, connects);
        QFETCH(QString, in_details);
        start(scenario, 6, 0, {"--restart-seconds", "1"});
        over_wifi_to_the_network_list();
        QString failure = "Internet verification failed.\n\nPing 8.8.8.8: FAIL\nWebsite " + url + "/internet: FAIL";
        if (scenario == QLatin1String("same-subnet")) {
            failure += "\n\nThe external Wi-Fi uses the same addresses as the RKV3MA's own network (127.0.0.1), so the RKV3MA cannot "
                       "reach the Internet through it. Connect the RKV3MA to a network with other addresses, or change the RKV3MA's "
                       "LAN address in its web interface, then run the setup again.";
        }
        DialogScript script(window);
        script.expect(password_entry("HomeNet", "sim-home-pass"))
            .expect(confirmation("HomeNet", "Yes"))
            .expect(connects ? success_box() : verification_failure(failure, "End Setup"));
        click("HomeNet");
        run(script, 90000);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(window->status_text(),
                 connects ? QStringLiteral("Connected to INTERNET") : QStringLiteral("Configuration verification failed."));
        QVERIFY2(window->details_text().contains(in_details), qPrintable(window->details_text()));
        check_what_was_left(script);
    }

    // A sign-in page in front of the Internet, ping let through: never connected before the page
    // is opened (the stand-in browser loads it through the device, which signs in), then connected.
    void a_sign_in_page_in_the_window() {
        start(QStringLiteral("portal"), 0, 0, {"--restart-seconds", "1"});
        const StandInBrowser browser(url);
        over_wifi_to_the_network_list();
        const QString page = url + "/portal/login?continue=" + QUrl::toPercentEncoding(url + "/connecttest.txt");
        DialogScript script(window);
        script.expect(password_entry("HomeNet", "sim-home-pass"))
            .expect(confirmation("HomeNet", "Yes"))
            .expect(sign_in_decision("The external Wi-Fi \"HomeNet\" shows a sign-in page (as hotels, cafés, airports and trains do) "
                                     "and lets the RKV3MA reach the Internet only after someone signs in there in a browser.\n\n"
                                     "Sign-in page: " +
                                         page,
                                     "Open Sign-in Page"))
            .expect(success_box());
        click("HomeNet");
        run(script, 90000);
        QTRY_VERIFY(!window->isVisible());
        const qsizetype named = status_lines.indexOf(
            "The external network asks for a sign-in page in a browser before the RKV3MA can reach the Internet.");
        QVERIFY(named > 0);
        QCOMPARE(status_lines.at(named - 2), QStringLiteral("Ping 8.8.8.8: PASS"));
        QCOMPARE(status_lines.indexOf("Connected to INTERNET"), status_lines.size() - 1);
        check_what_was_left(script);
    }

    void location_permission_refused() {
        start(QStringLiteral("location-refused"));
        DialogScript script(window);
        script.expect(location_notice("Close"));
        run(script);
        QCOMPARE(window->status_text(), QStringLiteral("Windows Wi-Fi scan failed."));
        check_what_was_left(script);
    }
};

WIFI_CONFIG_TEST_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
