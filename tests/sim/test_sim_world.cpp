// The simulated world itself, run in process: a world of two devices, each answering over its own
// Wi-Fi with a state of its own; a device that was set up before; and the log of the requests
// that reach a device, which must keep no secret.
#include "sim_world.h"
#include "test_main.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using json = nlohmann::json;

constexpr auto first_device = "RKV3MA-5F2A";
constexpr auto second_device = "RKV3MA-7C11";
const std::string wireless_status = "/admin/network/wireless_status/wifi0.network1,wifi0.network2";

// A login on one device: the token of its paths and its session cookie.
struct Login {
    std::string token;
    std::string cookie;
};

std::string first_match(const std::string& text, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : std::string();
}

// The element of a status document with this "id".
json element_of(const json& document, const std::string& id) {
    for (const json& element : document) {
        if (element.is_object() && element.value("id", "") == id) return element;
    }
    return json::object();
}

// The BSSID line of an SSID's block in netsh's network list; empty where the SSID is not listed.
std::string listed_bssid(const std::string& networks, const std::string& ssid) {
    const auto block = networks.find(" : " + ssid + "\r\n");
    if (block == std::string::npos) return {};
    const std::string label = "BSSID 1                 : ";
    const auto line = networks.find(label, block);
    return line == std::string::npos ? std::string()
                                     : networks.substr(line + label.size(), networks.find('\r', line) - line - label.size());
}

}  // namespace

