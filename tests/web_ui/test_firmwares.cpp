// Every exchange against the simulated device as each LuCI firmware plays it: the contract's
// device and the two stock dispatchers. The tool must get the same outcome from all three.
#include "failures.h"
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"
#include "web_ui/exchanges.h"
#include "web_ui/luci_answers.h"
#include "web_ui/scan_page.h"

#include "luci_firmware.h"
#include "sim_world.h"
#include "test_main.h"

#include <httplib.h>

#include <QTest>

#include <memory>
#include <thread>

using namespace wifi_config;

namespace {

// The simulated device's own password (simulator-only value).
constexpr auto router_secret = "sim-admin";

constexpr rkv3ma_sim::Firmware all_firmwares[] = {rkv3ma_sim::Firmware::parts, rkv3ma_sim::Firmware::stock_2014,
                                                  rkv3ma_sim::Firmware::stock_2015};

QString text_of(const std::string& page) {
    return QString::fromStdString(page);
}

}  // namespace

class TestFirmwares : public QObject {
    Q_OBJECT

public:
    // libcurl's process-wide set-up, before the application and any thread exist.
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<rkv3ma_sim::World> world;
    std::thread serving;
    QString base_url;

    void start(rkv3ma_sim::Firmware firmware) {
        rkv3ma_sim::Scenario scenario;
        scenario.ethernet_only = true;  // the device answers whatever the PC's Wi-Fi does
        scenario.firmware = firmware;
        world = std::make_unique<rkv3ma_sim::World>(scenario);
        const int port = world->bind();
        QVERIFY(port > 0);
        serving = std::thread([this] { world->listen(); });
        base_url = QStringLiteral("http://127.0.0.1:%1").arg(port);
        Settings s;
        s.BASE_URL = base_url;
        install_settings(s);
    }

    void expire_session() {
        httplib::Client control(base_url.toStdString());
        QVERIFY(control.Post("/sim/control", R"({"expire_session": true})", "application/json"));
    }

private slots:
    void init() { qputenv(router_password_variable, router_secret); }
    void cleanup() {
        if (world) world->stop();
        if (serving.joinable()) serving.join();
        world.reset();
        install_settings(Settings{});
    }

    void exchanges_data() {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<QString>("exchange");
        QTest::addColumn<QString>("outcome");
        const QString login_failed = QStringLiteral("LuCI login failed. Check the RKV3MA connection and the admin password.");
        const QString scan_expired = QStringLiteral("The LuCI session expired during the Wi-Fi scan.");
        for (const auto firmware : {rkv3ma_sim::Firmware::parts, rkv3ma_sim::Firmware::stock_2014, rkv3ma_sim::Firmware::stock_2015}) {
            const char* name = rkv3ma_sim::firmware_name(firmware);
            const int f = static_cast<int>(firmware);
            QTest::addRow("%s: first GET", name) << f << "first GET"
                                                 << "passes";
            QTest::addRow("%s: login ok", name) << f << "login ok"
                                                << "token";
            QTest::addRow("%s: login refused", name) << f << "login refused" << login_failed;
            QTest::addRow("%s: lapsed scan", name) << f << "lapsed scan" << scan_expired;
            QTest::addRow("%s: lapsed submission", name) << f << "lapsed submission"
                                                         << "renewed once, accepted";
            QTest::addRow("%s: lapsed status request", name) << f << "lapsed status request"
                                                             << "lapsed, then read";
            QTest::addRow("%s: servicectl lapsed", name) << f << "servicectl lapsed"
                                                         << "lapsed, then read";
        }
    }
    void exchanges() {
        QFETCH(int, firmware);
        QFETCH(QString, exchange);
        QFETCH(QString, outcome);
        start(static_cast<rkv3ma_sim::Firmware>(firmware));
        QString result;
        try {
            WebUiSession web_ui;
            if (exchange == QLatin1String("first GET")) {
                check_rkv3ma_access({});
                result = QStringLiteral("passes");
            } else if (exchange == QLatin1String("login refused")) {
                qputenv(router_password_variable, "not-the-password");
                login(web_ui);
            } else {
                login(web_ui);
                result = web_ui.stok.isEmpty() ? QString() : QStringLiteral("token");
                const QString first_token = web_ui.stok;
                if (exchange != QLatin1String("login ok")) expire_session();
                if (exchange == QLatin1String("lapsed scan")) {
                    scan_router_wifi(web_ui);
                } else if (exchange == QLatin1String("lapsed submission")) {
                    apply_wireless_settings(web_ui, {.ssid = QStringLiteral("HomeNet"), .key = QStringLiteral("sim-home-pass")});
                    if (web_ui.stok != first_token) result = QStringLiteral("renewed once, accepted");
                } else if (exchange != QLatin1String("login ok")) {
                    const bool service = exchange == QLatin1String("servicectl lapsed");
                    auto request = service ? request_service_status : request_wireless_status;
                    const bool lapsed = login_lapsed(request(web_ui));
                    login_again(web_ui);
                    const Answer again = request(web_ui);
                    const bool read = !login_lapsed(again) && (service ? status_is_finish(again) : again.json().is_array());
                    result = lapsed && read ? QStringLiteral("lapsed, then read") : QStringLiteral("not recognised");
                }
            }
        } catch (const Failure& failure) {
            result = failure.message();
        }
        QCOMPARE(result, outcome);
    }

