/*
 * Runs the unattended command line inside the test process against faked Windows commands and a
 * faked device web interface, then checks exit status, standard output, standard error and what
 * the fakes were asked. A test adjusts the fakes, calls run(), and reads the captured text from
 * the members out and err, which hold the latest run only. The fakes and the password variable are
 * set up afresh before each test row and taken down after it. Some tests skip the run and check
 * the argument parser or the JSON record writer directly.
 */
#include "cli/arguments.h"
#include "cli/json_record.h"
#include "cli/run.h"
#include "clock.h"
#include "http/http_session.h"
#include "settings.h"
#include "version.h"

#include "fake_commands.h"
#include "fake_luci.h"
#include "netsh_text.h"
#include "setup_world.h"
#include "test_main.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

using namespace wifi_config;
using testing::FakeCommands;
using testing::FakeLuci;
using Page = FakeLuci::Page;
using Reply = FakeLuci::Reply;
namespace netsh_text = wifi_config::testing::netsh_text;

namespace {

const QString device = QStringLiteral("RKV3MA-5F2A");
// An accented letter, an ampersand and angle brackets in the name make the runs that use it also
// exercise UTF-8 output and escaping.
const QString external = QStringLiteral("Caf\u00e9 & <Bar>");

// Takes over the stream: it is closed here, so the caller must not use the pointer afterwards.
// Closing also deletes the file, as it came from tmpfile().
QString read_back(std::FILE* file) {
    // The run left the position at the end of what it wrote; without going back to the start,
    // nothing would be read.
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, file)) bytes.append(buffer, static_cast<qsizetype>(n));
    std::fclose(file);
    return QString::fromUtf8(bytes);
}

// A file that cannot be opened gives the same empty string as an empty file, so a caller notices
// only through its own checks on the content.
QString read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Each line of a JSON Lines text, read back as it was written, its keys in their order.
std::vector<nlohmann::ordered_json> json_lines(const QString& text) {
    std::vector<nlohmann::ordered_json> records;
    // The newline that ends the last record would otherwise yield an empty extra part and so a
    // bogus record.
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        // With exceptions switched off, a line that is not JSON becomes a discarded value instead
        // of throwing; fault_of then reports it as not being an object.
        records.push_back(nlohmann::ordered_json::parse(line.toStdString(), nullptr, false));
    }
    return records;
}

QStringList keys_of(const nlohmann::ordered_json& record) {
    QStringList keys;
    for (const auto& [key, value] : record.items()) keys.append(QString::fromStdString(key));
    return keys;
}

// Gives an empty string for a missing key and for a value that is not a string, so callers cannot
// tell these from "". The contains() check must come first, because operator[] on a const object
// requires the key to exist.
QString string_of(const nlohmann::ordered_json& record, const char* key) {
    return record.contains(key) && record[key].is_string() ? QString::fromStdString(record[key].get<std::string>()) : QString();
}

// Where a record is not as every record must be: valid JSON, its keys in their order, a known
// kind, its time in ISO 8601 with milliseconds and the offset. Empty: as it must be.
QString fault_of(const nlohmann::ordered_json& record) {
    if (!record.is_object()) return QStringLiteral("not a JSON object");
    // The order matters: the list is compared as a whole with the record's keys, so a missing,
    // additional or misplaced key is a fault.
    QStringList keys{"time", "device", "network", "kind", "text"};
    const QString kind = string_of(record, "kind");
    // Only these two kinds carry the outcome fields, and a summary adds its results at the very
    // end. An unknown kind is held to the five basic keys first and refused by name further down.
    if (kind == QLatin1String("result") || kind == QLatin1String("summary"))
        keys += QStringList{"outcome", "exit_status", "reason", "seconds"};
    if (kind == QLatin1String("summary")) keys += QStringList{"results"};
    if (keys_of(record) != keys) return QStringLiteral("keys ") + keys_of(record).join(u',');
    static const QStringList kinds{"status", "detail", "notice", "question", "answer", "choice", "error", "result", "summary"};
    if (!kinds.contains(kind)) return QStringLiteral("kind ") + kind;
    const QString time = string_of(record, "time");
    // The pattern fixes the written form, and the parse after it rejects impossible values: month
    // 13 matches \d\d but gives no valid date.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d\\d:\\d\\d$"));
    if (!iso.match(time).hasMatch() || !QDateTime::fromString(time, Qt::ISODateWithMs).isValid())
        return QStringLiteral("time ") + time;
    return {};
}

}  // namespace

// The command line itself, run in this process: its options, its usage, its refusals before
// anything changes, and its console lines.
class TestCommandLine : public QObject {
    Q_OBJECT

public:
    // Qt Test's own main macros call a static initMain before the application object is created,
    // so the HTTP library is initialised ahead of the first test.
    static void initMain() { wifi_config::init_http_library(); }

private:
    // Both are rebuilt in init() for each test row, so a reply changed by one row cannot leak into
    // the next.
    std::unique_ptr<FakeCommands> fakes;
    std::unique_ptr<FakeLuci> luci;
    // What the latest run() printed on standard output and standard error. Another run() replaces
    // both, so a test that runs twice must check the first output before the second call.
    QString out;
    QString err;