class TestSimWorld : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<rkv3ma_sim::World> world;
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
    QTemporaryDir folder;
    std::string log_path;

    // A scenario's world with a restart and a join that take no time, its requests logged.
    void start(const char* scenario_name, rkv3ma_sim::Firmware firmware = rkv3ma_sim::Firmware::parts) {
        auto scenario = rkv3ma_sim::scenario_named(scenario_name);
        QVERIFY(scenario);
        scenario->firmware = firmware;
        scenario->restart_seconds = 0;
        scenario->join_seconds = 0;
        world = std::make_unique<rkv3ma_sim::World>(*scenario);
        log_path = folder.filePath(QStringLiteral("requests.log")).toStdString();
        QVERIFY(world->log_requests(log_path));
        const int port = world->bind();
        QVERIFY(port > 0);
        serving = std::thread([this] { world->listen(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_url_encode(false);  // the paths go out byte for byte as the tests write them
    }

    // A Windows command as the simulated PC runs it: its output, or nothing when it failed.
    std::optional<std::string> command(const std::vector<std::string>& args, const std::string& file = {}) {
        const auto result = client->Post("/sim/command", json{{"program", "netsh"}, {"args", args}, {"file", file}}.dump(),
                                         "application/json");
        if (!result) return std::nullopt;
        const json answer = json::parse(result->body);
        if (answer.value("exit", 1) != 0) return std::nullopt;
        return answer.value("stdout", "");
    }

    // Has the PC's Wi-Fi join a device's, as the tool does; false where the connect is refused.
    bool join(const std::string& ssid) {
        if (!command(
                {"wlan", "add", "profile", "filename=device.xml"},
                "<WLANProfile><name>" + ssid + "</name><keyMaterial>" + rkv3ma_sim::device_wifi_key + "</keyMaterial></WLANProfile>"))
            return false;
        return command({"wlan", "connect", "name=" + ssid, "ssid=" + ssid}).has_value();
    }

    std::vector<std::string> air_ssids() {
        std::vector<std::string> ssids;
        const auto result = client->Get("/sim/air");
        if (!result) return ssids;
        for (const json& network : json::parse(result->body)) ssids.push_back(network.value("ssid", ""));
        return ssids;
    }
    bool in_air(const std::string& ssid) {
        const auto ssids = air_ssids();
        return std::find(ssids.begin(), ssids.end(), ssid) != ssids.end();
    }

    // Logs in on the device that answers; empty where none does or the login is refused.
    Login login() {
        const auto result = client->Post("/cgi-bin/luci/", "luci_username=admin&luci_password=sim-admin",
                                         "application/x-www-form-urlencoded");
        if (!result) return {};
        // The token in the redirect's address or, where the page answers in place, in its links.
        return {first_match(result->get_header_value("Location") + " " + result->body, ";stok=([0-9a-f]+)"),
                first_match(result->get_header_value("Set-Cookie"), "sysauth=([0-9a-f]+)")};
    }

    httplib::Result get(const Login& session, const std::string& rest) {
        return client->Get("/cgi-bin/luci/;stok=" + session.token + rest, {{"Cookie", "sysauth=" + session.cookie}});
    }

    // The JSON of a status page, null where it answered otherwise.
    json status_document(const Login& session, const std::string& rest) {
        const auto result = get(session, rest);
        return result && result->status == 200 ? json::parse(result->body, nullptr, false) : json();
    }

    QStringList logged_lines() const {
        std::ifstream log(log_path);
        QStringList lines;
        for (std::string line; std::getline(log, line);) lines.append(QString::fromStdString(line));
        return lines;
    }
    std::string logged_text() const {
        std::ifstream log(log_path);
        return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    }

private slots:
    void cleanup() {
        client.reset();
        if (world) world->stop();
        if (serving.joinable()) serving.join();
        world.reset();
        std::remove(log_path.c_str());
    }

    void two_devices_in_the_air() {
        start("two-devices");
        const auto networks = command({"wlan", "show", "networks", "mode=bssid"});
        QVERIFY(networks);
        QCOMPARE(QString::fromStdString(listed_bssid(*networks, first_device)), QStringLiteral("02:1a:11:f0:5f:2a"));
        QCOMPARE(QString::fromStdString(listed_bssid(*networks, second_device)), QStringLiteral("02:1a:11:f0:7c:11"));
        QVERIFY(in_air(first_device));
        QVERIFY(in_air(second_device));
    }

    // Each device answers while the PC is on its Wi-Fi, with a login of its own: the other
    // device's token is no good there.
    void each_device_answers_over_its_wifi_data() {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("bssid");
        QTest::newRow("the first") << first_device << second_device << "02:1A:11:F0:5F:2A";
        QTest::newRow("the second") << second_device << first_device << "02:1A:11:F0:7C:11";
    }
    void each_device_answers_over_its_wifi() {
        QFETCH(QString, ssid);
        QFETCH(QString, other);
        QFETCH(QString, bssid);
        start("two-devices");
        QVERIFY(join(other.toStdString()));
        const Login other_login = login();
        QVERIFY(!other_login.token.empty());
        QVERIFY(join(ssid.toStdString()));
        const Login own_login = login();
        QVERIFY(!own_login.token.empty());

        const json access_point = element_of(status_document(own_login, wireless_status), "wifi0.network1");
        QCOMPARE(QString::fromStdString(access_point.value("ssid", "")), ssid);
        QCOMPARE(QString::fromStdString(access_point.value("bssid", "")), bssid);
        const auto interfaces = command({"wlan", "show", "interfaces"});
        QVERIFY(interfaces);
        QVERIFY(interfaces->find("AP BSSID               : " + bssid.toLower().toStdString()) != std::string::npos);
        QVERIFY(status_document(other_login, wireless_status).is_null());

        const QString status_line = ssid + QStringLiteral(" GET /cgi-bin/luci/;stok=...") + QString::fromStdString(wireless_status);
        QCOMPARE(logged_lines(), (QStringList{other + QStringLiteral(" POST /cgi-bin/luci/"),
                                              ssid + QStringLiteral(" POST /cgi-bin/luci/"), status_line, status_line}));
    }

    // A submission restarts only the device that took it; the second device's Wi-Fi never
    // returns, and the PC, which was on it, is then on nothing.
    void a_submission_restarts_that_device_alone_data() {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("returns");
        QTest::newRow("the first, which returns") << first_device << second_device << true;
        QTest::newRow("the second, which stays dark") << second_device << first_device << false;
    }
    void a_submission_restarts_that_device_alone() {
        QFETCH(QString, ssid);
        QFETCH(QString, other);
        QFETCH(bool, returns);
        start("two-devices");
        QVERIFY(join(ssid.toStdString()));
        const Login session = login();
        const auto submitted = client->Post(
            "/cgi-bin/luci/;stok=" + session.token + "/admin/network/wwan", {{"Cookie", "sysauth=" + session.cookie}},
            "cbi.submit=1&cbid.wireless.wifi0.sta0_disabled=0&cbid.wireless.wifi0.sta0_ssid=HomeNet"
            "&cbid.wireless.wifi0.sta0_encryption=mixed-psk&cbid.wireless.wifi0.sta0_key=sim-home-pass",
            "application/x-www-form-urlencoded");
        QVERIFY(submitted && submitted->status == 200);

        QCOMPARE(in_air(ssid.toStdString()), returns);
        QVERIFY(in_air(other.toStdString()));
        const auto interfaces = command({"wlan", "show", "interfaces"});
        QVERIFY(interfaces);
        QCOMPARE(interfaces->find("SSID                   : " + ssid.toStdString()) != std::string::npos, returns);
        QCOMPARE(join(ssid.toStdString()), returns);
        // The other device is there to join and answers.
        QVERIFY(join(other.toStdString()));
        QVERIFY(!login().token.empty());
    }

    // A device set up earlier: its status pages report the link to HomeNet and the lease before
    // anything is submitted, in each firmware's documents, and the Internet is reached through it.
    void a_configured_device_is_online_at_the_start_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("firmware");
        QTest::addColumn<bool>("online");
        QTest::newRow("configured, parts") << "configured" << int(rkv3ma_sim::Firmware::parts) << true;
        QTest::newRow("configured, stock-2014") << "configured" << int(rkv3ma_sim::Firmware::stock_2014) << true;
        QTest::newRow("configured, stock-2015") << "configured" << int(rkv3ma_sim::Firmware::stock_2015) << true;
        QTest::newRow("happy, a client of nothing") << "happy" << int(rkv3ma_sim::Firmware::parts) << false;
    }
    void a_configured_device_is_online_at_the_start() {
        QFETCH(QString, scenario);
        QFETCH(int, firmware);
        QFETCH(bool, online);
        start(scenario.toUtf8().constData(), static_cast<rkv3ma_sim::Firmware>(firmware));
        QVERIFY(join(first_device));
        const Login session = login();
        QVERIFY(!session.token.empty());

        const auto service = get(session, "/servicectl/status?_=1");
        QVERIFY(service && service->body.find("finish") != std::string::npos);
        const json wireless = status_document(session, wireless_status + "?_=1");
        QVERIFY(element_of(wireless, "wifi0.network1").value("up", false));
        const json client_link = element_of(wireless, "wifi0.network2");
        QCOMPARE(client_link.value("up", !online), online);
        QCOMPARE(client_link.value("ssid", "") == "HomeNet", online);
        QCOMPARE(client_link.value("assoclist", json::object()).empty(), !online);
        const json wwan = element_of(status_document(session, "/admin/network/iface_status/wan6_4g,wan_4g,wan_wired,wwan0?_=1"),
                                     "wwan0");
        QCOMPARE(wwan.value("is_up", !online), online);
        const json addresses = wwan.value("ipaddrs", json::array());
        QCOMPARE(addresses.is_array() && !addresses.empty() && addresses[0].value("addr", "") == "192.168.50.23", online);

        const auto internet = client->Get("/internet");
        QVERIFY(internet);
        QCOMPARE(internet->status == 200, online);
    }

    // What the log makes of a path: the query gone, the token masked, nothing that would break
    // its line or its fields.
    void a_logged_path_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("logged");
        QTest::newRow("a query") << "/cgi-bin/luci/?luci_password=sim-admin"
                                 << "/cgi-bin/luci/";
        QTest::newRow("a token") << "/cgi-bin/luci/;stok=0123abcd/admin/network/wwan?_=1"
                                 << "/cgi-bin/luci/;stok=.../admin/network/wwan";
        QTest::newRow("a token at the end") << "/cgi-bin/luci/;stok=0123abcd"
                                            << "/cgi-bin/luci/;stok=...";
        QTest::newRow("a tab and a space") << "/cgi-bin/luci/a%09b%20c"
                                           << "/cgi-bin/luci/a%09b%20c";
    }
    void a_logged_path() {
        QFETCH(QString, target);
        QFETCH(QString, logged);
        start("happy");
        QVERIFY(join(first_device));
        QVERIFY(client->Get(target.toStdString()));
        QCOMPARE(logged_lines(), QStringList{QStringLiteral("%1 GET %2").arg(first_device, logged)});
    }

    // Only the requests at the device's address, with "-" where no device answers; no body, so
    // neither the router's password nor a submitted key, and not the token.
    void the_request_log_keeps_no_secret() {
        start("happy");
        QVERIFY(client->Get("/cgi-bin/luci/"));  // the PC not on the device's Wi-Fi yet
        QVERIFY(join(first_device));
        QVERIFY(client->Get("/internet"));
        client->Get("/connecttest.txt");  // a site that nothing leads to yet: the connection ends unanswered
        const Login session = login();
        QVERIFY(!session.token.empty());
        QVERIFY(client->Post("/cgi-bin/luci/;stok=" + session.token + "/admin/network/wwan", {{"Cookie", "sysauth=" + session.cookie}},
                             "cbid.wireless.wifi0.sta0_ssid=HomeNet&cbid.wireless.wifi0.sta0_encryption=mixed-psk"
                             "&cbid.wireless.wifi0.sta0_key=sim-home-pass",
                             "application/x-www-form-urlencoded"));
        QCOMPARE(logged_lines(),
                 (QStringList{QStringLiteral("- GET /cgi-bin/luci/"), QStringLiteral("%1 POST /cgi-bin/luci/").arg(first_device),
                              QStringLiteral("%1 POST /cgi-bin/luci/;stok=.../admin/network/wwan").arg(first_device)}));
        const std::string text = logged_text();
        for (const std::string& secret : {std::string("sim-admin"), std::string("sim-home-pass"), session.token, session.cookie})
            QVERIFY(text.find(secret) == std::string::npos);
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestSimWorld)
#include "test_sim_world.moc"
