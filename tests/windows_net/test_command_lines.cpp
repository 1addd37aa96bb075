// Every command the tool starts, with SSIDs, passwords and temporary folders full of the
// characters that command-line quoting gets wrong. On Linux the arguments reach the fake as a
// list; in the Windows build under Wine they go through one command line that Qt quotes and the
// fake splits with CommandLineToArgvW, so the same expectations check that round trip. The raw
// command lines are printed for the record. (How netsh itself splits a line is not documented;
// it is taken to follow CommandLineToArgvW.)
#include "clock.h"
#include "failures.h"
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"
#include "windows_net/internet_checks.h"
#include "windows_net/wifi_connection.h"
#include "windows_net/wifi_scan.h"

#include "environment.h"
#include "fake_commands.h"
#include "netsh_text.h"
#include "test_main.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace wifi_config;
using testing::FakeCommands;

class TestCommandLines : public QObject {
    Q_OBJECT

public:
    // libcurl's process-wide set-up, before the application and any thread exist.
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<FakeCommands> fakes;
    std::unique_ptr<QTemporaryDir> temp;
    QList<QByteArray> saved_temp_variables;

    static constexpr const char* temp_variables[] = {"TMPDIR", "TMP", "TEMP"};

    // How each call's command line looked (recorded by the Windows build's fakes only).
    void print_command_lines() const {
        for (const QString& line : fakes->command_lines()) qInfo("command line: %s", qUtf8Printable(line));
    }

    // The tool's temporary folder: a folder of this name inside a private one.
    QString use_temp_folder(const QString& name) {
        QDir dir(temp->path());
        if (!dir.mkpath(name)) qFatal("cannot make the temporary folder");
        const QString path = dir.filePath(name);
        for (const char* variable : temp_variables) testing::set_environment(variable, QDir::toNativeSeparators(path));
        return path;
    }

private slots:
    void init() {
        fakes = std::make_unique<FakeCommands>();
        temp = std::make_unique<QTemporaryDir>();
        saved_temp_variables.clear();
        for (const char* variable : temp_variables) saved_temp_variables.append(qgetenv(variable));
        install_clock(std::make_shared<VirtualClock>());
        Settings settings;
        settings.WIFI_CONNECT_TIMEOUT = 0;  // one look after the connect: the lines are what counts
        install_settings(settings);
    }
    void cleanup() {
        print_command_lines();
        install_clock(std::make_shared<RealClock>());
        install_settings(Settings{});
        for (int i = 0; i < saved_temp_variables.size(); ++i) {
            if (saved_temp_variables[i].isNull()) qunsetenv(temp_variables[i]);
            else qputenv(temp_variables[i], saved_temp_variables[i]);
        }
        temp.reset();
        fakes.reset();
    }

