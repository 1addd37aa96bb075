#include "clock.h"
#include "failures.h"
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"
#include "windows_net/command_runner.h"
#include "windows_net/wifi_connection.h"
#include "windows_net/wifi_scan.h"

#include "failure_of.h"
#include "fake_commands.h"
#include "netsh_text.h"
#include "test_main.h"
#include "thread_stop.h"

#include "url_catcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <memory>

using namespace wifi_config;
using testing::FakeCommands;

namespace {

const QString networks = QStringLiteral("netsh-wlan-show-networks");
const QString interfaces = QStringLiteral("netsh-wlan-show-interfaces");
const QString add_profile = QStringLiteral("netsh-wlan-add-profile");
const QString connect_key = QStringLiteral("netsh-wlan-connect");
const QString disconnect_key = QStringLiteral("netsh-wlan-disconnect");

const QString device_ssid = QStringLiteral("RKV3MA-5F2A");
// Test-only passphrase with the characters the profile document must escape or keep.
const QString device_passphrase = QStringLiteral("sim<pass>&\"'word");

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(WIFI_CONFIG_TEST_DATA "/netsh/") + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

template <typename Body>
void expect_failure(Body body, const QString& message) {
    QCOMPARE(testing::failure_of<OperationFailure>(body), std::optional<QString>(message));
}

}  // namespace

using wifi_config::testing::UrlCatcher;

class TestWindowsCommands : public QObject {
    Q_OBJECT

public:
    // libcurl's process-wide set-up, before the application and any thread exist.
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<FakeCommands> fakes;
    std::unique_ptr<QTemporaryDir> temp;
    QByteArray saved_tmpdir;
    QByteArray saved_tmp;
    std::shared_ptr<VirtualClock> clock;
    std::chrono::milliseconds paused{0};

    QStringList profile_files() const { return QDir(temp->path()).entryList({QStringLiteral("rkv_wifi_*")}, QDir::Files); }

    // The calls made so far, with the temporary file's path replaced by <path>.
    QList<QStringList> calls() const {
        QList<QStringList> calls = fakes->calls();
        for (QStringList& call : calls) {
            for (QString& arg : call) {
                if (arg.startsWith(QLatin1String("filename=")) && arg.contains(QLatin1String("rkv_wifi_"))) {
                    arg = QStringLiteral("filename=<path>");
                }
            }
        }
        return calls;
    }

private slots:
    void init() {
        fakes = std::make_unique<FakeCommands>();
        // A private temporary folder shows whether a profile file stays behind.
        temp = std::make_unique<QTemporaryDir>();
        saved_tmpdir = qgetenv("TMPDIR");
        saved_tmp = qgetenv("TMP");
        qputenv("TMPDIR", QFile::encodeName(temp->path()));
        qputenv("TMP", QFile::encodeName(QDir::toNativeSeparators(temp->path())));  // Windows' GetTempPath
        clock = std::make_shared<VirtualClock>();
        paused = std::chrono::milliseconds(0);
        clock->set_on_pause([this](std::chrono::milliseconds d) { paused += d; });
        install_clock(clock);
    }
    void cleanup() {
        install_clock(std::make_shared<RealClock>());
        install_settings(Settings{});
        qputenv("TMPDIR", saved_tmpdir);
        if (saved_tmp.isNull()) qunsetenv("TMP");
        else qputenv("TMP", saved_tmp);
        temp.reset();
        fakes.reset();
    }

    // ---- the runner -----------------------------------------------------------------------

    void runner_captures_streams_apart_decoded_with_lf() {
        fakes->set(QStringLiteral("ping"), "first\r\nsecond \xFF\rthird", 3, "warning\r\n");
        const QStringList args = {QStringLiteral("ping"), QStringLiteral("-n"), QString(), QStringLiteral("two words"),
                                  QStringLiteral("quote\"d")};
        const CommandResult result = run_command(args, 10);
        QCOMPARE(result.returncode, 3);
#ifdef _WIN32
        // The console code page of the test prefix is 437, where 0xFF is a no-break space.
        QCOMPARE(result.std_out, QStringLiteral(u"first\nsecond \u00A0\nthird"));
#else
        QCOMPARE(result.std_out, QStringLiteral(u"first\nsecond \uFFFD\nthird"));
#endif
        QCOMPARE(result.std_err, QStringLiteral("warning\n"));
        QCOMPARE(fakes->calls(), QList<QStringList>{args});  // each element arrives as one argument
    }