    // Each firmware's scan page, read as the tool reads it: every name with the signal beside
    // it, and the encryption choice of an open network.
    void scan_pages_data() {
        QTest::addColumn<int>("firmware");
        for (const auto firmware : all_firmwares)
            QTest::addRow("%s", rkv3ma_sim::firmware_name(firmware)) << static_cast<int>(firmware);
    }
    void scan_pages() {
        QFETCH(int, firmware);
        const auto& traits = rkv3ma_sim::traits_of(static_cast<rkv3ma_sim::Firmware>(firmware));
        const std::vector<std::pair<std::string, int>> networks = {{"HomeNet", 82}, {traits.tricky_ssid, 47}, {"Office", 0}};
        const ScanPageNetworks read = read_scan_page(text_of(rkv3ma_sim::scan_page(traits, "t0ken", networks)));
        const QString tricky = QString::fromUtf8(traits.tricky_ssid);
        QCOMPARE(read.ssids, (QStringList{"HomeNet", tricky, "Office"}));
        QCOMPARE(read.quality, (QHash<QString, int>{{"HomeNet", 82}, {tricky, 47}, {"Office", 0}}));
        QCOMPARE(read.open_encryption, QStringLiteral("none"));
    }

    // The form's refusal in each firmware's markup is found and names the field; the answer to
    // a submission that went through, and the other pages, show none.
    void refusals_data() {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        const QString refused = QStringLiteral("The RKV3MA's form refused ");
        const QString canned = QStringLiteral("One or more fields contain invalid values!");
        const QString own = QStringLiteral("Use 1 to 32 characters & no <tabs>");
        for (const auto firmware : all_firmwares) {
            const char* name = rkv3ma_sim::firmware_name(firmware);
            const int f = static_cast<int>(firmware);
            const bool contract = rkv3ma_sim::traits_of(firmware).scan_form == rkv3ma_sim::ScanForm::contract;
            QTest::addRow("%s: password", name) << f << "sta0_key" << QString() << refused + "the password: " + canned;
            QTest::addRow("%s: network name, with the validator's words", name)
                << f << "sta0_ssid" << own << refused + "the network name: " + (contract ? canned + " " : QString()) + own + ".";
            QTest::addRow("%s: encryption", name) << f << "sta0_encryption" << QString() << refused + "the encryption: " + canned;
            QTest::addRow("%s: another field", name)
                << f << "sta0_band" << QString() << refused + "the field \"sta0_band\": " + canned;
        }
    }
    void refusals() {
        QFETCH(int, firmware);
        QFETCH(QString, option);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        const auto& traits = rkv3ma_sim::traits_of(static_cast<rkv3ma_sim::Firmware>(firmware));
        QCOMPARE(submission_refusal(
                     text_of(rkv3ma_sim::refused_submission_page(traits, "t0ken", option.toStdString(), message.toStdString()))),
                 expected);
    }
    void other_pages_show_no_refusal_data() { scan_pages_data(); }
    void other_pages_show_no_refusal() {
        QFETCH(int, firmware);
        const auto& traits = rkv3ma_sim::traits_of(static_cast<rkv3ma_sim::Firmware>(firmware));
        QCOMPARE(submission_refusal(text_of(rkv3ma_sim::submission_page(traits, "t0ken"))), QString());
        QCOMPARE(submission_refusal(text_of(rkv3ma_sim::login_page(traits, "/cgi-bin/luci/", true))), QString());
        QCOMPARE(submission_refusal(text_of(rkv3ma_sim::scan_page(traits, "t0ken", {{"HomeNet", 82}}))), QString());
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestFirmwares)
#include "test_firmwares.moc"
