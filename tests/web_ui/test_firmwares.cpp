// Every exchange against the simulated device as each LuCI firmware plays it: the contract's
// device and the two stock dispatchers. The tool must get the same outcome from all three. And
// the air that the simulated device meets as real networks are: which submissions its client
// link joins, its access point while that link fails, its form's refusal of a key, and what the
// PC's Wi-Fi sees.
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

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace wifi_config;

namespace {

// The simulated device's own password (simulator-only value).
constexpr auto router_secret = "sim-admin";

// A scenario by name, with a wireless restart and a join of the PC's Wi-Fi that take no time.
rkv3ma_sim::Scenario quick(const char* name = "happy") {
    rkv3ma_sim::Scenario scenario = *rkv3ma_sim::scenario_named(name);
    scenario.restart_seconds = 0;
    scenario.join_seconds = 0;
    return scenario;
}

// The same with the device on the cable: it answers whatever the PC's Wi-Fi does.
rkv3ma_sim::Scenario on_cable(rkv3ma_sim::Scenario scenario = *rkv3ma_sim::scenario_named("happy")) {
    scenario.ethernet_only = true;
    return scenario;
}

// The device's access point and its client link as its wireless status tells them.
struct WirelessState {
    bool access_point_up = false;
    bool client_up = false;
    std::string client_ssid;
};

WirelessState wireless_state(const WebUiSession& web_ui) {
    WirelessState state;
    for (const auto& element : request_wireless_status(web_ui).json()) {
        if (element.value("id", "") == "wifi0.network1") state.access_point_up = element.value("up", false);
        if (element.value("id", "") == "wifi0.network2") {
            state.client_up = element.value("up", false);
            state.client_ssid = element.value("ssid", "");
        }
    }
    return state;
}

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