    void runner_kills_a_command_that_outlives_its_time_out() {
        fakes->hang(QStringLiteral("ping"));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(testing::failure_of<CommandTimeout>([] {
                     run_command({QStringLiteral("ping"), QStringLiteral("-n"), QStringLiteral("4")}, 1);
                 }),
                 std::optional<QString>("The command \"ping -n 4\" did not finish within 1 second and was stopped."));
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    }

    // What the command leaves behind holding its output, or its deafness to a polite stop, never
    // keeps the runner past the command's own end or its time-out (a wait for the end of the
    // output would last the child's hour).
    void runner_ends_with_the_command_whatever_holds_its_output_data() {
        QTest::addColumn<bool>("hangs");
        QTest::addColumn<bool>("leaves_a_child");
        QTest::addColumn<bool>("ignores_stop");
        QTest::newRow("ended, its child holding the output") << false << true << false;
        QTest::newRow("timed out, its child holding the output") << true << true << false;
        QTest::newRow("timed out, deaf to a polite stop") << true << false << true;
    }
    void runner_ends_with_the_command_whatever_holds_its_output() {
        QFETCH(bool, hangs);
        QFETCH(bool, leaves_a_child);
        QFETCH(bool, ignores_stop);
        const QString key = QStringLiteral("ping");
        fakes->set(key, "Reply from 8.8.8.8\r\n", 0, "note\r\n");
        if (leaves_a_child) fakes->linger(key);
        if (ignores_stop) fakes->ignore_stop(key);
        if (hangs) fakes->hang(key);
        if (hangs) {
            QCOMPARE(testing::failure_of<CommandTimeout>([] { run_command({QStringLiteral("ping")}, 1); }),
                     std::optional<QString>("The command \"ping\" did not finish within 1 second and was stopped."));
        } else {
            const CommandResult result = run_command({QStringLiteral("ping")}, 30);
            QCOMPARE(result.returncode, 0);
            QCOMPARE(result.std_out, QStringLiteral("Reply from 8.8.8.8\n"));
            QCOMPARE(result.std_err, QStringLiteral("note\n"));
        }
        QVERIFY(!fakes->call_running(key, 1));                      // killed, not asked
        if (leaves_a_child) QVERIFY(!fakes->children().isEmpty());  // the child was there to hold it
    }

    void runner_reports_a_command_that_cannot_start() {
        const auto message = testing::failure_of<OperationFailure>([] { run_command({QStringLiteral("no-such-command-rkv3ma")}); });
        QVERIFY(message);
        QVERIFY2(message->startsWith(QLatin1String("The command \"no-such-command-rkv3ma\" could not be started: ")),
                 qPrintable(*message));
    }

    void runner_stops_at_once_when_its_thread_is_asked_to() {
        fakes->hang(QStringLiteral("ping"));
        const auto outcome = testing::stop_when_ready([] { run_command({QStringLiteral("ping")}, 60); },
                                                      [&] { return fakes->call_count(QStringLiteral("ping")) == 1; });
        QVERIFY(outcome.ready && outcome.cancelled);
        QVERIFY2(outcome.milliseconds < 1000, qPrintable(QString::number(outcome.milliseconds)));
    }

    void runner_keeps_the_tools_passwords_from_the_commands_environment() {
        // The variables of the tool's passwords, and one that a later password might use, in other capitals.
        const QList<const char*> secrets = {device_wifi_password_variable, router_password_variable, network_password_variable,
                                            "Rkv3ma_Later_Password"};
        for (const char* name : secrets) qputenv(name, "test-only-secret");
        run_command({QStringLiteral("ping")}, 10);
        for (const char* name : secrets) qunsetenv(name);
        const QStringList names = fakes->environment_of_call(QStringLiteral("ping"), 1);
        QVERIFY2(names.contains(QLatin1String("RKV3MA_FAKE_COMMANDS")), qPrintable(names.join(u' ')));  // the rest goes on
        for (const char* name : secrets) QVERIFY2(!names.contains(QLatin1String(name), Qt::CaseInsensitive), name);
    }

