#include "raw_listener.h"
#include "sim_client.h"
#include "test_main.h"
#include "windows_net/visible_networks.h"

#include <QTest>

using namespace wifi_config;

Q_DECLARE_METATYPE(wifi_config::WifiSecurity)

class TestSimClient : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { install_pc_wifi(nullptr); }

    // What the simulator's /sim/air says, as the Linux demo's PC sees it.
    void the_pc_wifi_from_the_air() {
        testing::RawListener simulator("HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n"
                                       R"([{"ssid": "HomeNet", "security": "wpa2-personal", "signal": 84},)"
                                       R"( {"ssid": "Both \u00e9", "security": "wpa2-wpa3", "signal": 70},)"
                                       R"( {"ssid": "New", "security": "wpa3-sae", "signal": 55},)"
                                       R"( {"ssid": "Office", "security": "wpa2-enterprise", "signal": 140},)"
                                       R"( {"ssid": "Cafe", "security": "open", "signal": -3},)"
                                       R"( {"ssid": "Old", "security": "wep", "signal": 30},)"
                                       R"( {"ssid": "Odd", "security": "wpa4", "signal": 20},)"
                                       R"( {"ssid": "", "security": "wpa2-personal", "signal": 10},)"
                                       R"( {"ssid": "", "security": "open", "signal": 12},)"
                                       R"( {"ssid": "HomeNet", "security": "wpa3-sae", "signal": 90}])");
        install_simulated_pc_wifi(simulator.url());
        const auto seen = pc_wifi()->visible_networks();
        QVERIFY(seen);
        const QList<SeenNetwork> expected{
            {"HomeNet", WifiSecurity::personal, 90},
            {QStringLiteral(u"Both é"), WifiSecurity::personal, 70},
            {"New", WifiSecurity::wpa3_only, 55},
            {"Office", WifiSecurity::enterprise, 100},
            {"Cafe", WifiSecurity::open, 0},
            {"Old", WifiSecurity::wep, 30},
            {"Odd", WifiSecurity::unknown, 20},
            {"", WifiSecurity::personal, 10},
            {"", WifiSecurity::open, 12},
        };
        QCOMPARE(seen->size(), expected.size());
        for (qsizetype i = 0; i < seen->size(); ++i) {
            QCOMPARE(seen->at(i).ssid, expected[i].ssid);
            QCOMPARE(seen->at(i).security, expected[i].security);
            QCOMPARE(seen->at(i).quality, expected[i].quality);
        }
        QVERIFY(!simulator.received().empty());
        QVERIFY(simulator.received().front().startsWith("GET /sim/air "));
    }

    void nothing_without_a_list_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("refused") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\n[]");
        QTest::newRow("not JSON") << QByteArray("HTTP/1.0 200 OK\r\n\r\n[{\"ssid\": ");
        QTest::newRow("not a list") << QByteArray("HTTP/1.0 200 OK\r\n\r\n{\"ssid\": \"HomeNet\"}");
    }
    void nothing_without_a_list() {
        QFETCH(QByteArray, reply);
        testing::RawListener simulator(reply);
        install_simulated_pc_wifi(simulator.url());
        QVERIFY(!pc_wifi()->visible_networks());
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestSimClient)
#include "test_sim_client.moc"
