#include "test_main.h"
#include "windows_net/visible_networks.h"

#include <QTest>

#ifdef _WIN32
#include "environment.h"
#include "raw_listener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#endif

using namespace wifi_config;

Q_DECLARE_METATYPE(wifi_config::WifiSecurity)

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

#ifdef _WIN32
// The stand-in wlanapi.dll in the Wine prefix's system folder reads these from the process's
// environment at every call.
void set_variable(const char* name, const QByteArray& value) {
    if (value.isNull()) {
        qunsetenv(name);
    } else {
        testing::set_environment(name, QString::fromLatin1(value));
    }
}
#endif

}  // namespace

class TestVisibleNetworks : public QObject {
    Q_OBJECT

private slots:
    void rsn_elements_data() {
        QTest::addColumn<QByteArray>("ies");
        QTest::addColumn<int>("shown");  // how many bytes the reader is given; -1: all
        QTest::addColumn<WifiSecurity>("expected");
        // A beacon's elements: SSID "HomeNet", supported rates, DS channel, then the RSN element.
        const QByteArray head = hex("00 07 486f6d654e6574 01 08 82848b960c121824 03 01 06");
        const auto row = [&](const char* name, const char* rsn, WifiSecurity expected, int shown = -1) {
            QTest::newRow(name) << head + hex(rsn) << (shown < 0 ? -1 : int(head.size()) + shown) << expected;
        };
        row("WPA2-Personal", "30 14 0100 000fac04 0100 000fac04 0100 000fac02 0c00", WifiSecurity::personal);
        row("transition mode, SAE listed first", "30 18 0100 000fac04 0100 000fac04 0200 000fac08 000fac02 8000",
            WifiSecurity::personal);
        row("PSK-SHA256 beside SAE", "30 18 0100 000fac04 0100 000fac04 0200 000fac06 000fac08 c000", WifiSecurity::personal);
        row("TKIP and CCMP pairwise, PSK", "30 18 0100 000fac02 0200 000fac02 000fac04 0100 000fac02 0000", WifiSecurity::personal);
        row("WPA3-Personal (SAE)", "30 14 0100 000fac04 0100 000fac04 0100 000fac08 c000", WifiSecurity::wpa3_only);
        row("SAE and FT over SAE", "30 18 0100 000fac04 0100 000fac04 0200 000fac08 000fac09 c000", WifiSecurity::wpa3_only);
        row("OWE", "30 14 0100 000fac04 0100 000fac04 0100 000fac12 c000", WifiSecurity::wpa3_only);
        row("WPA2-Enterprise", "30 14 0100 000fac04 0100 000fac04 0100 000fac01 0000", WifiSecurity::enterprise);
        row("802.1X with FT and SHA-256", "30 1c 0100 000fac04 0100 000fac04 0300 000fac01 000fac03 000fac05 0000",
            WifiSecurity::enterprise);
        row("WPA3-Enterprise 192-bit", "30 14 0100 000fac09 0100 000fac09 0100 000fac0c e000", WifiSecurity::enterprise);
        row("a PSK type under another OUI is not PSK", "30 14 0100 000fac04 0100 000fac04 0100 0050f202 0000", WifiSecurity::unknown);
        row("the element ends before key management: 802.1X", "30 0c 0100 000fac04 0100 000fac04", WifiSecurity::enterprise);
        row("version alone: every field its default (802.1X)", "30 02 0100", WifiSecurity::enterprise);
        row("an unknown version", "30 14 0200 000fac04 0100 000fac04 0100 000fac02 0000", WifiSecurity::unknown);
        row("no key management suites", "30 10 0100 000fac04 0100 000fac04 0000 0000", WifiSecurity::unknown);
        row("more suites counted than the element holds", "30 12 0100 000fac04 0100 000fac04 0300 000fac02", WifiSecurity::unknown);
        row("pairwise count past the element", "30 0a 0100 000fac04 ffff 000fac04", WifiSecurity::unknown);
        row("a count cut in half", "30 0d 0100 000fac04 0100 000fac04 01", WifiSecurity::unknown);
        row("the group cipher cut", "30 04 0100 000f", WifiSecurity::unknown);
        // The bytes past what the reader is given would make it PSK.
        row("the element runs past the end of the data", "30 14 0100 000fac04 0100 000fac04 0100 000fac02 0000", WifiSecurity::unknown,
            12);
        row("the data ends inside the suite", "30 14 0100 000fac04 0100 000fac04 0100 000fac02 0000", WifiSecurity::unknown, 20);
        row("the data ends after the element's ID", "30 14 0100 000fac04 0100 000fac04 0100 000fac02 0000", WifiSecurity::unknown, 1);
        row("no RSN element (an open network)", "", WifiSecurity::unknown);
        row("WPA's vendor element alone", "dd 16 0050f201 0100 0050f202 0100 0050f202 0100 0050f202", WifiSecurity::unknown);
        QTest::newRow("a hidden name, then the RSN element")
            << hex("00 00 30 14 0100 000fac04 0100 000fac04 0100 000fac02 0000") << -1 << WifiSecurity::personal;
        QTest::newRow("an element longer than the data before the RSN one")
            << hex("00 20 414243 30 14 0100 000fac04 0100 000fac04 0100 000fac02 0000") << -1 << WifiSecurity::unknown;
        QTest::newRow("nothing") << QByteArray() << -1 << WifiSecurity::unknown;
        QTest::newRow("one byte") << hex("30") << -1 << WifiSecurity::unknown;
    }
    void rsn_elements() {
        QFETCH(QByteArray, ies);
        QFETCH(int, shown);
        QFETCH(WifiSecurity, expected);
        const QByteArrayView view = shown < 0 ? QByteArrayView(ies) : QByteArrayView(ies).first(shown);
        QCOMPARE(security_of_rsn_element(view), expected);
    }