    void start(rkv3ma_sim::Firmware firmware, rkv3ma_sim::Scenario scenario = on_cable()) {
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

    // A Windows command as the simulated PC runs it: its output, or nothing when it failed.
    std::optional<std::string> command(const std::string& program, const std::vector<std::string>& args,
                                       const std::string& file = {}) {
        httplib::Client pc(base_url.toStdString());
        const auto result = pc.Post("/sim/command", nlohmann::json{{"program", program}, {"args", args}, {"file", file}}.dump(),
                                    "application/json");
        if (!result) return std::nullopt;
        const auto answer = nlohmann::json::parse(result->body);
        if (answer.value("exit", 1) != 0) return std::nullopt;
        return answer.value("stdout", "");
    }

    // The PC's Wi-Fi joins the device's access point, as the tool has it do.
    void join_device_wifi() {
        const std::string ssid = rkv3ma_sim::device_ssid;
        QVERIFY(command(
            "netsh", {"wlan", "add", "profile", "filename=device.xml"},
            "<WLANProfile><name>" + ssid + "</name><keyMaterial>" + rkv3ma_sim::device_wifi_key + "</keyMaterial></WLANProfile>"));
        QVERIFY(command("netsh", {"wlan", "connect", "name=" + ssid, "ssid=" + ssid}));
    }

    nlohmann::json seen_air() {
        httplib::Client pc(base_url.toStdString());
        const auto result = pc.Get("/sim/air");
        return result ? nlohmann::json::parse(result->body) : nlohmann::json();
    }
    bool device_in_air() {
        const nlohmann::json seen = seen_air();
        return std::any_of(seen.begin(), seen.end(), [](const auto& network) { return network["ssid"] == rkv3ma_sim::device_ssid; });
    }

    // Submits the client link's settings as the device's form takes them, with the restart that
    // stock LuCI's apply page asks for.
    static Answer submit(WebUiSession& web_ui, const QString& ssid, const QString& encryption, const QString& key,
                         bool disabled = false) {
        const FormFields form = {
            {QStringLiteral("cbi.submit"), QStringLiteral("1")},
            {QStringLiteral("cbid.wireless.wifi0.sta0_disabled"), disabled ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("cbid.wireless.wifi0.sta0_ssid"), ssid},
            {QStringLiteral("cbid.wireless.wifi0.sta0_encryption"), encryption},
            {QStringLiteral("cbid.wireless.wifi0.sta0_key"), key},
        };
        const QString stok_url = device_url(QStringLiteral("/cgi-bin/luci/;stok=") + web_ui.stok);
        const Answer answer = web_ui.session->post_form(stok_url + QStringLiteral("/admin/network/wwan"), form, 10);
        const QString configs = servicectl_restart_configs(answer.text);
        if (!configs.isEmpty()) web_ui.session->get(stok_url + QStringLiteral("/servicectl/restart/") + configs, 10);
        return answer;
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

    // Whether the client link associates: by the network's security and band, the encryption
    // that the form names and the key.
    void association_data() {
        using rkv3ma_sim::Security;
        QTest::addColumn<int>("security");
        QTest::addColumn<bool>("five_ghz");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("encryption");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("linked");
        const int wpa2 = static_cast<int>(Security::wpa2_personal);
        const QString net = QStringLiteral("TestNet");
        const QString its_key = QStringLiteral("test-net-pass");
        for (const char* encryption : {"mixed-psk", "psk", "psk2", "psk-mixed"}) {
            QTest::addRow("WPA2, %s, its key", encryption) << wpa2 << false << false << net << encryption << its_key << false << true;
        }
        QTest::newRow("WPA2, another key") << wpa2 << false << false << net << "mixed-psk"
                                           << "test-net-pas" << false << false;
        QTest::newRow("WPA2, the key in other capitals") << wpa2 << false << false << net << "mixed-psk"
                                                         << "Test-Net-Pass" << false << false;
        QTest::newRow("WPA2, no encryption") << wpa2 << false << false << net << "none" << its_key << false << false;
        QTest::newRow("WPA2, an encryption the form lacks") << wpa2 << false << false << net << "sae" << its_key << false << false;
        QTest::newRow("the name in other capitals") << wpa2 << false << false << "testnet"
                                                    << "mixed-psk" << its_key << false << false;
        QTest::newRow("WPA2, switched off") << wpa2 << false << false << net << "mixed-psk" << its_key << true << false;
        QTest::newRow("WPA2, hidden, its key") << wpa2 << false << true << net << "mixed-psk" << its_key << false << true;
        QTest::newRow("WPA2, 5 GHz, its key") << wpa2 << true << false << net << "mixed-psk" << its_key << false << false;
        QTest::newRow("WPA2/WPA3, its key")
            << static_cast<int>(Security::wpa2_wpa3) << false << false << net << "mixed-psk" << its_key << false << true;
        QTest::newRow("WPA3 only, its key")
            << static_cast<int>(Security::wpa3_sae) << false << false << net << "mixed-psk" << its_key << false << false;
        QTest::newRow("enterprise, a key")
            << static_cast<int>(Security::wpa2_enterprise) << false << false << net << "mixed-psk" << its_key << false << false;
        QTest::newRow("WEP, its key")
            << static_cast<int>(Security::wep) << false << false << net << "mixed-psk" << its_key << false << false;
        QTest::newRow("WEP, no encryption")
            << static_cast<int>(Security::wep) << false << false << net << "none" << its_key << false << false;
        const int open = static_cast<int>(Security::open);
        QTest::newRow("open, no encryption") << open << false << false << net << "none" << QString() << false << true;
        QTest::newRow("open, no encryption, a key beside it") << open << false << false << net << "none" << its_key << false << true;
        QTest::newRow("open, a passphrase") << open << false << false << net << "mixed-psk" << its_key << false << false;
        QTest::newRow("open, 5 GHz") << open << true << false << net << "none" << QString() << false << false;
    }
    void association() {
        QFETCH(int, security);
        QFETCH(bool, five_ghz);
        QFETCH(bool, hidden);
        QFETCH(QString, ssid);
        QFETCH(QString, encryption);
        QFETCH(QString, key);
        QFETCH(bool, disabled);
        QFETCH(bool, linked);
        rkv3ma_sim::Scenario scenario = on_cable(quick());
        scenario.more_networks.push_back({.ssid = "TestNet",
                                          .key = security == static_cast<int>(rkv3ma_sim::Security::open) ? "" : "test-net-pass",
                                          .signal = 70,
                                          .security = static_cast<rkv3ma_sim::Security>(security),
                                          .hidden = hidden,
                                          .five_ghz = five_ghz});
        start(rkv3ma_sim::Firmware::parts, scenario);
        WebUiSession web_ui;
        login(web_ui);
        QCOMPARE(submit(web_ui, ssid, encryption, key, disabled).status, 200L);
        const WirelessState state = wireless_state(web_ui);
        QCOMPARE(state.client_up, linked);
        QCOMPARE(state.client_ssid, ssid.toStdString());
    }

    // Stock OpenWrt's single radio takes the access point down while the client link cannot
    // associate, until a later submission switches the link off or lets it associate; the
    // contract device keeps it up. In wrong-password the user plugs the cable in once Windows'
    // Wi-Fi let go of the gone access point, and the device answers there.
    void access_point_follows_client_data() {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<bool>("follows");
        QTest::newRow("parts") << static_cast<int>(rkv3ma_sim::Firmware::parts) << false;
        QTest::newRow("stock-2014") << static_cast<int>(rkv3ma_sim::Firmware::stock_2014) << true;
        QTest::newRow("stock-2015") << static_cast<int>(rkv3ma_sim::Firmware::stock_2015) << true;
    }
    void access_point_follows_client() {
        QFETCH(int, firmware);
        QFETCH(bool, follows);
        start(static_cast<rkv3ma_sim::Firmware>(firmware), quick("wrong-password"));
        join_device_wifi();
        WebUiSession web_ui;
        login(web_ui);  // over the device's Wi-Fi
        QVERIFY(device_in_air());
        apply_wireless_settings(web_ui, {.ssid = QStringLiteral("HomeNet"), .key = QStringLiteral("wrong-pass")});
        QCOMPARE(device_in_air(), !follows);
        if (!follows) {
            const WirelessState state = wireless_state(web_ui);
            QVERIFY(state.access_point_up && !state.client_up);
            return;
        }
        QVERIFY(!rkv3ma_is_reachable({}));  // the PC's Wi-Fi lost the device, and no cable yet
        QVERIFY(command("netsh", {"wlan", "disconnect"}));
        QVERIFY(scan_router_wifi(web_ui).ssids.contains(QStringLiteral("HomeNet")));  // over the cable
        WirelessState state = wireless_state(web_ui);
        QVERIFY(!state.access_point_up && !state.client_up);

        submit(web_ui, QStringLiteral("HomeNet"), QStringLiteral("mixed-psk"), QStringLiteral("wrong-pass"), true);
        QVERIFY(device_in_air());
        state = wireless_state(web_ui);
        QVERIFY(state.access_point_up && !state.client_up);

        apply_wireless_settings(web_ui, {.ssid = QStringLiteral("HomeNet"), .key = QStringLiteral("wrong-pass")});
        QVERIFY(!device_in_air());
        apply_wireless_settings(web_ui, {.ssid = QStringLiteral("HomeNet"), .key = QStringLiteral("sim-home-pass")});
        QVERIFY(device_in_air());
        state = wireless_state(web_ui);
        QVERIFY(state.access_point_up && state.client_up);
    }

    // In form-rejects-key the form refuses a key with a byte outside printable ASCII: the form
    // again with status 200, nothing stored and nothing restarted (a later restart applies
    // nothing). Elsewhere the form takes such a key, which joins nothing.
    void form_refuses_key_data() {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("stored");
        for (const auto firmware : {rkv3ma_sim::Firmware::parts, rkv3ma_sim::Firmware::stock_2014, rkv3ma_sim::Firmware::stock_2015}) {
            const char* name = rkv3ma_sim::firmware_name(firmware);
            const int f = static_cast<int>(firmware);
            QTest::addRow("%s: a letter beyond ASCII", name) << f << "form-rejects-key" << QStringLiteral(u"sim-höme-pass") << false;
            QTest::addRow("%s: printable ASCII", name) << f << "form-rejects-key"
                                                       << "sim-home-pass" << true;
        }
        const int parts = static_cast<int>(rkv3ma_sim::Firmware::parts);
        QTest::newRow("a tab") << parts << "form-rejects-key"
                               << "sim-home\tpass" << false;
        QTest::newRow("DEL") << parts << "form-rejects-key"
                             << "sim-home-pass\x7f" << false;
        QTest::newRow("spaces and symbols") << parts << "form-rejects-key"
                                            << " ~!@#$%^&*()_+ " << true;
        QTest::newRow("another scenario: beyond ASCII taken") << parts << "happy" << QStringLiteral(u"sim-höme-pass") << true;
    }
    void form_refuses_key() {
        QFETCH(int, firmware);
        QFETCH(QString, scenario);
        QFETCH(QString, key);
        QFETCH(bool, stored);
        start(static_cast<rkv3ma_sim::Firmware>(firmware), on_cable(quick(scenario.toUtf8().constData())));
        WebUiSession web_ui;
        login(web_ui);
        QCOMPARE(submit(web_ui, QStringLiteral("HomeNet"), QStringLiteral("mixed-psk"), key).status, 200L);
        // A restart of the wireless applies what the form stored.
        web_ui.session->get(device_url(QStringLiteral("/cgi-bin/luci/;stok=%1/servicectl/restart/wireless").arg(web_ui.stok)), 10);
        const WirelessState state = wireless_state(web_ui);
        QCOMPARE(state.client_ssid, stored ? std::string("HomeNet") : std::string());
        QCOMPARE(state.client_up, key == QLatin1String("sim-home-pass"));
    }

    // What the PC's Wi-Fi sees (/sim/air and netsh) beside the device's scan page: every network
    // with its security, 5 GHz ones too, hidden ones without a name; the device's scan page lists
    // neither of those.
    void air_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("security");
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("on_scan_page");
        QTest::addColumn<QString>("netsh_lines");  // authentication / encryption
        QTest::newRow("happy") << "happy"
                               << "HomeNet" << false << "wpa2-personal" << 84 << true << "WPA2-Personal/CCMP";
        QTest::newRow("open-network") << "open-network"
                                      << "Cafe-Free-WiFi" << false << "open" << 77 << true << "Open/None";
        QTest::newRow("wpa3-only") << "wpa3-only"
                                   << "Home-WPA3" << false << "wpa3-sae" << 80 << true << "WPA3-Personal/CCMP";
        QTest::newRow("enterprise") << "enterprise"
                                    << "CorpNet" << false << "wpa2-enterprise" << 72 << true << "WPA2-Enterprise/CCMP";
        QTest::newRow("hidden-network") << "hidden-network"
                                        << "HiddenLab" << true << "wpa2-personal" << 66 << false << "WPA2-Personal/CCMP";
        QTest::newRow("5ghz-only") << "5ghz-only"
                                   << "Studio-5GHz" << false << "wpa2-personal" << 70 << false << "WPA2-Personal/CCMP";
    }
    void air() {
        QFETCH(QString, scenario);
        QFETCH(QString, ssid);
        QFETCH(bool, hidden);
        QFETCH(QString, security);
        QFETCH(int, signal);
        QFETCH(bool, on_scan_page);
        QFETCH(QString, netsh_lines);
        start(rkv3ma_sim::Firmware::parts, quick(scenario.toUtf8().constData()));
        join_device_wifi();
        const std::string shown = hidden ? std::string() : ssid.toStdString();
        const nlohmann::json seen = seen_air();
        const auto holds = [&seen](const nlohmann::json& network) {
            return std::find(seen.begin(), seen.end(), network) != seen.end();
        };
        QVERIFY2(holds({{"ssid", shown}, {"security", security.toStdString()}, {"signal", signal}}), seen.dump().c_str());
        QVERIFY(holds({{"ssid", rkv3ma_sim::device_ssid}, {"security", "wpa2-personal"}, {"signal", 92}}));
        QVERIFY(holds({{"ssid", "HomeNet"}, {"security", "wpa2-personal"}, {"signal", 84}}));
        QVERIFY(std::none_of(seen.begin(), seen.end(),
                             [&](const auto& network) { return hidden && network["ssid"] == ssid.toStdString(); }));

        WebUiSession web_ui;
        login(web_ui);
        const QStringList offered = scan_router_wifi(web_ui).ssids;
        QCOMPARE(offered.contains(ssid), on_scan_page);
        QVERIFY(offered.contains(QStringLiteral("HomeNet")));

        // netsh's block for the network: its SSID line, then the security lines.
        const auto networks = command("netsh", {"wlan", "show", "networks", "mode=bssid"});
        QVERIFY(networks);
        const QString text = QString::fromStdString(*networks);
        const QRegularExpression block(QStringLiteral("SSID \\d+ : %1\r\n    Network type +: Infrastructure\r\n"
                                                      "    Authentication +: %2\r\n    Encryption +: %3\r\n")
                                           .arg(QRegularExpression::escape(QString::fromStdString(shown)),
                                                netsh_lines.section(u'/', 0, 0), netsh_lines.section(u'/', 1, 1)));
        QVERIFY2(block.match(text).hasMatch(), qPrintable(text));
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