    // This process's own lock, as if it were a PC of its own: another build's tests running at
    // the same time on this machine are another PC's runs.
    static QString lock_name() {
        // For process 1234 the suffix is "-test-1234". The test that holds the lock itself builds
        // its file name from this same function.
        return QLatin1String(default_run_lock) + QStringLiteral("-test-%1").arg(QCoreApplication::applicationPid());
    }

    // Gives the run two temporary files in place of the console, reads them back once it has
    // returned, and passes its exit status on. Both files are closed by read_back, so nothing is
    // left to release here.
    int run(const QStringList& arguments) {
        std::FILE* out_file = std::tmpfile();
        std::FILE* err_file = std::tmpfile();
        const int status = run_unattended(arguments, QStringLiteral("cli"), out_file, err_file, lock_name());
        out = read_back(out_file);
        err = read_back(err_file);
        return status;
    }

private slots:
    void init() {
        fakes = std::make_unique<FakeCommands>();
        luci = std::make_unique<FakeLuci>();
        // The shared setup takes references to both fakes, so they have to exist before this call.
        testing::set_up_setup_world(*fakes, *luci, device, external);
        // Most runs need a password to get past their first check. Setting it here again for each
        // row also undoes what a test did to the variable.
        qputenv(network_password_variable, "sim-network-pass");
    }
    void cleanup() {
        // Shows the output of the latest run only when a check failed, which spares a passing test
        // the noise.
        if (QTest::currentTestFailed()) qWarning("printed:\n%s%s", qPrintable(out), qPrintable(err));
        // Taken down while both fakes still exist, since the setup was given references to them;
        // only then are they destroyed, in the reverse of their creation order.
        testing::tear_down_setup_world();
        luci.reset();
        fakes.reset();
        qunsetenv(network_password_variable);
    }