    void native_wifi_numbers_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<uint>("auth");
        QTest::addColumn<uint>("cipher");
        QTest::addColumn<WifiSecurity>("expected");
        QTest::newRow("security off") << false << 1u << 0u << WifiSecurity::open;
        QTest::newRow("open system with WEP-40") << true << 1u << 0x1u << WifiSecurity::wep;
        QTest::newRow("open system with WEP-104") << true << 1u << 0x5u << WifiSecurity::wep;
        QTest::newRow("open system with WEP") << true << 1u << 0x101u << WifiSecurity::wep;
        QTest::newRow("shared key") << true << 2u << 0x101u << WifiSecurity::wep;
        QTest::newRow("WPA-Personal") << true << 4u << 0x2u << WifiSecurity::personal;
        QTest::newRow("WPA2-Personal") << true << 7u << 0x4u << WifiSecurity::personal;
        QTest::newRow("WPA-Enterprise") << true << 3u << 0x2u << WifiSecurity::enterprise;
        QTest::newRow("WPA2-Enterprise") << true << 6u << 0x4u << WifiSecurity::enterprise;
        QTest::newRow("WPA3-Enterprise 192-bit") << true << 8u << 0x9u << WifiSecurity::enterprise;
        QTest::newRow("WPA3-Enterprise") << true << 11u << 0x4u << WifiSecurity::enterprise;
        QTest::newRow("WPA3-Personal") << true << 9u << 0x4u << WifiSecurity::wpa3_only;
        QTest::newRow("OWE") << true << 10u << 0x4u << WifiSecurity::wpa3_only;
        QTest::newRow("open system, secured, no WEP") << true << 1u << 0x4u << WifiSecurity::unknown;
        QTest::newRow("WPA-None (ad hoc)") << true << 5u << 0x2u << WifiSecurity::unknown;
        QTest::newRow("a vendor's own") << true << 0x80000001u << 0x80000001u << WifiSecurity::unknown;
    }
    void native_wifi_numbers() {
        QFETCH(bool, enabled);
        QFETCH(uint, auth);
        QFETCH(uint, cipher);
        QFETCH(WifiSecurity, expected);
        QCOMPARE(security_of_native_wifi(enabled, auth, cipher), expected);
    }

    void one_entry_per_name() {
        const QList<SeenNetwork> listed{
            {"Home", WifiSecurity::wpa3_only, 80},  {"", WifiSecurity::personal, 10},     {"Cafe", WifiSecurity::open, 30},
            {"Home", WifiSecurity::personal, 40},   {"home", WifiSecurity::wep, 20},      {"", WifiSecurity::personal, 10},
            {"Home", WifiSecurity::enterprise, 60}, {"Lab", WifiSecurity::unknown, 50},   {"Lab", WifiSecurity::enterprise, 5},
            {"Cafe", WifiSecurity::personal, 35},   {"Away", WifiSecurity::wep, 1},       {"Away", WifiSecurity::unknown, 9},
            {"Mesh", WifiSecurity::open, 70},       {"Mesh", WifiSecurity::wpa3_only, 2},
        };
        const QList<SeenNetwork> expected{
            {"Home", WifiSecurity::personal, 80}, {"", WifiSecurity::personal, 10}, {"Cafe", WifiSecurity::personal, 35},
            {"home", WifiSecurity::wep, 20},      {"", WifiSecurity::personal, 10}, {"Lab", WifiSecurity::enterprise, 50},
            {"Away", WifiSecurity::wep, 9},       {"Mesh", WifiSecurity::open, 70},
        };
        const QList<SeenNetwork> merged = merge_seen_networks(listed);
        QCOMPARE(merged.size(), expected.size());
        for (qsizetype i = 0; i < merged.size(); ++i) {
            QCOMPARE(merged[i].ssid, expected[i].ssid);
            QCOMPARE(merged[i].security, expected[i].security);
            QCOMPARE(merged[i].quality, expected[i].quality);
        }
    }

