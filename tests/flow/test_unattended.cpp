#include "flow/setup_flow.h"
#include "flow/unattended.h"
#include "http/http_session.h"
#include "settings.h"

#include "fake_commands.h"
#include "fake_luci.h"
#include "netsh_text.h"
#include "setup_world.h"
#include "test_main.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace wifi_config;
using testing::FakeCommands;
using testing::FakeLuci;
using testing::set_up_setup_world;
using testing::tear_down_setup_world;
using Page = FakeLuci::Page;
using Reply = FakeLuci::Reply;
namespace netsh_text = wifi_config::testing::netsh_text;

Q_DECLARE_METATYPE(wifi_config::UnattendedOptions)

namespace {

const QString device = QStringLiteral("RKV3MA-5F2A");
const QString external = QStringLiteral("Caf\u00e9 & <Bar>");
const QString networks = QStringLiteral("netsh-wlan-show-networks");
const QString add_profile = QStringLiteral("netsh-wlan-add-profile");

// The answers for external, as changed by change.
UnattendedOptions answers(const std::function<void(UnattendedOptions&)>& change = {}) {
    UnattendedOptions options;
    options.network = external;
    if (change) change(options);
    return options;
}

}  // namespace

// The answers of a run without a person, given to the flow in this process against the fake
// device and commands: what they choose, what they print and how the run ends.
class TestUnattended : public QObject {
    Q_OBJECT

public:
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<FakeCommands> fakes;
    std::unique_ptr<FakeLuci> luci;
    std::unique_ptr<QTemporaryDir> temp;
    QByteArray saved_tmpdir;
    QByteArray saved_tmp;
    QStringList printed;
    qsizetype files_when_done = -1;

    QStringList profile_files() const { return QDir(temp->path()).entryList({QStringLiteral("rkv_wifi_*")}, QDir::Files); }