    void arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");  // empty: accepted
        QTest::newRow("the network alone") << QStringList{"--network", "Home"} << "";
        // Mixes "--name=value" with "--name value" and gives neighbouring numbers different
        // values, so that a swapped option shows up in the checks below.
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
                                                                     "5",
                                                                     "--sign-in-checks=0"}
                                                      << "";
        QTest::newRow("no network") << QStringList{"--waits", "2"} << "--network NAME is required";
        // An empty value and an absent one are different mistakes with different messages: here
        // the value is given but empty, in the next row nothing follows the option.
        QTest::newRow("an empty network") << QStringList{"--network", ""} << "--network needs the network's name";
        QTest::newRow("a missing value") << QStringList{"--network"} << "--network needs a value";
        QTest::newRow("not a number")
            << QStringList{"--network", "Home", "--waits", "two"} << "--waits takes a whole number from 0 to 100, not \"two\"";
        QTest::newRow("too many")
            << QStringList{"--network", "Home", "--waits", "101"} << "--waits takes a whole number from 0 to 100, not \"101\"";
        // Zero is allowed for counts such as --waits, but here the lower bound is 1.
        QTest::newRow("no scan at all")
            << QStringList{"--network", "Home", "--scans", "0"} << "--scans takes a whole number from 1 to 100";
        // A password never travels on the command line, and one that was tried is not echoed.
        QTest::newRow("a password option") << QStringList{"--network", "Home", "--password", "x"} << "unknown option \"--password\"";
        // The message stops before the equals sign, so the value typed after it does not appear.
        QTest::newRow("a password option with its value")
            << QStringList{"--network", "Home", "--password=hunter2"} << "unknown option \"--password\"";
        QTest::newRow("a short option with its value") << QStringList{"--network=Home", "-p=hunter2"} << "unknown option \"-p\"";
        QTest::newRow("one dash for two") << QStringList{"-network", "Home"} << "unknown option \"-network\"";
        QTest::newRow("a flag with a value") << QStringList{"--network", "Home", "--ethernet=yes"} << "--ethernet takes no value";
        // The upper bound of 86400 seconds is one day; zero lies just below the lower bound of 1.
        QTest::newRow("a time limit of nothing") << QStringList{"--network", "Home", "--timeout", "0"}
                                                 << "--timeout takes a whole number of seconds from 1 to 86400, not \"0\"";
        QTest::newRow("a wait beyond an hour") << QStringList{"--network", "Home", "--wait=3601"}
                                               << "--wait takes a whole number of seconds from 1 to 3600, not \"3601\"";
        QTest::newRow("a record, kept profile")
            << QStringList{"--network", "Home", "--json", "--log", "run.jsonl", "--keep-profile"} << "";
        // An equals sign with nothing after it counts as a given but empty value, hence a message
        // about the file name rather than about a missing value.
        QTest::newRow("a record without a file") << QStringList{"--network", "Home", "--log="} << "--log needs a file name";
        QTest::newRow("a time limit, a wait, quiet")
            << QStringList{"--network", "Home", "--timeout", "600", "--wait", "30", "--quiet"} << "";
        QTest::newRow("several devices, one twice")
            << QStringList{"--network", "Home", "--device", "RKV3MA-1", "--device=RKV3MA-2", "--device", "RKV3MA-1"} << "";
        // The two ways of choosing devices contradict each other, so the parser refuses the pair
        // instead of preferring one.
        QTest::newRow("every device and a named one") << QStringList{"--network", "Home", "--all-devices", "--device", "RKV3MA-1"}
                                                      << "--all-devices and --device exclude each other";
        QTest::newRow("an empty device") << QStringList{"--network", "Home", "--device="} << "--device needs the RKV3MA Wi-Fi's name";
        QTest::newRow("a check that would also submit") << QStringList{"--network", "Home", "--verify", "--skip-configured"}
                                                        << "--verify and --skip-configured exclude each other";
    }
    // Compares the error text exactly, then requires that options are present precisely when there
    // is no error. Accepted rows that need a closer look are picked out by their row name, as the
    // table itself has columns only for the arguments and the error.
    void arguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const UnattendedArguments parsed = parse_unattended_arguments(arguments);
        QCOMPARE(parsed.error, error);
        // Checked for all rows, so a tried password must not turn up in whatever message is
        // chosen.
        QVERIFY(!parsed.error.contains(QLatin1String("hunter2")));
        QCOMPARE(parsed.options.has_value(), error.isEmpty());
        QVERIFY(!parsed.help);
        if (QLatin1String(QTest::currentDataTag()) == QLatin1String("a record, kept profile")) {
            // The flags are turned into integers and compared as one list, so a failure of either
            // is caught by a single check.
            QCOMPARE((QList<int>{int(parsed.options->json), int(parsed.options->keep_profile)}), (QList<int>{1, 1}));
            QCOMPARE(parsed.options->log_file, QStringLiteral("run.jsonl"));
        } else if (QLatin1String(QTest::currentDataTag()) == QLatin1String("several devices, one twice")) {
            // RKV3MA-1 is named first and third but listed once, at its first place. The single
            // device in the options is the first of the list.
            QCOMPARE(parsed.devices, (QStringList{"RKV3MA-1", "RKV3MA-2"}));
            QCOMPARE(parsed.options->device, QStringLiteral("RKV3MA-1"));
        } else if (QLatin1String(QTest::currentDataTag()) == QLatin1String("a time limit, a wait, quiet")) {
            QCOMPARE((QList<int>{parsed.options->time_limit, parsed.options->wait_limit, int(parsed.options->quiet)}),
                     (QList<int>{600, 30, 1}));
        } else if (arguments.size() > 2 && error.isEmpty()) {
            // With the present table only the row with every option gets here: the network alone
            // has just two arguments, and the other accepted rows have their own branches. A new
            // accepted row with more than two arguments would land here too and be held to these
            // values, unless it gets a branch of its own.
            const UnattendedOptions& o = *parsed.options;
            QCOMPARE(o.network, QStringLiteral("Home"));
            QCOMPARE(o.device, QStringLiteral("RKV3MA-1"));
            QVERIFY(o.ethernet);
            // In order: --reconnect-retries 0, --waits 3, --reapplies 2, --after-failure-waits 1,
            // --scans 5 and --sign-in-checks 0, as given in the row.
            QCOMPARE(
                (QList<int>{o.reconnect_retries, o.waits, o.reapplies, o.after_failure_waits, o.external_scans, o.sign_in_checks}),
                (QList<int>{0, 3, 2, 1, 5, 0}));
        }
    }

    void help_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{"--help"};
        // Help wins even after otherwise complete arguments, so this must not start a run.
        QTest::newRow("-h after the network") << QStringList{"--network", "Home", "-h"};
        QTest::newRow("/?") << QStringList{"/?"};
    }
    // Checks the parser's flag first, then a whole run: status 0, the usage text on standard
    // output, and no Windows command issued.
    void help() {
        QFETCH(QStringList, arguments);
        QVERIFY(parse_unattended_arguments(arguments).help);
        QCOMPARE(run(arguments), 0);
        QCOMPARE(out, unattended_usage(QStringLiteral("cli")));
        QCOMPARE(err, QString());
        QVERIFY(fakes->calls().isEmpty());
        for (const char* status : {"0 connected", "1 a step failed", "2 bad arguments", "3 ended by an answer", "10 device not found",
                                   "11 network not found", "12 login refused", "13 no link to the network",
                                   "14 no address from the network", "15 no Internet through the RKV3MA", "130 interrupted"}) {
            // simplified() turns each stretch of white space into one space, so the usage may
            // align its columns or wrap its lines without breaking this check.
            QVERIFY2(out.simplified().contains(QLatin1String(status)), status);
        }
    }

    // A second run on the same PC is refused at once, before anything is touched.
    void a_second_run_is_refused() {
        // The same path that the run locks: the temporary folder, the lock name and ".lock".
        // Holding it here plays the part of the first run.
        QLockFile first(QDir(QDir::tempPath()).filePath(lock_name() + QStringLiteral(".lock")));
        // A timeout of 0 makes this fail at once instead of waiting if the lock is already taken.
        QVERIFY(first.tryLock(0));
        QCOMPARE(run({"--network", external}), 4);
        QVERIFY2(err.contains(QLatin1String("another run of the command line is going on")), qPrintable(err));
        QVERIFY(fakes->calls().isEmpty());
        QVERIFY(luci->requests().empty());
        first.unlock();
        // The same arguments succeed once the lock is free, which shows that the lock alone caused
        // the refusal.
        QCOMPARE(run({"--network", external}), 0);
    }

    // The device names alone, for a script; none is the status "device not found".
    void lists_the_devices() {
        QCOMPARE(run({"--list-devices"}), 0);
        // One name per line and nothing else, without a time stamp, so a script can read it
        // directly.
        QCOMPARE(out, device + u'\n');
        QCOMPARE(err, QString());
        QVERIFY(luci->requests().empty());  // nothing joined, nothing asked of a device
        // Only a network that is not a device remains in view. The explanation goes to standard
        // error, so a script reading standard output gets an empty list and learns the reason from
        // status 10.
        fakes->set(QStringLiteral("netsh-wlan-show-networks"), netsh_text::networks({QStringLiteral("Office")}));
        QCOMPARE(run({"--list-devices"}), 10);
        QCOMPARE(out, QString());
        QCOMPARE(err, QStringLiteral("cli: Windows sees no RKV3MA Wi-Fi.\n"));
    }

    void version() {
        QCOMPARE(run({"--version"}), 0);
        QCOMPARE(out, QStringLiteral("cli %1\n").arg(QLatin1String(WIFI_CONFIG_VERSION)));
        QVERIFY(fakes->calls().isEmpty());
    }

    // --wait shortens every wait, never lengthens one; --quiet leaves the result line alone.
    void waits_and_quiet_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("question");  // the link's question as asked
        // The shorter of the option and the built-in wait counts: 20 against 120 gives 20, while
        // 3000 against 120 in the next row stays at 120.
        QTest::newRow("shortened") << QStringList{"--wait", "20"} << "Valid TX/RX Rate was not received within 20 seconds.";
        QTest::newRow("never longer") << QStringList{"--wait", "3000"} << "Valid TX/RX Rate was not received within 120 seconds.";
    }
    void waits_and_quiet() {
        QFETCH(QStringList, options);
        QFETCH(QString, question);
        // The wireless page keeps reporting no link, so the wait for the rate has to run out. With
        // --waits 0 the run then ends with status 13.
        luci->set_default(Page::wireless, FakeLuci::no_link());
        QCOMPARE(run(QStringList{"--network", external, "--waits", "0"} + options), 13);
        QVERIFY2(out.contains(question), qPrintable(out));
        QCOMPARE(run(QStringList{"--network", external, "--waits", "0", "--quiet"} + options), 13);
        // With --quiet a single line is left, the result. The check for its exact wording follows,
        // and it holds whatever --wait was.
        QCOMPARE(out.count(u'\n'), 1);
        QVERIFY2(out.contains(QLatin1String("  result: no link to the network (exit status 13): Setup ended while waiting for TX/RX "
                                            "Rate.")),
                 qPrintable(out));
    }

    // The time limit ends a run that would go on, as an answer that ends would, and says where.
    void a_time_limit_ends_the_run() {
        // The limit is measured against real time by the timer below, so this test needs a clock
        // that really advances.
        install_clock(std::make_shared<RealClock>());
        // An empty list shows no link, and each such answer takes 1.5 seconds, so the run is
        // likely to be in the middle of something when the 4 seconds are over.
        luci->set_default(Page::wireless, Reply{.status = 200, .body = "[]", .delay_ms = 1500});
        QElapsedTimer timer;
        timer.start();
        // --waits 100 would carry the run far past the limit, so status 3 has to come from
        // --timeout.
        QCOMPARE(run({"--network", external, "--waits", "100", "--timeout", "4"}), 3);
        // Within the limit and the stop of the step that runs (under Wine every fake command
        // takes a tenth of a second, so where the run stands at the limit differs).
        QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(
            out.contains(QLatin1String("result: ended by an answer (exit status 3): time limit of 4 s (--timeout) reached while ")),
            qPrintable(out));
        // Ending on the limit must still yield one result line, not one for the limit and another
        // for the interrupted step.
        QCOMPARE(out.count(QLatin1String("result: ")), 1);
    }

    void refuses_bad_arguments_on_standard_error() {
        // Besides the status, this fixes the whole text: the program name, the option without its
        // value, and the hint at --help, all on standard error.
        QCOMPARE(run({"--network", "Home", "--password=hunter2"}), 2);
        QCOMPARE(err, QStringLiteral("cli: unknown option \"--password\"\nTry cli --help\n"));
        QCOMPARE(out, QString());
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
            // On Windows Qt removes a variable that is set to an empty value, so there this row
            // comes to the same as the unset one; elsewhere the variable exists but is empty.
            qputenv(network_password_variable, "");
        } else {
            qunsetenv(network_password_variable);
        }
        QCOMPARE(run({"--network", external}), 2);
        // The message has to name both places where a password can be provided: the environment
        // variable, and the stored entry whose name is the prefix followed by the network's name.
        QVERIFY2(err.contains(QLatin1String(network_password_variable)), qPrintable(err));
        QVERIFY2(err.contains(QLatin1String(network_password_target_prefix) + external), qPrintable(err));
        QCOMPARE(out, QString());
        // Neither a Windows command nor a request to the device may have happened by the time of
        // the refusal.
        QVERIFY(fakes->calls().isEmpty());
        QVERIFY(luci->requests().empty());
    }

    // After the run, before its result line: the device Wi-Fi's profile goes, and Windows goes
    // back to the network it was on before (noted before the flow starts); --keep-profile leaves both.
    void leaves_the_pc_as_it_found_it_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("before");     // the network Windows was on before the run
        QTest::addColumn<int>("delete_status");  // netsh's exit status for the delete, then for a look at the profile
        QTest::addColumn<int>("show_status");
        QTest::addColumn<QStringList>("commands");  // the deletes and the connects by profile alone
        QTest::addColumn<QStringList>("lines");     // printed just before the result line
        const QString removed = QStringLiteral("Removed the Windows Wi-Fi profile \"RKV3MA-5F2A\" that this run added.");
        const QString back = QStringLiteral("Windows is reconnecting to \"HomeOffice\", the network it was on before the run.");
        const QString remove = QStringLiteral("netsh wlan delete profile name=RKV3MA-5F2A");
        const QString reconnect = QStringLiteral("netsh wlan connect name=HomeOffice");
        QTest::newRow("on another network before")
            << QStringList{} << "HomeOffice" << 0 << 0 << QStringList{remove, reconnect} << QStringList{removed, back};
        // The network before the run is the device's own Wi-Fi, whose profile has just been
        // removed, so no reconnect is issued.
        QTest::newRow("on the device's Wi-Fi before: nothing to go back to")
            << QStringList{} << device << 0 << 0 << QStringList{remove} << QStringList{removed};
        QTest::newRow("on no Wi-Fi before") << QStringList{} << "" << 0 << 0 << QStringList{remove} << QStringList{removed};
        // The delete fails, but so does the look at the profile afterwards: it no longer exists,
        // which is the wanted state. Nothing is printed about it, not even that it was removed.
        QTest::newRow("the profile already gone: no failure")
            << QStringList{} << "HomeOffice" << 1 << 1 << QStringList{remove, reconnect} << QStringList{back};
        // The delete fails and the look at the profile succeeds, so the profile is still there and
        // the failure is real. It is reported with netsh's own words, yet the reconnect still
        // follows and the run still counts as connected.
        QTest::newRow("a delete refused: its words, then the way back")
            << QStringList{} << "HomeOffice" << 1 << 0 << QStringList{remove, reconnect}
            << QStringList{"detail: Failed to remove the Windows Wi-Fi profile \"RKV3MA-5F2A\": Access is denied.", back};
        QTest::newRow("--keep-profile") << QStringList{"--keep-profile"} << "HomeOffice" << 0 << 0 << QStringList{} << QStringList{};
    }
    void leaves_the_pc_as_it_found_it() {
        QFETCH(QStringList, options);
        QFETCH(QString, before);
        QFETCH(int, delete_status);
        QFETCH(int, show_status);
        QFETCH(QStringList, commands);
        QFETCH(QStringList, lines);
        const QString interfaces = QStringLiteral("netsh-wlan-show-interfaces");
        // An empty name in the row stands for no Wi-Fi, for which netsh describes a disconnected
        // interface.
        fakes->set_call(interfaces, 1, before.isEmpty() ? netsh_text::disconnected : netsh_text::interfaces(before));
        fakes->set(QStringLiteral("netsh-wlan-delete-profile"), delete_status ? "Access is denied.\r\n" : "", delete_status);
        fakes->set(QStringLiteral("netsh-wlan-show-profile"), "", show_status);
        QCOMPARE(run(QStringList{"--network", external} + options), 0);
        QStringList issued;
        for (const QStringList& call : fakes->calls()) {
            // The third word of a netsh wlan call is its verb; value(2) gives an empty string for
            // shorter calls instead of failing. A connect that carries ssid= belongs to the
            // joining of the device's Wi-Fi and is left out, so only the way back is collected.
            const bool by_profile_alone = call.value(2) == QLatin1String("connect") && call.filter(QStringLiteral("ssid=")).isEmpty();
            if (call.value(2) == QLatin1String("delete") || by_profile_alone) issued.append(call.join(u' '));
        }
        QCOMPARE(issued, commands);
        QStringList printed = out.split(u'\n', Qt::SkipEmptyParts);
        // The first two adjacent spaces separate the stamp from the text, so everything up to and
        // including them is cut. An indented line begins with four spaces and keeps two of them.
        for (QString& line : printed) line = line.mid(line.indexOf(QLatin1String("  ")) + 2);  // without its time
        QVERIFY2(printed.last().startsWith(QLatin1String("result: connected")), qPrintable(printed.last()));
        // Takes the lines directly before the last one: with 10 printed and 2 expected, mid(7, 2)
        // gives indexes 7 and 8, and 9 is the result. With no expected lines this compares two
        // empty lists, so for --keep-profile the check of the issued commands is what counts.
        QCOMPARE(printed.mid(printed.size() - 1 - lines.size(), lines.size()), lines);
    }

    // --verify checks without submitting; --skip-configured submits only where the check fails.
    void checks_before_anything_is_submitted_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("link");  // the device's client link before a submission: 0 none, 1 to the network, 2 to "Office"
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("submitted");
        QTest::addColumn<QString>("result");
        const QString already = QStringLiteral("result: connected (exit status 0): the RKV3MA is already on \"%1\" and reaches the "
                                               "Internet; nothing was submitted")
                                    .arg(external);
        QTest::newRow("verify, on the network") << "--verify" << 1 << 0 << false << already;
        QTest::newRow("verify, no link")
            << "--verify" << 0 << 13 << false
            << QStringLiteral("result: no link to the network (exit status 13): The RKV3MA is not on \"%1\": Valid TX/RX Rate was not "
                              "received within 20 seconds.")
                   .arg(external);
        // A working link is not enough: it must be to the requested network, so a link to "Office"
        // gives the same status as no link but another reason.
        QTest::newRow("verify, on another network")
            << "--verify" << 2 << 13 << false
            << QStringLiteral("result: no link to the network (exit status 13): The RKV3MA is not on \"%1\": its client link is on "
                              "\"Office\".")
                   .arg(external);
        QTest::newRow("skip, on the network") << "--skip-configured" << 1 << 0 << false << already;
        // The check fails, so the normal setup goes on and ends with the plain result, without the
        // words about nothing being submitted.
        QTest::newRow("skip, on another network")
            << "--skip-configured" << 2 << 0 << true << QStringLiteral("result: connected (exit status 0)");
    }
    void checks_before_anything_is_submitted() {
        QFETCH(QString, option);
        QFETCH(int, link);
        QFETCH(int, status);
        QFETCH(bool, submitted);
        QFETCH(QString, result);
        // For link 1 the world from init() stays as it is, with the device already on the network.
        if (link != 1) {
            luci->set_default(Page::wireless, link == 0 ? FakeLuci::no_link() : FakeLuci::link("Office", 144, 130));
            // Takes effect only after a submission, so the link to "Office" gives way to the
            // requested one and the skipping run can end with status 0. The --verify rows submit
            // nothing and keep seeing the earlier link.
            luci->set_after_submission(Page::wireless, FakeLuci::link(external.toStdString(), 144, 130));
        }
        QCOMPARE(run({"--network", external, option}), status);
        // Requests to the submit page are the evidence: there must be none exactly when the row
        // says nothing was submitted.
        QCOMPARE(luci->targets(Page::submit).empty(), !submitted);
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        // The two spaces before the result are those after the time stamp, so the text is matched
        // from its start and not just by its ending.
        QVERIFY2(lines.last().endsWith(QStringLiteral("  ") + result), qPrintable(lines.last()));
        QVERIFY2(out.contains(QStringLiteral("choice: check whether the RKV3MA is already on \"%1\" (%2)").arg(external, option)),
                 qPrintable(out));
    }

    // Several devices one after another with the same network: a result each, then the summary
    // with the worst status; the profile of each goes after it, Windows returns to its network
    // only after the last.
    void several_devices_in_one_run() {
        // This name is not among the networks the fake Windows reports, so the second device fails
        // while the first succeeds.
        const QString unseen = QStringLiteral("RKV3MA-0002");
        fakes->set_call(QStringLiteral("netsh-wlan-show-interfaces"), 1, netsh_text::interfaces(QStringLiteral("HomeOffice")));
        // The first device ends with 0 and the second with 10; the run as a whole returns the
        // worst, 10.
        QCOMPARE(run({"--network", external, "--device", device, "--device", unseen}), 10);
        QStringList printed = out.split(u'\n', Qt::SkipEmptyParts);
        for (QString& line : printed) line = line.mid(line.indexOf(QLatin1String("  ")) + 2);  // without its time
        QCOMPARE(printed.filter(QRegularExpression(QStringLiteral("^result: "))),
                 (QStringList{QStringLiteral("result: connected (exit status 0)"),
                              QStringLiteral("result: device not found (exit status 10): Windows does not see the RKV3MA Wi-Fi "
                                             "\"%1\" (it sees: %2)")
                                  .arg(unseen, device)}));
        // The count and the name in brackets both come from the two results: one of two connected,
        // and the failing device as the source of the status.
        const qsizetype summary = printed.indexOf(
            QStringLiteral("summary: 1 of 2 RKV3MA devices connected; exit status 10 (the worst, of \"%1\")").arg(unseen));
        // The summary is followed by one line for each of the two devices, so it stands third from
        // the end.
        QVERIFY2(summary == printed.size() - 3, qPrintable(out));
        // These lines are indented, so some leading spaces remain after the stamp was cut and
        // trimmed() takes them off. Only the beginning is compared, because the duration after it
        // varies.
        QVERIFY2(printed[summary + 1].trimmed().startsWith(QStringLiteral("\"%1\": connected (exit status 0) after ").arg(device)),
                 qPrintable(printed[summary + 1]));
        QVERIFY2(
            printed[summary + 2].trimmed().startsWith(QStringLiteral("\"%1\": device not found (exit status 10) after ").arg(unseen)),
            qPrintable(printed[summary + 2]));
        // The way back comes with the last device, the first device's profile with the first.
        const qsizetype removed = printed.indexOf(
            QStringLiteral("Removed the Windows Wi-Fi profile \"%1\" that this run added.").arg(device));
        const qsizetype back = printed.indexOf(
            QStringLiteral("Windows is reconnecting to \"HomeOffice\", the network it was on before the run."));
        const qsizetype first_result = printed.indexOf(QStringLiteral("result: connected (exit status 0)"));
        // The required order is: first profile removed, first result, way back, summary.
        // Reconnecting any earlier would take Windows off Wi-Fi that the second device still
        // needs.
        QVERIFY2(removed >= 0 && removed < first_result && back > first_result && back < summary, qPrintable(out));
    }

    // The summary for a script: every device's result in one object, the status the worst.
    void several_devices_as_json() {
        QCOMPARE(run({"--network", external, "--device", device, "--device", "RKV3MA-0002", "--json", "--quiet"}), 10);
        const auto records = json_lines(out);
        // Two results and the summary, since --quiet leaves out the rest. The size is typed
        // because QCOMPARE wants the same type on both sides.
        QCOMPARE(records.size(), std::size_t{3});
        QCOMPARE(string_of(records[0], "device"), device);
        QCOMPARE(string_of(records[1], "device"), QStringLiteral("RKV3MA-0002"));
        const nlohmann::ordered_json& summary = records[2];
        QCOMPARE(keys_of(summary),
                 (QStringList{"time", "device", "network", "kind", "text", "outcome", "exit_status", "reason", "seconds", "results"}));
        QCOMPARE(summary["exit_status"].get<int>(), 10);
        // The summary's own device field names the one with the worst status, not the first or the
        // whole list.
        QCOMPARE(string_of(summary, "device"), QStringLiteral("RKV3MA-0002"));
        QCOMPARE(summary["results"].size(), std::size_t{2});
        // The nested results stand in the order in which the devices were given, so index 0 is the
        // one that connected.
        QCOMPARE(summary["results"][0]["exit_status"].get<int>(), 0);
        QCOMPARE(QString::fromStdString(summary["results"][1]["outcome"].get<std::string>()), QStringLiteral("device not found"));
    }

    // --all-devices takes every device Windows sees, in its order.
    void every_device_windows_sees() {
        // "Office" is in view too but is not a device, so the choice and the summary below count
        // one device only. The summary appears even for that one.
        fakes->set(QStringLiteral("netsh-wlan-show-networks"), netsh_text::networks({device, QStringLiteral("Office")}));
        QCOMPARE(run({"--network", external, "--all-devices"}), 0);
        QVERIFY2(out.contains(QStringLiteral("choice: every RKV3MA Wi-Fi that Windows sees (--all-devices): %1\n").arg(device)),
                 qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("summary: 1 of 1 RKV3MA devices connected; exit status 0\n")), qPrintable(out));
        // None seen: the run that looks for one says so, without a summary of nothing.
        fakes->set(QStringLiteral("netsh-wlan-show-networks"), netsh_text::networks({QStringLiteral("Office")}));
        // With no device in view the outcome is an ordinary result with status 10.
        QCOMPARE(run({"--network", external, "--all-devices"}), 10);
        QVERIFY2(out.contains(QLatin1String("choice: every RKV3MA Wi-Fi that Windows sees (--all-devices): none\n")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("result: device not found (exit status 10)")), qPrintable(out));
        QVERIFY2(!out.contains(QLatin1String("summary: ")), qPrintable(out));
    }

    void prints_each_line_with_its_time() {
        QCOMPARE(run({"--network", external}), 0);
        QCOMPARE(err, QString());
        // Each line with its date and time; a message's later lines indented under it.
        static const QRegularExpression stamped(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  \\S|    \\S)"));
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) QVERIFY2(stamped.match(line).hasMatch(), qPrintable(line));
        QVERIFY2(lines.last().endsWith(QLatin1String("  result: connected (exit status 0)")), qPrintable(lines.last()));
        // Finding the name unchanged proves the accent survived the way through the file, which
        // read_back decodes as UTF-8.
        QVERIFY(out.contains(QStringLiteral("choice: the external network \"") + external + u'"'));  // UTF-8 throughout
        for (const char* secret : {"sim-network-pass", "sim-device-pass", "sim-router-pass"})
            QVERIFY(!out.contains(QLatin1String(secret)));
    }

    // The record for scripts: on standard output instead of the text (--json), only its result
    // (--json --quiet), or appended to a file beside the text (--log).
    void records_as_json_lines_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("--json") << QStringList{"--json"};
        QTest::newRow("--json --quiet") << QStringList{"--json", "--quiet"};
        QTest::newRow("--log") << QStringList{"--log"};
    }
    void records_as_json_lines() {
        QFETCH(QStringList, options);
        // Removes the folder and the log in it when the test row ends, whether it passed or
        // failed.
        const QTemporaryDir folder;
        const QString log = folder.filePath(QStringLiteral("record.jsonl"));
        // The table cannot know the temporary path, so the file name is added here as the value of
        // the last option, --log.
        if (options.contains(QLatin1String("--log"))) options.append(log);
        QCOMPARE(run(QStringList{"--network", external} + options), 0);
        QCOMPARE(err, QString());
        const bool logged = options.contains(QLatin1String("--log"));
        // With --log the records are in the file and standard output still holds the text;
        // otherwise the records are the standard output.
        const QString written = logged ? read_file(log) : out;
        QVERIFY2(written.endsWith(u'\n'), qPrintable(written));
        const auto records = json_lines(written);
        QVERIFY(!records.empty());
        QStringList kinds;
        for (const auto& record : records) {
            const QString fault = fault_of(record);
            // Prints the offending record with the fault, as a run produces many and the row name
            // does not tell which one failed.
            QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(": ") + QString::fromStdString(record.dump())));
            kinds.append(string_of(record, "kind"));
            QCOMPARE(string_of(record, "network"), external);
        }
        if (options.contains(QLatin1String("--quiet"))) {
            QCOMPARE(kinds, QStringList{"result"});
        } else {
            QCOMPARE(kinds.count(QLatin1String("result")), 1);
            // Not a full list of the kinds, only those a successful run is bound to produce here.
            for (const char* kind : {"status", "question", "answer", "choice"}) QVERIFY2(kinds.contains(QLatin1String(kind)), kind);
        }
        if (logged) {
            // The text goes on as before: a line of it for each record.
            static const QRegularExpression stamped(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d "), QRegularExpression::MultilineOption);
            // A message of several lines has its stamp on the first only and the others indented,
            // so counting the stamps counts the messages and not the lines.
            QCOMPARE(qsizetype(records.size()), out.count(stamped));
        }
        const nlohmann::ordered_json& result = records.back();
        QCOMPARE(string_of(result, "kind"), QStringLiteral("result"));
        QCOMPARE(string_of(result, "text"), QStringLiteral("connected (exit status 0)"));
        QCOMPARE(string_of(result, "device"), device);
        QCOMPARE(string_of(result, "outcome"), QStringLiteral("connected"));
        // Checked before reading, because get<int>() would also convert a fraction such as 0.0
        // without complaint.
        QVERIFY(result["exit_status"].is_number_integer());
        QCOMPARE(result["exit_status"].get<int>(), 0);
        // Empty on success. string_of would also give this for a missing key, but fault_of has
        // already made sure that the key is there.
        QCOMPARE(string_of(result, "reason"), QString());
        QVERIFY(result["seconds"].is_number() && result["seconds"].get<double>() >= 0.0);
        // The name in UTF-8 as it is, "&" and "<" unescaped; never a password.
        QVERIFY2(written.contains(QStringLiteral("\"network\":\"Caf\u00e9 & <Bar>\"")), qPrintable(written));
        // Both places are searched: with --log the record and the text are separate outputs, and a
        // password could slip into either.
        for (const char* secret : {"sim-network-pass", "sim-device-pass", "sim-router-pass"}) {
            QVERIFY(!written.contains(QLatin1String(secret)));
            QVERIFY(!out.contains(QLatin1String(secret)));
        }
    }

    // --log appends: a second run adds its record after the first one's.
    void the_log_file_is_appended_to() {
        const QTemporaryDir folder;
        const QString log = folder.filePath(QStringLiteral("record.jsonl"));
        QCOMPARE(run({"--network", external, "--log", log}), 0);
        // The record count of one full run serves as the measure, so the test does not depend on
        // how many steps a run reports.
        const qsizetype first = qsizetype(json_lines(read_file(log)).size());
        QCOMPARE(run({"--network", external, "--log=" + log, "--quiet"}), 0);
        const auto records = json_lines(read_file(log));
        // The second run used --quiet, yet it added as many records as the first: that option
        // shortens the console text, not the log.
        QCOMPARE(qsizetype(records.size()), 2 * first);
        QStringList results;
        for (const auto& record : records) {
            if (string_of(record, "kind") == QLatin1String("result")) results.append(string_of(record, "outcome"));
        }
        // Two results in a row also rule out that the second run overwrote the first and merely
        // wrote twice as much.
        QCOMPARE(results, (QStringList{"connected", "connected"}));
    }

    // A log file that cannot be written is refused before anything is done.
    void refuses_a_log_file_it_cannot_write() {
        const QTemporaryDir folder;
        // The parent folder does not exist, so the file cannot be created there.
        const QString log = folder.filePath(QStringLiteral("no such folder/record.jsonl"));
        QCOMPARE(run({"--network", external, "--log", log}), 2);
        // The message quotes the full path, so the user sees which file was meant.
        QVERIFY2(err.startsWith(QStringLiteral("cli: ")) && err.contains(u'"' + log + u'"'), qPrintable(err));
        QCOMPARE(out, QString());
        QVERIFY(fakes->calls().isEmpty());
        QVERIFY(luci->requests().empty());
    }

    // A record's text as it was, whatever it holds: quotes, backslashes, control characters,
    // several lines, non-ASCII; one line of JSON all the same.
    void a_record_keeps_any_text() {
        UnattendedEvent event;
        event.kind = QStringLiteral("question");
        event.text = QStringLiteral("\"quoted\" C:\\path\ttab\nsecond line \u0001 Caf\u00e9 \u2713 \U0001F600");
        event.network = external;
        const QString line = json_record_line(event);
        QVERIFY(line.endsWith(u'\n'));
        // The only newline is the one that ends the record. The line break inside the text has to
        // be written as \n, or the record would be split in two for a reader that goes line by
        // line.
        QCOMPARE(line.count(u'\n'), 1);
        QVERIFY2(line.contains(QStringLiteral("\\u0001")) && line.contains(QStringLiteral("\\n")), qPrintable(line));
        const auto records = json_lines(line);
        QCOMPARE(qsizetype(records.size()), 1);
        QCOMPARE(fault_of(records.front()), QString());
        // After parsing, the text must equal the input character for character, including the
        // control character and the emoji beyond U+FFFF.
        QCOMPARE(string_of(records.front(), "text"), event.text);
        QCOMPARE(string_of(records.front(), "network"), external);
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