    void connect_passes_ssid_and_profile_path_unchanged_data() {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("folder");
        QTest::newRow("space") << QStringLiteral("My Home Net") << QStringLiteral("pass word 1") << QStringLiteral("Temp A");
        QTest::newRow("double quotes") << QStringLiteral("Say \"hi\" \"\"") << QStringLiteral("p\"a\"ss") << QStringLiteral("Temp");
        QTest::newRow("single quotes") << QStringLiteral("Bob's 'Net'") << QStringLiteral("it's'") << QStringLiteral("O'Brien");
        QTest::newRow("shell characters") << QStringLiteral("R&D ^ | < > %PATH% !x!") << QStringLiteral("&^%PATH%!x!|<>")
                                          << QStringLiteral("Temp & Co ^ %PATH% !x!");
        QTest::newRow("equals signs") << QStringLiteral("ssid=other name=x") << QStringLiteral("a=b==") << QStringLiteral("a=b");
        QTest::newRow("trailing backslash") << QStringLiteral("Net\\") << QStringLiteral("pass\\") << QStringLiteral("Temp");
        QTest::newRow("backslashes before a quote")
            << QStringLiteral("a\\\\\"b\\\" c\\\\") << QStringLiteral("pw\\\\\"x") << QStringLiteral("Temp");
        QTest::newRow("non-ASCII")
            << QStringLiteral(u"Café Ünïcödé Сеть 网络") << QStringLiteral(u"пароль-密码") << QStringLiteral(u"José Müller");
        QTest::newRow("emoji")
            << QStringLiteral(u"Home \U0001F3E0 Wi-Fi") << QStringLiteral(u"\U0001F511 key") << QStringLiteral(u"Temp \U0001F600");
        QTest::newRow("leading and trailing spaces, tab")
            << QStringLiteral(u" Net\tTab ") << QStringLiteral(u" p\tw ") << QStringLiteral("Temp");
    }
    void connect_passes_ssid_and_profile_path_unchanged() {
        QFETCH(QString, ssid);
        QFETCH(QString, password);
        QFETCH(QString, folder);
        const QString temp_folder = use_temp_folder(folder);
        fakes->set(QStringLiteral("netsh-wlan-show-interfaces"), testing::netsh_text::disconnected);
        try {
            connect_windows_wifi(ssid, password);
        } catch (const OperationFailure&) {
            // "did not connect": the fake never joins; only the command lines count here.
        }

        const QList<QStringList> calls = fakes->calls();
        QCOMPARE(calls.size(), 3);
        const QStringList add = calls.at(0);
        QCOMPARE(add.size(), 6);
        QCOMPARE(add.mid(0, 4), (QStringList{"netsh", "wlan", "add", "profile"}));
        const QString prefix = QStringLiteral("filename=") + QDir::toNativeSeparators(temp_folder + QStringLiteral("/rkv_wifi_"));
        QVERIFY2(add.at(4).startsWith(prefix) && add.at(4).endsWith(QLatin1String(".xml")), qPrintable(add.at(4)));
        QCOMPARE(add.at(5), QStringLiteral("user=current"));
        // The path reached the fake intact: it read the profile document through it.
        QByteArray document = build_wlan_profile_xml(ssid, password).toUtf8();
        document.replace("\n", "\r\n");
        QCOMPARE(fakes->file_of_call(QStringLiteral("netsh-wlan-add-profile"), 1), document);
        QCOMPARE(calls.at(1), (QStringList{"netsh", "wlan", "connect", "name=" + ssid, "ssid=" + ssid}));
        QCOMPARE(calls.at(2), (QStringList{"netsh", "wlan", "show", "interfaces"}));
        for (const QString& line : fakes->command_lines()) QVERIFY2(!line.contains(password), qUtf8Printable(line));
    }

    void commands_without_user_text_arrive_as_built() {
        fakes->set(QStringLiteral("netsh-wlan-show-networks"), testing::netsh_text::networks({QStringLiteral("RKV3MA-5F2A")}));
        fakes->set(QStringLiteral("netsh-wlan-show-interfaces"), testing::netsh_text::disconnected);
        fakes->set(QStringLiteral("netsh-wlan-disconnect"), "");
        scan_windows_ssids(false);
        disconnect_windows_wifi_for_ethernet();
        ping_internet_once();
        open_windows_location_settings();  // the platform opens nothing here: the cmd fallback runs
        QDeadlineTimer deadline(20'000);
        while (fakes->calls().size() < 5 && !deadline.hasExpired()) QThread::msleep(50);

        const QList<QStringList> expected = {
            {"netsh", "wlan", "show", "networks", "mode=bssid"},
            {"netsh", "wlan", "disconnect"},
            {"netsh", "wlan", "show", "interfaces"},
            {"ping", "-n", "4", "-w", "3000", settings().PING_TEST_IP},
            {"cmd", "/c", "start", "", "ms-settings:privacy-location"},
        };
        QCOMPARE(fakes->calls(), expected);
    }
};

WIFI_CONFIG_TEST_MAIN(TestCommandLines)
#include "test_command_lines.moc"
