#include "clock.h"
#include "flow/unattended.h"
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"

#include "fake_commands.h"
#include "fake_luci.h"
#include "netsh_text.h"
#include "setup_world.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace wifi_config;
using testing::FakeCommands;
using testing::FakeLuci;
using testing::set_up_setup_world;
using testing::tear_down_setup_world;
using Page = FakeLuci::Page;
using Reply = FakeLuci::Reply;
namespace netsh_text = wifi_config::testing::netsh_text;

namespace {

const QString device = QStringLiteral("RKV3MA-5F2A");
const QString external = QStringLiteral("Caf\u00e9 & <Bar>");
const QString networks = QStringLiteral("netsh-wlan-show-networks");
const QString interfaces = QStringLiteral("netsh-wlan-show-interfaces");

QString read_back(std::FILE* file) {
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, file)) bytes.append(buffer, static_cast<qsizetype>(n));
    std::fclose(file);
    return QString::fromUtf8(bytes);
}

}  // namespace

// The command line without a window, run in this process against the fake device and commands.
class TestUnattended : public QObject {
    Q_OBJECT

public:
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<FakeCommands> fakes;
    std::unique_ptr<FakeLuci> luci;
    QString out;
    QString err;

    int run(const QStringList& arguments) {
        std::FILE* out_file = std::tmpfile();
        std::FILE* err_file = std::tmpfile();
        const int status = run_unattended(arguments, QStringLiteral("cli"), out_file, err_file);
        out = read_back(out_file);
        err = read_back(err_file);
        return status;
    }

private slots:
    void init() {
        fakes = std::make_unique<FakeCommands>();
        luci = std::make_unique<FakeLuci>();
        set_up_setup_world(*fakes, *luci, device, external);
        qputenv(network_password_variable, "sim-network-pass");
    }
    void cleanup() {
        if (QTest::currentTestFailed()) qWarning("printed:\n%s%s", qPrintable(out), qPrintable(err));
        tear_down_setup_world();
        luci.reset();
        fakes.reset();
        qunsetenv(network_password_variable);
    }

