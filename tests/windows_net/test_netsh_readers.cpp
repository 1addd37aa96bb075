#include "test_main.h"
#include "windows_net/command_runner.h"
#include "windows_net/wifi_scan.h"

#include <QFile>
#include <QTest>

using namespace wifi_config;

namespace {

// A captured netsh output as the runner hands it on: decoded, line ends turned into LF.
QString fixture(const QString& name) {
    QFile file(QStringLiteral(WIFI_CONFIG_TEST_DATA "/netsh/") + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(name));
    return normalize_line_ends(QString::fromUtf8(file.readAll()));
}

}  // namespace

class TestNetshReaders : public QObject {
    Q_OBJECT

private slots:
    void network_ssids_in_several_languages_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        // Trimmed, the hidden network left out, the repeat kept at its first place.
        QTest::newRow("English") << "networks_en.txt" << QStringList{"RKV3MA-5F2A", "Home Network", QStringLiteral(u"Café & Bar")};
        QTest::newRow("German") << "networks_de.txt" << QStringList{"FRITZ!Box 7590 XY", "rkv3ma-lab"};
        QTest::newRow("French") << "networks_fr.txt" << QStringList{"Livebox-1234", QStringLiteral(u"Maison d'été")};
        QTest::newRow("Spanish") << "networks_es.txt" << QStringList{"MOVISTAR_1A2B", QStringLiteral(u"Señal Fuerte")};
        QTest::newRow("Italian") << "networks_it.txt" << QStringList{"TIM-12345678", "FASTWEB-ABC"};
        QTest::newRow("Chinese") << "networks_zh.txt" << QStringList{"ChinaNet-ABCD", QStringLiteral(u"小米路由器")};
    }
    void network_ssids_in_several_languages() {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        QCOMPARE(read_netsh_network_ssids(fixture(file)), expected);
    }

    void network_ssid_lines_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("hidden network: the next line is not its SSID") << "SSID 1 :\nLobby\nSSID 2 : Next" << QStringList{"Next"};
        QTest::newRow("BSSID lines are not SSIDs") << "    BSSID 1 : aa:bb\nSSID 2 : Net" << QStringList{"Net"};
        QTest::newRow("other capitals are not the word") << "ssid 1 : low\nSsid 2 : mixed\nSSID 3 : Up" << QStringList{"Up"};
        QTest::newRow("a number is required") << "SSID : none\nSSID  : none\nSSID 12 : Twelve" << QStringList{"Twelve"};
        QTest::newRow("white space needed before the number") << "SSID1 : glued\nSSID\t7\t:\tTabbed" << QStringList{"Tabbed"};
        QTest::newRow("leading white space of any kind")
            << QStringLiteral(u"\t SSID 1 : A\n\u3000SSID 2 : B") << QStringList{"A", "B"};
        QTest::newRow("colon inside the SSID stays") << "SSID 1 : a : b" << QStringList{"a : b"};
        QTest::newRow("replacement characters are read as they are")
            << QStringLiteral(u"SSID 1 : Caf\uFFFD\nSSID 2 : Ok") << QStringList{QStringLiteral(u"Caf\uFFFD"), "Ok"};
        QTest::newRow("exact repeats only") << "SSID 1 : Net\nSSID 2 : NET\nSSID 3 : Net " << QStringList{"Net", "NET"};
        QTest::newRow("nothing visible") << "Interface name : Wi-Fi\nThere are 0 networks currently visible." << QStringList{};
    }
    void network_ssid_lines() {
        QFETCH(QString, output);
        QFETCH(QStringList, expected);
        QCOMPARE(read_netsh_network_ssids(output), expected);
    }

    void current_ssid_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two interfaces: the first wins, trimmed") << fixture("interfaces_en_two.txt") << "RKV3MA-5F2A";
        QTest::newRow("French, BSSID label before the SSID line") << fixture("interfaces_fr.txt") << "Livebox-1234";
        QTest::newRow("disconnected") << fixture("interfaces_en_disconnected.txt") << "";
        QTest::newRow("nothing after the colon decides") << "    SSID :   \n    SSID : Later"
                                                         << "";
        QTest::newRow("text between word and colon") << "    SSID name : x\n    SSID:Net"
                                                     << "Net";
        QTest::newRow("numbered lines are not the current SSID") << "SSID 1 : x"
                                                                 << "";
    }
    void current_ssid() {
        QFETCH(QString, output);
        QFETCH(QString, expected);
        QCOMPARE(read_netsh_current_ssid(output), expected);
    }

    // The adapter that holds an SSID, by its block's first line whatever the labels' language.
    void adapter_on_an_ssid_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("expected");  // "name | guid", or empty for none
        QTest::newRow("first of two, SSID trimmed") << fixture("interfaces_en_two.txt") << "RKV3MA-5F2A"
                                                    << "Wi-Fi | 1f0e6c3a-5b2d-4c1e-9a7b-0c2d3e4f5a6b";
        QTest::newRow("second of two") << fixture("interfaces_en_two.txt") << "Office"
                                       << "Wi-Fi 2 | 9a8b7c6d-0000-1111-2222-333344445555";
        QTest::newRow("French labels") << fixture("interfaces_fr.txt") << "Livebox-1234"
                                       << "Wi-Fi | 2b3c4d5e-6f70-8192-a3b4-c5d6e7f80910";
        QTest::newRow("another SSID") << fixture("interfaces_en_two.txt") << "RKV3MA-0000"
                                      << "";
        QTest::newRow("disconnected") << fixture("interfaces_en_disconnected.txt") << "RKV3MA-5F2A"
                                      << "";
    }
    void adapter_on_an_ssid() {
        QFETCH(QString, output);
        QFETCH(QString, ssid);
        QFETCH(QString, expected);
        const auto adapter = read_netsh_adapter_on(output, ssid);
        QCOMPARE(adapter ? adapter->name + " | " + adapter->guid : QString(), expected);
    }

    // The current connection's profile, by its place after the signal line whatever the labels'
    // language: Windows 10's layout (the profile last), Windows 11's (an Rssi line before it,
    // QoS lines after it, a second percentage earlier in the block).
    void current_profile_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English, Windows 10, first of two interfaces") << fixture("interfaces_en_two.txt") << "RKV3MA-5F2A";
        QTest::newRow("English, Windows 11, a colon in the name, trimmed")
            << fixture("interfaces_en_win11.txt") << "Home Office : upstairs";
        QTest::newRow("French, Windows 10") << fixture("interfaces_fr.txt") << "Livebox-1234";
        QTest::newRow("German, Windows 11, the profile named otherwise than the SSID")
            << fixture("interfaces_de_win11.txt") << "Zuhause 2";
        QTest::newRow("disconnected") << fixture("interfaces_en_disconnected.txt") << "";
        QTest::newRow("no signal line: not told") << "    SSID : Net\n    Profile : Net\n"
                                                  << "";
        QTest::newRow("nothing after the signal line") << "    SSID : Net\n    Signal : 90%\n\n    Profile : Other\n"
                                                       << "";
        QTest::newRow("a bare number after the signal line is no profile")
            << "    SSID : Net\n    Signal : 90%\n    Rssi : -50\n    QoS : 0\n"
            << "";
        QTest::newRow("the percentage of another block does not count")
            << "    SSID : Net\n    Profile : Net\n\n    Name : Wi-Fi 2\n    Signal : 40%\n    Profile : Other\n"
            << "";
    }
    void current_profile() {
        QFETCH(QString, output);
        QFETCH(QString, expected);
        QCOMPARE(read_netsh_current_profile(output), expected);
    }

    void line_ends_become_lf() { QCOMPARE(normalize_line_ends(QStringLiteral("a\r\nb\rc\n\r\n")), QStringLiteral("a\nb\nc\n\n")); }
};

WIFI_CONFIG_TEST_APPLESS_MAIN(TestNetshReaders)
#include "test_netsh_readers.moc"