    // ---- scanning -------------------------------------------------------------------------

    void scan_lists_ssids_after_a_pause() {
        fakes->set(networks, fixture(QStringLiteral("networks_en.txt")));
        QCOMPARE(scan_windows_ssids(true), (QStringList{"RKV3MA-5F2A", "Home Network", QStringLiteral(u"Café & Bar")}));
        QCOMPARE(paused, std::chrono::milliseconds(1500));
        QCOMPARE(fakes->calls(), (QList<QStringList>{{"netsh", "wlan", "show", "networks", "mode=bssid"}}));
        QCOMPARE(scan_windows_ssids(false), (QStringList{"RKV3MA-5F2A", "Home Network", QStringLiteral(u"Café & Bar")}));
        QCOMPARE(paused, std::chrono::milliseconds(1500));
    }

    void scan_failures_carry_netsh_words_data() {
        QTest::addColumn<QByteArray>("std_out");
        QTest::addColumn<QByteArray>("std_err");
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("message");
        QTest::newRow("white-space error output wins over standard output")
            << QByteArray("some text") << QByteArray(" \r\n ") << 1 << QStringLiteral("Windows Wi-Fi scan failed.\n");
        QTest::newRow("standard output when the error output is empty")
            << QByteArray("  \r\nThe Wireless AutoConfig Service (wlansvc) is not running.\r\n") << QByteArray() << 1
            << QStringLiteral("Windows Wi-Fi scan failed.\nThe Wireless AutoConfig Service (wlansvc) is not running.");
        const QString location_message =
            QStringLiteral("Windows Wi-Fi scan failed.\n") +
            normalize_line_ends(QString::fromUtf8(fixture(QStringLiteral("networks_location_denied_24h2.txt")))).trimmed();
        QTest::newRow("location permission refused, kept whole")
            << fixture(QStringLiteral("networks_location_denied_24h2.txt")) << QByteArray() << 1 << location_message;
        // Whether netsh exits with an error then is not documented: the notice decides.
        QTest::newRow("location permission refused with exit code 0")
            << fixture(QStringLiteral("networks_location_denied_24h2.txt")) << QByteArray() << 0 << location_message;
        QTest::newRow("nothing at all") << QByteArray() << QByteArray() << 1 << QStringLiteral("Windows Wi-Fi scan failed.\n");
    }
    void scan_failures_carry_netsh_words() {
        QFETCH(QByteArray, std_out);
        QFETCH(QByteArray, std_err);
        QFETCH(int, exit_code);
        QFETCH(QString, message);
        fakes->set(networks, std_out, exit_code, std_err);
        expect_failure([] { scan_windows_ssids(); }, message);
    }

    void current_ssid_from_netsh() {
        fakes->set(interfaces, fixture(QStringLiteral("interfaces_en_two.txt")));
        QCOMPARE(current_windows_ssid(), device_ssid);
        QCOMPARE(fakes->calls(), (QList<QStringList>{{"netsh", "wlan", "show", "interfaces"}}));
        fakes->set(interfaces, testing::netsh_text::interfaces(device_ssid), 1);
        QCOMPARE(current_windows_ssid(), QString());  // a failed query reads as "not connected"
    }