    void arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");  // empty: accepted
        QTest::newRow("the network alone") << QStringList{"--network", "Home"} << "";
        QTest::newRow("every option, both spellings") << QStringList{"--network=Home",
                                                                     "--device",
                                                                     "RKV3MA-1",
                                                                     "--ethernet",
                                                                     "--reconnect-retries",
                                                                     "0",
                                                                     "--waits=3",
                                                                     "--reapplies",
                                                                     "2",
                                                                     "--after-failure-waits",
                                                                     "1",
                                                                     "--scans",
                                                                     "5"}
                                                      << "";
        QTest::newRow("no network") << QStringList{"--waits", "2"} << "--network NAME is required";
        QTest::newRow("an empty network") << QStringList{"--network", ""} << "--network needs the network's name";
        QTest::newRow("a missing value") << QStringList{"--network"} << "--network needs a value";
        QTest::newRow("not a number")
            << QStringList{"--network", "Home", "--waits", "two"} << "--waits takes a whole number from 0 to 100, not \"two\"";
        QTest::newRow("too many")
            << QStringList{"--network", "Home", "--waits", "101"} << "--waits takes a whole number from 0 to 100, not \"101\"";
        QTest::newRow("no scan at all")
            << QStringList{"--network", "Home", "--scans", "0"} << "--scans takes a whole number from 1 to 100";
        // A password never travels on the command line.
        QTest::newRow("a password option") << QStringList{"--network", "Home", "--password", "x"} << "unknown option \"--password\"";
        QTest::newRow("a flag with a value") << QStringList{"--network", "Home", "--ethernet=yes"} << "--ethernet takes no value";
    }
    void arguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const UnattendedArguments parsed = parse_unattended_arguments(arguments);
        QCOMPARE(parsed.error, error);
        QCOMPARE(parsed.options.has_value(), error.isEmpty());
        if (arguments.size() > 2 && error.isEmpty()) {
            const UnattendedOptions& o = *parsed.options;
            QCOMPARE(o.network, QStringLiteral("Home"));
            QCOMPARE(o.device, QStringLiteral("RKV3MA-1"));
            QVERIFY(o.ethernet);
            QCOMPARE((QList<int>{o.reconnect_retries, o.waits, o.reapplies, o.after_failure_waits, o.external_scans}),
                     (QList<int>{0, 3, 2, 1, 5}));
        }
        QVERIFY(parse_unattended_arguments({"--network", "Home", "--help"}).help);
    }

    // Nobody can type a password: without one the run refuses before anything changes.
    void refuses_without_the_networks_password_data() {
        QTest::addColumn<bool>("empty");
        QTest::newRow("not set") << false;
        QTest::newRow("set but empty") << true;
    }
    void refuses_without_the_networks_password() {
        QFETCH(bool, empty);
        if (empty) {
            qputenv(network_password_variable, "");
        } else {
            qunsetenv(network_password_variable);
        }
        QCOMPARE(run({"--network", external}), 2);
        QVERIFY2(err.contains(QLatin1String(network_password_variable)), qPrintable(err));
        QVERIFY2(err.contains(QLatin1String(network_password_target_prefix) + external), qPrintable(err));
        QCOMPARE(out, QString());
        QVERIFY(fakes->calls().isEmpty());
        QVERIFY(luci->requests().empty());
    }

    void runs_to_its_end_data() {
        QTest::addColumn<QStringList>("device_wifi");  // what Windows sees
        QTest::addColumn<bool>("wwan");                // the device gets an address upstream
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("printed");  // lines that must be there, in order
        const QStringList one{device, "Office"};
        QTest::newRow("connected")
            << one << true << QStringList{"--network", external} << 0
            << QStringList{"choice: the RKV3MA Wi-Fi \"" + device + "\"", "choice: the external network \"" + external + "\"",
                           "Connected to INTERNET", "result: connected (exit status 0)"};
        QTest::newRow("a wait that runs out, waited for once")
            << one << false << QStringList{"--network", external} << 3
            << QStringList{"answer: wait again", "answer: end", "Configuration verification failed.",
                           "result: ended by an answer (exit status 3)"};
        QTest::newRow("re-applied after the waits")
            << one << false << QStringList{"--network", external, "--waits", "0", "--reapplies", "1"} << 3
            << QStringList{"answer: re-apply the settings", "Applying external Wi-Fi settings (2/3)...", "answer: end",
                           "result: ended by an answer (exit status 3)"};
        QTest::newRow("two devices and no --device")
            << QStringList{device, "RKV3MA-0001"} << true << QStringList{"--network", external} << 1
            << QStringList{"result: failed (exit status 1): Windows sees more than one RKV3MA Wi-Fi (RKV3MA-0001, " + device +
                           "): name one with --device"};
        QTest::newRow("a network the device does not see")
            << one << true << QStringList{"--network", "Elsewhere", "--scans", "2"} << 1
            << QStringList{"\"Elsewhere\" is not among the networks the RKV3MA sees; scanning again",
                           "result: failed (exit status 1): the RKV3MA does not see the network \"Elsewhere\" after 2 scans "
                           "(it sees: " +
                               external + ", Office)"};
        QTest::newRow("no device Wi-Fi, and no cable wanted")
            << QStringList{"Office"} << true << QStringList{"--network", external} << 1
            << QStringList{"question: \"Use Ethernet Connection\": No RKV3MA Wi-Fi was found.", "answer: no", "Scan for RKV3MA Wi-Fi.",
                           "result: failed (exit status 1): nothing more can be done without a person"};
    }
    void runs_to_its_end() {
        QFETCH(QStringList, device_wifi);
        QFETCH(bool, wwan);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QStringList, printed);
        fakes->set(networks, netsh_text::networks(device_wifi));
        if (!wwan) luci->set_default(Page::interfaces, FakeLuci::no_wwan());
        QCOMPARE(run(arguments), status);
        qsizetype at = 0;
        for (const QString& line : printed) {
            const qsizetype found = out.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable("not printed in order: " + line));
            at = found + line.size();
        }
        // Each line with its date and time; a message's later lines indented under it.
        static const QRegularExpression stamped(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  \\S|    \\S)"));
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) QVERIFY2(stamped.match(line).hasMatch(), qPrintable(line));
        QCOMPARE(out.count(QStringLiteral("result: ")), 1);
        for (const char* secret : {"sim-network-pass", "sim-device-pass", "sim-router-pass"}) {
            QVERIFY(!out.contains(QLatin1String(secret)) && !err.contains(QLatin1String(secret)));
        }
    }
};

QTEST_GUILESS_MAIN(TestUnattended)
#include "test_unattended.moc"