    // Runs the setup with options to its end, or until interrupt_when() holds (looked at every
    // 10 ms from the event loop, as the command line takes a Ctrl-C); gives the exit status.
    int run(const UnattendedOptions& options, const std::function<bool()>& interrupt_when = {}) {
        printed.clear();
        UnattendedRun unattended(options, [this](const QString& line) { printed.append(line); });
        SetupFlow flow(unattended);
        unattended.follow(&flow);
        QSignalSpy done(&unattended, &UnattendedRun::done);
        // Once the run says it is over, its step has stopped: nothing is left to a later clean-up.
        connect(&unattended, &UnattendedRun::done, this, [this] { files_when_done = profile_files().size(); });
        QTimer watch;
        if (interrupt_when) {
            connect(&watch, &QTimer::timeout, &unattended, [&] {
                if (!interrupt_when()) return;
                watch.stop();
                unattended.interrupt();
            });
            watch.start(10);
        }
        flow.scan_device_wifi();
        if (!done.wait(60'000)) return -1;
        return done.first().first().toInt();
    }

    void expect_in_order(const QStringList& lines) const {
        const QString out = printed.join(u'\n');
        qsizetype at = 0;
        for (const QString& line : lines) {
            const qsizetype found = out.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable("not printed in order: " + line));
            at = found + line.size();
        }
    }

    void expect_one_result_and_no_secret() const {
        const QString out = printed.join(u'\n');
        QCOMPARE(out.count(QStringLiteral("result: ")), 1);
        QVERIFY2(printed.last().startsWith(QLatin1String("result: ")), qPrintable(printed.last()));
        for (const char* secret : {"sim-network-pass", "sim-device-pass", "sim-router-pass"})
            QVERIFY(!out.contains(QLatin1String(secret)));
    }

private slots:
    void init() {
        fakes = std::make_unique<FakeCommands>();
        luci = std::make_unique<FakeLuci>();
        set_up_setup_world(*fakes, *luci, device, external);
        qputenv(network_password_variable, "sim-network-pass");
        // A private temporary folder shows whether a profile file stays behind.
        temp = std::make_unique<QTemporaryDir>();
        saved_tmpdir = qgetenv("TMPDIR");
        saved_tmp = qgetenv("TMP");
        qputenv("TMPDIR", QFile::encodeName(temp->path()));
        qputenv("TMP", QFile::encodeName(QDir::toNativeSeparators(temp->path())));  // Windows' GetTempPath
    }
    void cleanup() {
        if (QTest::currentTestFailed()) qWarning("printed:\n%s", qPrintable(printed.join(u'\n')));
        tear_down_setup_world();
        luci.reset();
        fakes.reset();
        qunsetenv(network_password_variable);
        qputenv("TMPDIR", saved_tmpdir);
        if (saved_tmp.isNull()) qunsetenv("TMP");
        else qputenv("TMP", saved_tmp);
        temp.reset();
    }

    void runs_to_its_end_data() {
        QTest::addColumn<QStringList>("device_wifi");  // what Windows sees
        QTest::addColumn<bool>("wwan");                // the device gets an address upstream
        QTest::addColumn<UnattendedOptions>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("expected");  // lines that must be printed, in order
        const QStringList one{device, "Office"};
        QTest::newRow("connected")
            << one << true << answers() << 0
            << QStringList{"choice: the RKV3MA Wi-Fi \"" + device + "\"", "choice: the external network \"" + external + "\"",
                           "Connected to INTERNET", "result: connected (exit status 0)"};
        QTest::newRow("a wait that runs out, waited for once")
            << one << false << answers() << 14
            << QStringList{"answer: wait again", "answer: end", "Configuration verification failed.",
                           "result: no address from the network (exit status 14): Setup ended while waiting for WWAN0 IP."};
        QTest::newRow("re-applied after the waits") << one << false << answers([](UnattendedOptions& o) {
            o.waits = 0;
            o.reapplies = 1;
        }) << 14
                                                    << QStringList{"answer: re-apply the settings",
                                                                   "Applying external Wi-Fi settings (2/3)...", "answer: end",
                                                                   "result: no address from the network (exit status 14): Setup "
                                                                   "ended while waiting for WWAN0 IP."};
        QTest::newRow("two devices and no --device")
            << QStringList{device, "RKV3MA-0001"} << true << answers() << 1
            << QStringList{"result: failed (exit status 1): Windows sees more than one RKV3MA Wi-Fi (RKV3MA-0001, " + device +
                           "): name one with --device"};
        QTest::newRow("a network the device does not see")
            << one << true << answers([](UnattendedOptions& o) {
                   o.network = QStringLiteral("Elsewhere");
                   o.external_scans = 2;
               })
            << 11
            << QStringList{"\"Elsewhere\" is not among the networks the RKV3MA sees; scanning again",
                           "result: network not found (exit status 11): the RKV3MA does not see the network \"Elsewhere\" after 2 "
                           "scans "
                           "(it sees: " +
                               external + ", Office)"};
        QTest::newRow("no device Wi-Fi, and no cable wanted")
            << QStringList{"Office"} << true << answers() << 10
            << QStringList{"question: \"Use Ethernet Connection\": No RKV3MA Wi-Fi was found.", "answer: no", "Scan for RKV3MA Wi-Fi.",
                           "result: device not found (exit status 10): No RKV3MA Wi-Fi was found. --ethernet was not given."};
    }
    // Each cause that ends a run has its status and is said in the result line.
    void the_cause_decides_the_status_data() {
        QTest::addColumn<QString>("world");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("result");
        QTest::newRow("login refused") << "refuses the login" << 12
                                       << "result: login refused (exit status 12): LuCI login failed. Check the RKV3MA connection "
                                          "and the admin password.";
        QTest::newRow("no Internet") << "reaches no Internet" << 15
                                     << "result: no Internet through the RKV3MA (exit status 15): Internet verification failed. "
                                        "Ping 8.8.8.8: FAIL Website <website>: FAIL";
        QTest::newRow("no link")
            << "never links" << 13 << "result: no link to the network (exit status 13): Setup ended while waiting for TX/RX Rate.";
    }
    void the_cause_decides_the_status() {
        QFETCH(QString, world);
        QFETCH(int, status);
        QFETCH(QString, result);
        fakes->set(networks, netsh_text::networks({device, "Office"}));
        if (world == "refuses the login") luci->refuse_logins(10);
        if (world == "reaches no Internet") luci->set_default(Page::website, Reply{.status = 500, .body = "down"});
        if (world == "never links") luci->set_default(Page::wireless, FakeLuci::no_link());
        QCOMPARE(run(answers()), status);
        result.replace(QLatin1String("<website>"), settings().INTERNET_TEST_URL);
        expect_in_order({result});
        expect_one_result_and_no_secret();
    }

    void runs_to_its_end() {
        QFETCH(QStringList, device_wifi);
        QFETCH(bool, wwan);
        QFETCH(UnattendedOptions, options);
        QFETCH(int, status);
        QFETCH(QStringList, expected);
        fakes->set(networks, netsh_text::networks(device_wifi));
        if (!wwan) luci->set_default(Page::interfaces, FakeLuci::no_wwan());
        QCOMPARE(run(options), status);
        expect_in_order(expected);
        expect_one_result_and_no_secret();
    }

    // Stopped from outside, the run stops its step, ends with one line that says where it stood
    // and leaves no file with the device's passphrase.
    void an_interrupted_run_says_where_it_stood_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("result");
        QTest::newRow("during the device scan") << "scan"
                                                << "stopped while scanning for the RKV3MA Wi-Fi";
        QTest::newRow("while the profile is added") << "profile"
                                                    << "stopped while connecting to the RKV3MA Wi-Fi";
        QTest::newRow("during the apply wait")
            << "apply"
            << "stopped while applying and verifying the settings; the settings were submitted, so the RKV3MA may "
               "already hold them";
    }
    void an_interrupted_run_says_where_it_stood() {
        QFETCH(QString, moment);
        QFETCH(QString, result);
        std::function<bool()> reached;
        if (moment == QLatin1String("scan")) {
            fakes->hang(networks);
            reached = [this] { return fakes->call_count(networks) == 1; };
        } else if (moment == QLatin1String("profile")) {
            fakes->hang(add_profile);
            reached = [this] { return fakes->call_count(add_profile) == 1 && profile_files().size() == 1; };
        } else {
            // The device takes its time over the apply's status, long after the submission.
            FakeLuci::Reply slow = FakeLuci::service("finish");
            slow.delay_ms = 2000;
            luci->set_default(Page::service, slow);
            reached = [this] { return !luci->targets(Page::submit).empty(); };
        }
        QCOMPARE(run(answers(), reached), 130);
        QCOMPARE(printed.last(), QStringLiteral("result: interrupted (exit status 130): ") + result);
        expect_one_result_and_no_secret();
        QCOMPARE(files_when_done, qsizetype(0));
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestUnattended)
#include "test_unattended.moc"