    void location_settings_open_through_the_desktop() {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("ms-settings"), &catcher, "open");
        open_windows_location_settings();
        QDesktopServices::unsetUrlHandler(QStringLiteral("ms-settings"));
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("ms-settings:privacy-location"))});
        QVERIFY(fakes->calls().isEmpty());
    }

    void location_settings_fall_back_to_cmd_start() {
        // The offscreen desktop refuses every URI, as a Windows shell without a handler would.
        open_windows_location_settings();
        QTRY_COMPARE(fakes->calls(), (QList<QStringList>{{"cmd", "/c", "start", "", "ms-settings:privacy-location"}}));
    }

    // ---- the profile and the connection ---------------------------------------------------

    void profile_document_byte_for_byte() {
        const QString expected = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                "<WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">\n"
                                                "    <name>R&amp;D &lt;lab&gt; \"x\" 'y'</name>\n"
                                                "    <SSIDConfig>\n"
                                                "        <SSID>\n"
                                                "            <name>R&amp;D &lt;lab&gt; \"x\" 'y'</name>\n"
                                                "        </SSID>\n"
                                                "        <nonBroadcast>false</nonBroadcast>\n"
                                                "    </SSIDConfig>\n"
                                                "    <connectionType>ESS</connectionType>\n"
                                                "    <connectionMode>auto</connectionMode>\n"
                                                "    <MSM>\n"
                                                "        <security>\n"
                                                "            <authEncryption>\n"
                                                "                <authentication>WPA2PSK</authentication>\n"
                                                "                <encryption>TKIP</encryption>\n"
                                                "                <useOneX>false</useOneX>\n"
                                                "            </authEncryption>\n"
                                                "            <sharedKey>\n"
                                                "                <keyType>passPhrase</keyType>\n"
                                                "                <protected>false</protected>\n"
                                                "                <keyMaterial>sim&lt;pass&gt;&amp;\"'word</keyMaterial>\n"
                                                "            </sharedKey>\n"
                                                "        </security>\n"
                                                "    </MSM>\n"
                                                "</WLANProfile>\n");
        const QString document = build_wlan_profile_xml(QStringLiteral("R&D <lab> \"x\" 'y'"), device_passphrase);
        QCOMPARE(document, expected);
        QCOMPARE(document.count(u'\n'), 26);
        // An entity-looking text is escaped once, as text.
        QVERIFY(build_wlan_profile_xml(QStringLiteral("&amp;"), {}).contains(QLatin1String("<name>&amp;amp;</name>")));
    }

    void connect_succeeds_at_the_last_look_after_the_deadline() {
        const QString ssid = QStringLiteral("R&D <5>");
        fakes->set(interfaces, fixture(QStringLiteral("interfaces_en_disconnected.txt")));
        // 25 looks a second apart fill the 25-second wait; the 26th is the one after the deadline.
        fakes->set_call(interfaces, 26, testing::netsh_text::interfaces(ssid));
        connect_windows_wifi(ssid, device_passphrase);
        QCOMPARE(fakes->call_count(interfaces), 26);
        QCOMPARE(paused, std::chrono::milliseconds(25'000));

        const QList<QStringList> made = calls();
        QCOMPARE(made.value(0), (QStringList{"netsh", "wlan", "add", "profile", "filename=<path>", "user=current"}));
        QCOMPARE(made.value(1), (QStringList{"netsh", "wlan", "connect", "name=R&D <5>", "ssid=R&D <5>"}));
        const QString path = fakes->calls().value(0).value(4).mid(9);
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(temp->path()).absolutePath());
        QVERIFY2(QFileInfo(path).fileName().startsWith(QLatin1String("rkv_wifi_")) && path.endsWith(QLatin1String(".xml")),
                 qPrintable(path));
        // As netsh found it: the document in UTF-8 without a BOM, CR LF, readable by the owner only.
        QByteArray expected = build_wlan_profile_xml(ssid, device_passphrase).toUtf8();
        expected.replace("\n", "\r\n");
        QCOMPARE(fakes->file_of_call(add_profile, 1), expected);
#ifdef _WIN32
        // Owner: the user, who alone has access; nothing inherited from the folder. Windows keeps
        // the descriptor as given (a protected list with the one entry); Wine turns it into Unix
        // permission bits and reads back the owner's entry beside the one it gives SYSTEM.
        const QRegularExpression owner_only(
            QStringLiteral("^sddl:O:(S-[0-9-]+)D:(P\\(A;;FA;;;\\1\\)|\\(A;;FA;;;SY\\)\\(A;;FA;;;\\1\\))$"));
        QVERIFY2(owner_only.match(fakes->file_mode_of_call(add_profile, 1)).hasMatch(),
                 qPrintable(fakes->file_mode_of_call(add_profile, 1)));
#else
        QCOMPARE(fakes->file_mode_of_call(add_profile, 1), QStringLiteral("600"));
#endif
        for (const QStringList& call : fakes->calls()) QVERIFY(!call.join(u' ').contains(device_passphrase));
        QVERIFY(profile_files().isEmpty());
    }

    void connect_failures_data() {
        QTest::addColumn<QString>("failing_key");
        QTest::addColumn<QByteArray>("std_out");
        QTest::addColumn<QByteArray>("std_err");
        QTest::addColumn<QByteArray>("interfaces_output");
        QTest::addColumn<QString>("message");
        const QByteArray disconnected = fixture(QStringLiteral("interfaces_en_disconnected.txt"));
        QTest::newRow("add fails without output") << add_profile << QByteArray() << QByteArray() << disconnected
                                                  << QStringLiteral("Failed to add the Windows Wi-Fi profile.\n");
        QTest::newRow("connect fails")
            << connect_key << QByteArray("There is no profile \"RKV3MA-5F2A\" assigned to the specified interface.\r\n")
            << QByteArray() << disconnected
            << QStringLiteral("Failed to start the Wi-Fi connection.\n"
                              "There is no profile \"RKV3MA-5F2A\" assigned to the specified interface.");
        QTest::newRow("other capitals are another network")
            << QString() << QByteArray() << QByteArray() << testing::netsh_text::interfaces(QStringLiteral("rkv3ma-5f2a"))
            << QStringLiteral("Connection timeout. Windows is currently connected to 'rkv3ma-5f2a', not 'RKV3MA-5F2A'.");
        QTest::newRow("never connected") << QString() << QByteArray() << QByteArray() << disconnected
                                         << QStringLiteral("Connection timeout. Windows did not connect to 'RKV3MA-5F2A'.");
    }
    void connect_failures() {
        QFETCH(QString, failing_key);
        QFETCH(QByteArray, std_out);
        QFETCH(QByteArray, std_err);
        QFETCH(QByteArray, interfaces_output);
        QFETCH(QString, message);
        if (!failing_key.isEmpty()) fakes->set(failing_key, std_out, 1, std_err);
        fakes->set(interfaces, interfaces_output);
        expect_failure([] { connect_windows_wifi(device_ssid, device_passphrase); }, message);
        QVERIFY(profile_files().isEmpty());
    }

    // A run killed during a connect leaves the file with the passphrase; the next start removes
    // it, and nothing else.
    void leftover_profile_files_are_removed_at_start() {
        const QDir dir(temp->path());
        // Written two minutes ago, unless it is another run's in progress.
        auto write = [&](const QString& name, bool fresh = false) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<keyMaterial>x</keyMaterial>");
            QVERIFY(file.flush());  // the write would otherwise set the time again on close
            if (!fresh) QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-120), QFileDevice::FileModificationTime));
        };
        write(QStringLiteral("rkv_wifi_in_use.xml"), true);
        write(QStringLiteral("rkv_wifi_1a2b3c.xml"));
        write(QStringLiteral("rkv_wifi_other.txt"));
        write(QStringLiteral("unrelated.xml"));
        QVERIFY(dir.mkdir(QStringLiteral("rkv_wifi_folder.xml")));
        QVERIFY(dir.mkdir(QStringLiteral("kept")));
        QFile target(dir.filePath(QStringLiteral("kept/keep.xml")));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.close();