#ifdef _WIN32
    // The real Native Wifi reading against the stand-in wlanapi.dll of the Wine prefix.
    void init() {
        set_variable("RKV3MA_SIM_URL", {});
        set_variable("RKV3MA_WLANAPI_MODE", {});
        set_variable("RKV3MA_WLANAPI_LOG", {});
    }

    void networks_as_windows_lists_them_data() {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<WifiSecurity>("transition");
        QTest::newRow("access points readable") << QByteArray("networks") << WifiSecurity::personal;
        // Without the beacons the list's word stands.
        QTest::newRow("access points unreadable") << QByteArray("bss-fails") << WifiSecurity::wpa3_only;
    }
    void networks_as_windows_lists_them() {
        QFETCH(QByteArray, mode);
        QFETCH(WifiSecurity, transition);
        const QTemporaryDir folder;
        const QString log = folder.filePath(QStringLiteral("wlanapi.log"));
        set_variable("RKV3MA_WLANAPI_MODE", mode);
        set_variable("RKV3MA_WLANAPI_LOG", QDir::toNativeSeparators(log).toLatin1());
        const auto seen = pc_wifi()->visible_networks();
        QVERIFY(seen);
        const QList<SeenNetwork> expected{
            {"HomeNet", WifiSecurity::personal, 84},  {QStringLiteral(u"Café 小米"), WifiSecurity::open, 61},
            {"Both-Generations", transition, 70},     {"Only-WPA3", WifiSecurity::wpa3_only, 77},  // the second adapter's quality
            {"Office", WifiSecurity::enterprise, 40}, {QStringLiteral(u"Old\uFFFD\uFFFDWep"), WifiSecurity::wep, 30},
            {"", WifiSecurity::personal, 22},         {"", WifiSecurity::open, 15},
        };
        QCOMPARE(seen->size(), expected.size());
        for (qsizetype i = 0; i < seen->size(); ++i) {
            QCOMPARE(seen->at(i).ssid, expected[i].ssid);
            QCOMPARE(seen->at(i).security, expected[i].security);
            QCOMPARE(seen->at(i).quality, expected[i].quality);
        }
        // Every list handed out given back, the handle closed, the flags as documented.
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> calls = file.readAll().replace('\r', "").split('\n');
        const auto count = [&](const char* part) {
            return std::count_if(calls.begin(), calls.end(), [&](const QByteArray& call) { return call.contains(part); });
        };
        QCOMPARE(count("networks 10"), 3);
        QCOMPARE(count("bss 10"), 2);  // only the adapters that list an SAE network, once each
        QCOMPARE(count("free of"), 0);
        QCOMPARE(count("free"), 1 + 3 + (mode == "networks" ? 2 : 0));
        QCOMPARE(count("with"), 0);  // a wrong handle, flags, a name with "any" type
        QCOMPARE(count("close"), 1);
    }

    void nothing_when_windows_cannot_tell_data() {
        QTest::addColumn<QByteArray>("mode");
        QTest::newRow("location access refused") << QByteArray("list-refused");
        QTest::newRow("no Wi-Fi adapter") << QByteArray("none");
        QTest::newRow("the service stopped") << QByteArray("open-fails");
        QTest::newRow("the adapters unreadable") << QByteArray("enum-fails");
    }
    void nothing_when_windows_cannot_tell() {
        QFETCH(QByteArray, mode);
        set_variable("RKV3MA_WLANAPI_MODE", mode);
        QVERIFY(!pc_wifi()->visible_networks());
    }

    // The stand-in as the Windows demo has it: what the simulator says is on the air.
    void networks_from_the_simulator() {
        testing::RawListener simulator(
            "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n"
            // JSON's escapes in the name: "Caf\u00e9 \"Q\" \\ \ud83d\ude00" (moc misreads them in a raw string).
            "[{\"ssid\": \"Caf\\u00e9 \\\"Q\\\" \\\\ \\ud83d\\ude00\", \"security\": \"wpa2-wpa3\", \"signal\": 66},"
            R"( {"ssid": "", "security": "wpa3-sae", "signal": 12},)"
            R"( {"signal": 90, "extra": true, "ssid": "Plain", "security": "wpa2-enterprise"},)"
            "\n {\"ssid\": \"Raw \xc3\xa9\", \"security\": \"wep\", \"signal\": 5}, {\"ssid\": \"Free\", \"security\": \"open\", "
            "\"signal\": 100}]");
        set_variable("RKV3MA_SIM_URL", simulator.url().toLatin1());
        const auto seen = pc_wifi()->visible_networks();
        QVERIFY(seen);
        const QList<SeenNetwork> expected{
            {QStringLiteral(u"Café \"Q\" \\ 😀"), WifiSecurity::personal, 66},
            {"", WifiSecurity::wpa3_only, 12},
            {"Plain", WifiSecurity::enterprise, 90},
            {QStringLiteral(u"Raw é"), WifiSecurity::wep, 5},
            {"Free", WifiSecurity::open, 100},
        };
        QCOMPARE(seen->size(), expected.size());
        for (qsizetype i = 0; i < seen->size(); ++i) {
            QCOMPARE(seen->at(i).ssid, expected[i].ssid);
            QCOMPARE(seen->at(i).security, expected[i].security);
            QCOMPARE(seen->at(i).quality, expected[i].quality);
        }
        QVERIFY(!simulator.received().empty());
        QVERIFY(simulator.received().front().startsWith("GET /sim/air HTTP/1.0\r\n"));
    }

    void nothing_when_the_simulator_fails() {
        testing::RawListener simulator("HTTP/1.0 503 Service Unavailable\r\n\r\n[]");
        set_variable("RKV3MA_SIM_URL", simulator.url().toLatin1());
        QVERIFY(!pc_wifi()->visible_networks());
    }
#endif
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestVisibleNetworks)
#include "test_visible_networks.moc"