#ifdef _WIN32
        // Symbolic links and files of another owner cannot be made by a test here.
        write(QStringLiteral("rkv_wifi_foreign.xml"));
        const bool can_give_away = false;
        QVERIFY(QDir(dir).mkdir(QStringLiteral("rkv_wifi_link.xml")));  // kept like the folder above
#else
        QVERIFY(QFile::link(target.fileName(), dir.filePath(QStringLiteral("rkv_wifi_link.xml"))));
        write(QStringLiteral("rkv_wifi_foreign.xml"));
        const bool can_give_away = ::chown(QFile::encodeName(dir.filePath(QStringLiteral("rkv_wifi_foreign.xml"))).constData(), 65534,
                                           65534) == 0;  // only as root
#endif

        QCOMPARE(remove_leftover_windows_profile_files(), can_give_away ? 1 : 2);
        QStringList expected = {
            "kept", "rkv_wifi_folder.xml", "rkv_wifi_in_use.xml", "rkv_wifi_link.xml", "rkv_wifi_other.txt", "unrelated.xml"};
        if (can_give_away) expected.insert(2, "rkv_wifi_foreign.xml");
        else QVERIFY(!dir.exists(QStringLiteral("rkv_wifi_foreign.xml")));
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name).join(u' '), expected.join(u' '));
        QVERIFY(target.exists());
    }

    // The file with the passphrase exists only while netsh adds the profile, and goes however
    // that ends; a stop during the connect or the wait after finds it gone already.
    void connect_keeps_the_profile_file_only_while_netsh_adds_it_data() {
        QTest::addColumn<QString>("hanging_key");
        QTest::addColumn<int>("files_then");  // while that command runs
        QTest::newRow("stopped while the profile is added") << add_profile << 1;
        QTest::newRow("stopped while Windows connects") << connect_key << 0;
        QTest::newRow("stopped while Windows is watched") << interfaces << 0;
    }
    void connect_keeps_the_profile_file_only_while_netsh_adds_it() {
        QFETCH(QString, hanging_key);
        QFETCH(int, files_then);
        fakes->hang(hanging_key);
        qsizetype while_netsh_works = -1;
        const auto outcome = testing::stop_when_ready([] { connect_windows_wifi(device_ssid, device_passphrase); },
                                                      [&] {
                                                          if (fakes->call_count(hanging_key) != 1) return false;
                                                          while_netsh_works = profile_files().size();
                                                          return true;
                                                      });
        QVERIFY(outcome.ready && outcome.cancelled);
        QCOMPARE(while_netsh_works, qsizetype(files_then));
        QVERIFY(profile_files().isEmpty());
    }

    void disconnect_data() {
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QByteArray>("std_out");
        QTest::addColumn<QByteArray>("interfaces_output");
        QTest::addColumn<int>("interfaces_exit");
        QTest::addColumn<QString>("message");  // empty: success
        QTest::addColumn<int>("looks");
        const QByteArray connected = testing::netsh_text::interfaces(device_ssid);
        QTest::newRow("rejected without words, still connected")
            << 1 << QByteArray() << connected << 0
            << QStringLiteral("Unable to disconnect Windows Wi-Fi.\n\nWindows rejected the command.") << 1;
        QTest::newRow("rejected with words, still connected")
            << 1 << QByteArray("There is no wireless interface on the system.\r\n") << connected << 0
            << QStringLiteral("Unable to disconnect Windows Wi-Fi.\n\nThere is no wireless interface on the system.") << 1;
        // Wi-Fi off: the command fails, but there is no connection to take down.
        const QByteArray service_stopped = "The Wireless AutoConfig Service (wlansvc) is not running.\r\n";
        QTest::newRow("rejected, WLAN service stopped") << 1 << service_stopped << service_stopped << 1 << QString() << 1;
        QTest::newRow("rejected, no Wi-Fi connection")
            << 1 << QByteArray() << fixture(QStringLiteral("interfaces_en_disconnected.txt")) << 0 << QString() << 1;
        QTest::newRow("a failing query reads as disconnected") << 0 << QByteArray() << connected << 1 << QString() << 1;
        QTest::newRow("disconnected")
            << 0 << QByteArray() << fixture(QStringLiteral("interfaces_en_disconnected.txt")) << 0 << QString() << 1;
        QTest::newRow("still connected after 15 seconds")
            << 0 << QByteArray() << connected << 0
            << QStringLiteral("Windows Wi-Fi is still connected.\n\nDisconnect Wi-Fi manually, then retry Ethernet mode.") << 15;
    }
    void disconnect() {
        QFETCH(int, exit_code);
        QFETCH(QByteArray, std_out);
        QFETCH(QByteArray, interfaces_output);
        QFETCH(int, interfaces_exit);
        QFETCH(QString, message);
        QFETCH(int, looks);
        fakes->set(disconnect_key, std_out, exit_code);
        fakes->set(interfaces, interfaces_output, interfaces_exit);
        if (message.isEmpty()) {
            disconnect_windows_wifi_for_ethernet();
        } else {
            expect_failure([] { disconnect_windows_wifi_for_ethernet(); }, message);
        }
        QCOMPARE(fakes->calls().value(0), (QStringList{"netsh", "wlan", "disconnect"}));
        QCOMPARE(fakes->call_count(interfaces), looks);
    }
};

WIFI_CONFIG_TEST_MAIN(TestWindowsCommands)
#include "test_windows_commands.moc"
