#include "flow/question_texts.h"
#include "flow/setup_flow.h"
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"

#include "fake_commands.h"
#include "fake_luci.h"
#include "netsh_text.h"
#include "progress_wait.h"
#include "scripted_questions.h"
#include "setup_world.h"
#include "test_main.h"
#include "windows_net/visible_networks.h"

#include "url_catcher.h"

#include <QChildEvent>
#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

using namespace wifi_config;
using testing::FakeCommands;
using testing::FakeLuci;
using testing::ScriptedQuestions;
using Page = FakeLuci::Page;
using Reply = FakeLuci::Reply;
using Step = SetupStep;
using Timing = ScriptedQuestions::Timing;
namespace netsh_text = wifi_config::testing::netsh_text;

Q_DECLARE_METATYPE(wifi_config::SetupStep)
Q_DECLARE_METATYPE(wifi_config::SetupOutcome)

namespace {

const QString device = QStringLiteral("RKV3MA-5F2A");
const QString external = QStringLiteral("Caf\u00e9 & <Bar>");
const QString networks = QStringLiteral("netsh-wlan-show-networks");
const QString interfaces = QStringLiteral("netsh-wlan-show-interfaces");
const QString disconnect_key = QStringLiteral("netsh-wlan-disconnect");
const QString add_profile = QStringLiteral("netsh-wlan-add-profile");
const QByteArray wlansvc_stopped = "The Wireless AutoConfig Service (wlansvc) is not running.\r\n";
const QByteArray location_refused = "Turn on LOCATION Services to use this command.\r\n";

const QString tx_rx_question = QStringLiteral("verification: TX/RX Rate: Valid TX/RX Rate was not received within 120 seconds.");
const QString wwan_question = QStringLiteral("verification: WWAN0 IP: WWAN0 DHCP IPv4 address was not received within 120 seconds.");
const QString ended_at_tx_rx = QStringLiteral("after_failure: Setup ended while waiting for TX/RX Rate.");

// What a front end shows, from the flow's signals alone, as the window shows it: the status
// line, whether the user's controls are off, the offered list and the external rescan.
struct Shown {
    QString status;
    bool busy = false;
    QStringList list;
    bool rescan = false;

    bool operator==(const Shown&) const = default;
};

QStringList names(const QList<SetupStep>& steps) {
    QStringList named;
    for (const SetupStep step : steps) named.append(step_name(step));
    return named;
}

QString kind_name(RunEntry::Kind kind) {
    switch (kind) {
    case RunEntry::Kind::status: return QStringLiteral("status");
    case RunEntry::Kind::detail: return QStringLiteral("detail");
    case RunEntry::Kind::notice: return QStringLiteral("notice");
    case RunEntry::Kind::question: return QStringLiteral("question");
    case RunEntry::Kind::answer: return QStringLiteral("answer");
    }
    return {};
}

// What the PC's Wi-Fi sees around it, as the test sets it.
class SeenAround final : public PcWifi {
public:
    explicit SeenAround(QList<SeenNetwork> networks) : networks_(std::move(networks)) {}
    std::optional<QList<SeenNetwork>> visible_networks() override { return networks_; }

private:
    QList<SeenNetwork> networks_;
};

// The form's field of each settings submission, in order.
QStringList submitted(const FakeLuci& luci, const QString& field) {
    QStringList values;
    for (const auto& request : luci.requests()) {
        if (request.method != "POST" || request.path.find("/admin/network/wwan") == std::string::npos) continue;
        for (const auto& [name, value] : request.form_fields()) {
            if (name == QLatin1String("cbid.wireless.wifi0.") + field) values.append(value);
        }
    }
    return values;
}

// The first of wanted that is not found in lines after the one before it; empty when all are.
QString missing_in_order(const QStringList& lines, const QStringList& wanted) {
    qsizetype at = 0;
    for (const QString& line : wanted) {
        const qsizetype found = lines.indexOf(line, at);
        if (found < 0) return line;
        at = found + 1;
    }
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(Shown)

namespace QTest {
template <>
char* toString(const Shown& shown) {
    return qstrdup(
        qPrintable(QStringLiteral("[%1 | %2 | %3 | %4]")
                       .arg(shown.status, shown.busy ? "busy" : "idle", shown.list.join(u','), shown.rescan ? "rescan" : "-")));
}
}  // namespace QTest

// Stops the test function where a helper that checks has failed.
#define REACH(call)                             \
    do {                                        \
        call;                                   \
        if (QTest::currentTestFailed()) return; \
    } while (false)
#define WAIT_FOR(condition) QVERIFY2(wait_for([&] { return (condition); }), qPrintable(report()))

// The setup flow on its own, against the fake device and commands, its questions answered from
// a script: each decision, the order of the steps, the record, and stopping at any moment.
using wifi_config::testing::UrlCatcher;

class TestSetupFlow : public QObject {
    Q_OBJECT

public:
    static void initMain() { wifi_config::init_http_library(); }

protected:
    // Every worker the flow makes is its child: each one is kept track of, so that a thread
    // that stop() had to leave behind still counts as running.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && watched == flow.get()) made.append(static_cast<QChildEvent*>(event)->child());
        return false;
    }

private:
    std::unique_ptr<FakeCommands> fakes;
    std::unique_ptr<FakeLuci> luci;
    std::unique_ptr<ScriptedQuestions> questions;
    std::unique_ptr<SetupFlow> flow;
    // What the flow said.
    QList<SetupStep> steps;
    QList<RunEntry> record;
    QStringList status_lines;
    Shown shown;
    QList<SetupOutcome> outcomes;
    // What a progress display is told, in order, with each notice and question shown among it:
    // "wait 120", "wait ended", "note: <line>", "notice", "question".
    QStringList progress;
    int rests = 0;  // waiting_for_user
    int signals_seen = 0;
    QList<QPointer<QObject>> made;
    // Answers held back are given as soon as the flow waits for them (see wait_for).
    bool give_held_answers = false;

    void set_up() {
        fakes = std::make_unique<FakeCommands>();
        luci = std::make_unique<FakeLuci>();
        testing::set_up_setup_world(*fakes, *luci, device, external);
        // Every round of the wait for the device's Wi-Fi starts netsh, a tenth of a second each
        // under Wine; the flow decides the same after 15 rounds as after 90.
        Settings shorter = settings();
        shorter.RKV3MA_RECONNECT_TIMEOUT = 30;
        install_settings(shorter);
        questions = std::make_unique<ScriptedQuestions>();
        flow = std::make_unique<SetupFlow>(*questions);
        flow->installEventFilter(this);
        SetupFlow* f = flow.get();
        const auto seen = [this] { ++signals_seen; };
        connect(f, &SetupFlow::state_changed, this, [this, seen](SetupStep step) {
            seen();
            steps.append(step);
        });
        connect(f, &SetupFlow::recorded, this, [this, seen](const RunEntry& entry) {
            seen();
            record.append(entry);
            if (entry.kind == RunEntry::Kind::notice || entry.kind == RunEntry::Kind::question) progress.append(kind_name(entry.kind));
            if (entry.kind != RunEntry::Kind::status) return;
            status_lines.append(entry.text);
            shown.status = entry.text;
        });
        connect(f, &SetupFlow::busy_changed, this, [this, seen](bool busy) {
            seen();
            shown.busy = busy;
        });
        connect(f, &SetupFlow::activity_changed, this, seen);
        connect(f, &SetupFlow::lists_withdrawn, this, [this, seen] {
            seen();
            shown.list.clear();
            shown.rescan = false;
        });
        connect(f, &SetupFlow::device_ssids_offered, this, [this, seen](const QStringList& ssids) {
            seen();
            shown.list = ssids;
        });
        connect(f, &SetupFlow::external_networks_offered, this, [this, seen](const QStringList& ssids) {
            seen();
            shown.list = ssids;
            shown.rescan = true;
        });
        connect(f, &SetupFlow::waiting_for_user, this, [this, seen] {
            seen();
            ++rests;
        });
        connect(f, &SetupFlow::finished, this, [this, seen](SetupOutcome outcome) {
            seen();
            outcomes.append(outcome);
        });
        connect(f, &SetupFlow::wait_started, this, [this, seen](int seconds) {
            seen();
            progress.append(QStringLiteral("wait %1").arg(seconds));
        });
        connect(f, &SetupFlow::wait_ended, this, [this, seen] {
            seen();
            progress.append(QStringLiteral("wait ended"));
        });
        connect(f, &SetupFlow::progress_note, this, [this, seen](const QString& line) {
            seen();
            progress.append("note: " + line);
        });
    }

    void tear_down() {
        flow.reset();
        questions.reset();
        testing::tear_down_setup_world();
        luci.reset();
        fakes.reset();
        steps.clear();
        record.clear();
        status_lines.clear();
        shown = {};
        outcomes.clear();
        progress.clear();
        rests = 0;
        signals_seen = 0;
        made.clear();
        give_held_answers = false;
    }

    bool worker_running() const {
        return std::any_of(made.begin(), made.end(), [](const QPointer<QObject>& child) {
            const auto* thread = qobject_cast<const QThread*>(child.data());
            return thread != nullptr && !thread->isFinished();
        });
    }
    // In the step, and no worker still on its way out.
    bool at(SetupStep step) const { return flow->step() == step && !worker_running(); }

    // Waits while the run makes progress; false at once on a problem of the script.
    bool wait_for(const std::function<bool()>& done) {
        return testing::wait_while_progressing(
                   [&] {
                       if (!questions->problems().isEmpty()) return true;
                       if (give_held_answers && questions->holding()) questions->give_held();
                       return done();
                   },
                   15000) &&
               questions->problems().isEmpty();
    }

    QString report() const {
        QStringList lines{questions->report(), QStringLiteral("step: ") + step_name(flow->step()), QStringLiteral("record:")};
        for (const RunEntry& entry : record) lines.append(QStringLiteral("  %1 | %2").arg(kind_name(entry.kind), entry.text));
        return lines.join(u'\n');
    }

    QStringList texts(RunEntry::Kind kind) const {
        QStringList found;
        for (const RunEntry& entry : record) {
            if (entry.kind == kind) found.append(entry.text);
        }
        return found;
    }
    // The notices, questions and answers, each with its kind.
    QStringList dialog_entries() const {
        QStringList found;
        for (const RunEntry& entry : record) {
            if (entry.kind != RunEntry::Kind::status && entry.kind != RunEntry::Kind::detail) {
                found.append(kind_name(entry.kind) + QStringLiteral(" | ") + entry.text);
            }
        }
        return found;
    }
    QStringList all_texts() const {
        QStringList found;
        for (const RunEntry& entry : record) found.append(entry.text);
        return found;
    }
    int submissions() const { return static_cast<int>(luci->targets(Page::submit).size()); }
    bool requested(const std::string& path) const {
        const auto requests = luci->requests();
        return std::any_of(requests.begin(), requests.end(), [&](const auto& r) { return r.path == path; });
    }

    // ---- the way to each moment of a run --------------------------------------------------

    void reach_device_choice() {
        flow->start();
        WAIT_FOR(at(Step::choosing_device));
    }

    void reach_network_choice() {
        questions->expect(QStringLiteral("connected_by_wifi"), QStringLiteral("OK"));
        REACH(reach_device_choice());
        flow->choose_device_ssid(device);
        WAIT_FOR(at(Step::choosing_network));
    }

    // Chooses the external network, types its password and confirms.
    void choose_external(const QString& password = QStringLiteral("sim-pass")) {
        questions->expect(QStringLiteral("password: ") + external, password)
            .expect(QStringLiteral("confirm_settings: ") + external, QStringLiteral("Yes"));
        flow->choose_external_network(external);
    }

    // Sets the world up for a moment of the run and leads the flow there: a worker in the
    // middle of its command or request, a question held open, or the flow waiting for a choice.
    void reach(const QString& moment) {
        const auto held = [this](const QString& question) {
            questions->expect(question, QStringLiteral("OK"), Timing::held);  // the words are never given
        };
        const auto no_device_wifi = [this] {
            fakes->set(networks, netsh_text::networks({"Office"}));
            fakes->set(interfaces, netsh_text::disconnected);
        };
        if (moment == "before the start") return;
        if (moment == "scanning for the RKV3MA Wi-Fi") {
            fakes->hang(networks);
            flow->start();
            WAIT_FOR(fakes->call_count(networks) >= 1);
        } else if (moment == "asking for location access") {
            fakes->set(networks, location_refused, 1);
            questions->expect(QStringLiteral("location_permission"), QStringLiteral("Close"), Timing::held);
            flow->start();
            WAIT_FOR(questions->holding());
        } else if (moment == "offering Ethernet") {
            no_device_wifi();
            questions->expect(QStringLiteral("use_ethernet"), QStringLiteral("Yes"), Timing::held);
            flow->start();
            WAIT_FOR(questions->holding());
        } else if (moment == "the Ethernet instructions") {
            no_device_wifi();
            questions->expect(QStringLiteral("use_ethernet"), QStringLiteral("Yes"));
            held(QStringLiteral("ethernet_instructions"));
            flow->start();
            WAIT_FOR(questions->holding());
        } else if (moment == "disconnecting Windows Wi-Fi" || moment == "waiting for the cable") {
            no_device_wifi();
            const bool disconnecting = moment == "disconnecting Windows Wi-Fi";
            if (disconnecting) {
                fakes->hang(disconnect_key);
            } else {
                luci->set_default(Page::probe, Reply{.status = 200, .body = "LuCI", .delay_ms = 60000});
            }
            questions->expect(QStringLiteral("use_ethernet"), QStringLiteral("Yes"))
                .expect(QStringLiteral("ethernet_instructions"), QStringLiteral("OK"));
            flow->start();
            if (disconnecting) {
                WAIT_FOR(fakes->call_count(disconnect_key) >= 1);
            } else {
                WAIT_FOR(flow->step() == Step::waiting_for_cable && requested("/"));
            }
        } else if (moment == "resting") {
            no_device_wifi();
            questions->expect(QStringLiteral("use_ethernet"), QStringLiteral("No"));
            flow->start();
            WAIT_FOR(at(Step::resting) && rests == 1);
        } else if (moment == "devices offered") {
            REACH(reach_device_choice());
        } else if (moment == "connecting to the RKV3MA Wi-Fi") {
            fakes->hang(add_profile);
            REACH(reach_device_choice());
            flow->choose_device_ssid(device);
            WAIT_FOR(fakes->call_count(add_profile) >= 1);
        } else if (moment == "announcing the device") {
            held(QStringLiteral("connected_by_wifi"));
            REACH(reach_device_choice());
            flow->choose_device_ssid(device);
            WAIT_FOR(questions->holding());
        } else if (moment == "a step's error") {
            fakes->set(interfaces, netsh_text::disconnected);
            held(QStringLiteral("error"));
            REACH(reach_device_choice());
            flow->choose_device_ssid(device);
            WAIT_FOR(questions->holding());
        } else if (moment == "the RKV3MA scanning" || moment == "announcing no networks") {
            const bool scanning = moment == "the RKV3MA scanning";
            luci->set_default(Page::scan,
                              scanning ? Reply{.status = 200, .body = "<html></html>", .delay_ms = 60000} : FakeLuci::scan_page({}));
            questions->expect(QStringLiteral("connected_by_wifi"), QStringLiteral("OK"));
            if (!scanning) held(QStringLiteral("no_external_wifi"));
            REACH(reach_device_choice());
            flow->choose_device_ssid(device);
            if (scanning) {
                WAIT_FOR(!luci->targets(Page::scan).empty());
            } else {
                WAIT_FOR(questions->holding());
            }
        } else if (moment == "networks offered") {
            REACH(reach_network_choice());
        } else if (moment == "asking the password") {
            REACH(reach_network_choice());
            questions->expect(QStringLiteral("password"), QStringLiteral("sim-pass"), Timing::held);
            flow->choose_external_network(external);
            WAIT_FOR(questions->holding());
        } else if (moment == "confirming the settings") {
            REACH(reach_network_choice());
            questions->expect(QStringLiteral("password"), QStringLiteral("sim-pass"))
                .expect(QStringLiteral("confirm_settings"), QStringLiteral("Yes"), Timing::held);
            flow->choose_external_network(external);
            WAIT_FOR(questions->holding());
        } else if (moment == "applying") {
            REACH(reach_network_choice());
            luci->set_default(Page::service, Reply{.status = 200, .body = R"({"status":"running"})", .delay_ms = 60000});
            choose_external();
            WAIT_FOR(!luci->targets(Page::service).empty());
        } else if (moment == "the reconnect question") {
            REACH(reach_network_choice());
            luci->set_default(Page::probe, Reply{.status = 503, .body = "restarting"});
            choose_external();
            questions->expect(QStringLiteral("reconnect"), QStringLiteral("retry"), Timing::held);
            WAIT_FOR(questions->holding());
        } else if (moment == "a verification question" || moment == "after a failed verification") {
            REACH(reach_network_choice());
            luci->set_default(Page::wireless, FakeLuci::no_link());
            choose_external();
            if (moment == "a verification question") {
                questions->expect(tx_rx_question, QStringLiteral("wait"), Timing::held);
            } else {
                questions->expect(tx_rx_question, QStringLiteral("end"))
                    .expect(ended_at_tx_rx, QStringLiteral("keep waiting"), Timing::held);
            }
            WAIT_FOR(questions->holding());
        } else if (moment == "the Internet notice") {
            REACH(reach_network_choice());
            choose_external();
            held(QStringLiteral("internet_connected"));
            WAIT_FOR(questions->holding());
        } else if (moment == "finished") {
            REACH(reach_network_choice());
            choose_external();
            questions->expect(QStringLiteral("internet_connected"), QStringLiteral("OK"));
            WAIT_FOR(at(Step::finished));
        } else {
            QFAIL(qPrintable("no such moment: " + moment));
        }
    }

    void call(const QString& entry) {
        if (entry == "start") return flow->start();
        if (entry == "scan_device_wifi") return flow->scan_device_wifi();
        if (entry == "scan_external_wifi") return flow->scan_external_wifi();
        if (entry == "choose_device_ssid") return flow->choose_device_ssid(device);
        if (entry == "choose_external_network") return flow->choose_external_network(external);
        QFAIL(qPrintable("no such entry point: " + entry));
    }

private slots:
    void init() { set_up(); }
    void cleanup() {
        const bool failed = QTest::currentTestFailed();
        const QString problems = questions->problems().join(u'\n');
        if (failed) qWarning("%s", qPrintable(report()));
        tear_down();
        if (!failed) QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // ---- the device -----------------------------------------------------------------------

    void device_scan_outcomes_data() {
        QTest::addColumn<QByteArray>("netsh_output");
        QTest::addColumn<int>("netsh_exit");
        QTest::addColumn<QString>("question");  // asked, with its answer below; empty: none
        QTest::addColumn<QString>("answer");
        QTest::addColumn<SetupStep>("step");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("RKV3MA Wi-Fi found, offered sorted")
            << netsh_text::networks({"rkv3ma-b", "Office", "RKV3MA-a", "RKV3MA-A"}) << 0 << ""
            << "" << Step::choosing_device
            << "Select the RKV-3MA device Wi-Fi to connect to:" << QStringList{"RKV3MA-A", "RKV3MA-a", "rkv3ma-b"};
        QTest::newRow("none found, Ethernet declined")
            << netsh_text::networks({"Office"}) << 0 << "use_ethernet: No RKV3MA Wi-Fi was found."
            << "No" << Step::resting << "Scan for RKV3MA Wi-Fi." << QStringList{};
        const QString unusable = QStringLiteral("use_ethernet: Wi-Fi is turned off, unavailable, or could not be scanned.");
        QTest::newRow("Wi-Fi off")
            << wlansvc_stopped << 1 << unusable << "No" << Step::resting << "Scan for RKV3MA Wi-Fi." << QStringList{};
        QTest::newRow("the scan failed otherwise") << QByteArray("There is no wireless interface on the system.\r\n") << 1 << unusable
                                                   << "No" << Step::resting << "Scan for RKV3MA Wi-Fi." << QStringList{};
        QTest::newRow("location services, any case") << location_refused << 1 << "location_permission"
                                                     << "Close" << Step::resting << "Windows Wi-Fi scan failed." << QStringList{};
        QTest::newRow("elevation")
            << QByteArray("The requested operation requires elevation (Run as administrator).\r\n") << 1 << "location_permission"
            << "Close" << Step::resting << "Windows Wi-Fi scan failed." << QStringList{};
        QFile refusal(QStringLiteral(WIFI_CONFIG_TEST_DATA "/netsh/networks_location_denied_24h2.txt"));
        QVERIFY(refusal.open(QIODevice::ReadOnly));
        QTest::newRow("location refused with exit status 0")
            << refusal.readAll() << 0 << "location_permission"
            << "Close" << Step::resting << "Windows Wi-Fi scan failed." << QStringList{};
    }
    void device_scan_outcomes() {
        QFETCH(QByteArray, netsh_output);
        QFETCH(int, netsh_exit);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(SetupStep, step);
        QFETCH(QString, status);
        QFETCH(QStringList, offered);
        fakes->set(networks, netsh_output, netsh_exit);
        if (!question.isEmpty()) questions->expect(question, answer);
        flow->start();
        WAIT_FOR(at(step) && questions->script_done() && rests == (step == Step::resting ? 1 : 0));
        QCOMPARE(questions->asked(), question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(shown, (Shown{status, false, offered, false}));
        const bool location = question == "location_permission";
        const QList<SetupStep> expected = offered.isEmpty()
                                              ? QList<SetupStep>{Step::scanning_device_wifi,
                                                                 location ? Step::asking_location : Step::offering_ethernet, step}
                                              : QList<SetupStep>{Step::scanning_device_wifi, step};
        QCOMPARE(names(steps), names(expected));
        // What netsh said reaches the record, though no question shows it.
        const bool failed = netsh_exit != 0 || location;
        QCOMPARE(status_lines.contains("Windows Wi-Fi scan failed."), failed);
        const QString said = QString::fromUtf8(netsh_output).section(u'\n', 0, 0).trimmed();
        const bool noted = std::any_of(record.begin(), record.end(), [&](const RunEntry& entry) {
            return entry.kind == RunEntry::Kind::detail && entry.text.contains(said);
        });
        QCOMPARE(noted, failed);
    }

    // The location page opens through the desktop, or not at all; either way the flow rests.
    void location_settings_answer_data() {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("opened through the desktop") << true;
        QTest::newRow("nothing can open it") << false;
    }
    void location_settings_answer() {
        QFETCH(bool, desktop);
        fakes->set(networks, location_refused, 1);
        UrlCatcher catcher;
        if (desktop) QDesktopServices::setUrlHandler(QStringLiteral("ms-settings"), &catcher, "open");
        questions->expect(QStringLiteral("location_permission"), QStringLiteral("Open Location Settings"), Timing::held);
        flow->start();
        WAIT_FOR(questions->holding());
        // The scan has run by now: neither the desktop nor "cmd" can be found any more (the
        // Windows build starts "cmd" from the system folder: there the fake takes it).
        if (!desktop) qputenv("PATH", "/nonexistent");
        questions->give_held();
        const bool rested = wait_for([&] { return at(Step::resting) && rests == 1; });
        QDesktopServices::unsetUrlHandler(QStringLiteral("ms-settings"));
        QVERIFY2(rested, qPrintable(report()));
        QCOMPARE(catcher.opened, desktop ? QList<QUrl>{QUrl(QStringLiteral("ms-settings:privacy-location"))} : QList<QUrl>{});
        if (desktop) {
            for (const QStringList& command : fakes->calls()) QVERIFY2(command.value(0) != "cmd", qPrintable(command.join(u' ')));
        }
        QCOMPARE(questions->asked(), QStringList{"location_permission"});
        QCOMPARE(shown, (Shown{"Windows Wi-Fi scan failed.", false, {}, false}));
    }

    void ethernet_accepted_reaches_the_networks_data() {
        QTest::addColumn<bool>("wifi_off");
        QTest::newRow("no RKV3MA Wi-Fi") << false;
        // Every netsh wlan command fails, the disconnect too, and there is no Wi-Fi to take down.
        QTest::newRow("Windows Wi-Fi off") << true;
    }
    void ethernet_accepted_reaches_the_networks() {
        QFETCH(bool, wifi_off);
        if (wifi_off) {
            for (const QString& key : {networks, interfaces, disconnect_key}) fakes->set(key, wlansvc_stopped, 1);
        } else {
            fakes->set(networks, netsh_text::networks({"Office"}));
            fakes->set(interfaces, netsh_text::disconnected);
        }
        questions
            ->expect(QStringLiteral("use_ethernet: ") +
                         (wifi_off ? "Wi-Fi is turned off, unavailable, or could not be scanned." : "No RKV3MA Wi-Fi was found."),
                     QStringLiteral("Yes"))
            .expect(QStringLiteral("ethernet_instructions"), QStringLiteral("OK"))
            .expect(QStringLiteral("connected_by_ethernet"), QStringLiteral("OK"));
        flow->start();
        WAIT_FOR(at(Step::choosing_network));
        QCOMPARE(names(steps),
                 names({Step::scanning_device_wifi, Step::offering_ethernet, Step::disconnecting_wifi, Step::waiting_for_cable,
                        Step::announcing_device, Step::scanning_external_wifi, Step::choosing_network}));
        // The instructions are read before Windows leaves its Wi-Fi.
        const QString missing = missing_in_order(
            all_texts(),
            {"RKV3MA Wi-Fi is unavailable.", question_texts::ethernet_instructions().record(), "OK", "Disconnecting Windows Wi-Fi...",
             "Connection mode: Ethernet", "RKV3MA connected by Ethernet.", question_texts::connected_by_ethernet().record(), "OK",
             "Logging in to RKV3MA...", "Select the external Wi-Fi for the RKV3MA STA connection:"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing + "\n" + report()));
        QCOMPARE(shown, (Shown{"Select the external Wi-Fi for the RKV3MA STA connection:", false, {external, "Office"}, true}));
        QVERIFY(flow->connection_mode() == ConnectionMode::ethernet);
        QCOMPARE(flow->selected_device_ssid(), QString());
        QCOMPARE(fakes->call_count(disconnect_key), 1);
    }

    // A failed disconnect ends the Ethernet attempt; the run keeps what an earlier Wi-Fi
    // attempt chose.
    void disconnect_failure_keeps_what_the_run_holds() {
        fakes->set(networks, netsh_text::networks({device}));
        fakes->set(add_profile, {}, 1);
        questions->expect(QStringLiteral("error: Failed to add the Windows Wi-Fi profile.\n"), QStringLiteral("OK"));
        REACH(reach_device_choice());
        flow->choose_device_ssid(device);
        WAIT_FOR(at(Step::choosing_device) && rests == 1);

        fakes->set(networks, netsh_text::networks({"Office"}));
        fakes->set(disconnect_key, "There is no wireless interface on the system.\r\n", 1);
        questions->expect(QStringLiteral("use_ethernet: No RKV3MA Wi-Fi was found."), QStringLiteral("Yes"))
            .expect(QStringLiteral("ethernet_instructions"), QStringLiteral("OK"))
            .expect(QStringLiteral("error: Unable to disconnect Windows Wi-Fi.\n\nThere is no wireless interface on the system."),
                    QStringLiteral("OK"));
        const qsizetype first = steps.size();
        flow->scan_device_wifi();
        WAIT_FOR(at(Step::resting) && rests == 2);
        QCOMPARE(names(steps.mid(first)), names({Step::scanning_device_wifi, Step::offering_ethernet, Step::disconnecting_wifi,
                                                 Step::reporting_error, Step::resting}));
        QCOMPARE(shown, (Shown{"Disconnect Windows Wi-Fi before using Ethernet.", false, {}, false}));
        QVERIFY(flow->connection_mode() == ConnectionMode::wifi);
        QCOMPARE(flow->selected_device_ssid(), device);
    }

    void cable_that_never_answers() {
        fakes->set(networks, netsh_text::networks({"Office"}));
        fakes->set(interfaces, netsh_text::disconnected);
        luci->set_default(Page::probe, Reply{.status = 503, .body = "no device here"});
        questions->expect(QStringLiteral("use_ethernet"), QStringLiteral("Yes"))
            .expect(QStringLiteral("ethernet_instructions"), QStringLiteral("OK"))
            .expect(QStringLiteral("error: RKV3MA Ethernet connection was not detected."), QStringLiteral("OK"));
        flow->start();
        WAIT_FOR(at(Step::resting) && rests == 1);
        QCOMPARE(names(steps.mid(3)), names({Step::waiting_for_cable, Step::reporting_error, Step::resting}));
        QCOMPARE(shown, (Shown{"Operation failed.", false, {}, false}));
        QVERIFY(luci->requests().size() > 1);  // waited for, not given up on at once
    }

    void device_connect_then_external_scan() {
        REACH(reach_network_choice());
        QCOMPARE(names(steps), names({Step::scanning_device_wifi, Step::choosing_device, Step::connecting_device,
                                      Step::announcing_device, Step::scanning_external_wifi, Step::choosing_network}));
        const QString missing = missing_in_order(all_texts(),
                                                 {"Selected RKV3MA SSID: \"RKV3MA-5F2A\"", "Connecting Windows to RKV3MA-5F2A...",
                                                  question_texts::connected_by_wifi().record(), "OK", "Logging in to RKV3MA..."});
        QVERIFY2(missing.isEmpty(), qPrintable(missing + "\n" + report()));
        QCOMPARE(shown, (Shown{"Select the external Wi-Fi for the RKV3MA STA connection:", false, {external, "Office"}, true}));
        QVERIFY(flow->connection_mode() == ConnectionMode::wifi);
        QCOMPARE(flow->selected_device_ssid(), device);
        QCOMPARE(flow->device_login().stok, QStringLiteral("tok1"));
        QCOMPARE(rests, 0);
    }

    // A failed connection leaves the device list on offer, and the next choice goes on.
    void device_connect_failure_offers_the_list_again() {
        fakes->set(interfaces, netsh_text::disconnected);
        questions->expect(QStringLiteral("error: Connection timeout. Windows did not connect to 'RKV3MA-5F2A'."),
                          QStringLiteral("OK"));
        REACH(reach_device_choice());
        flow->choose_device_ssid(device);
        WAIT_FOR(at(Step::choosing_device) && rests == 1);
        QCOMPARE(names(steps.mid(2)), names({Step::connecting_device, Step::reporting_error, Step::choosing_device}));
        QCOMPARE(shown, (Shown{"Operation failed.", false, {device}, false}));

        fakes->set(interfaces, netsh_text::interfaces(device));
        questions->expect(QStringLiteral("connected_by_wifi"), QStringLiteral("OK"));
        flow->choose_device_ssid(device);
        WAIT_FOR(at(Step::choosing_network));
        QCOMPARE(shown.list, (QStringList{external, "Office"}));
    }

    // ---- the external network -------------------------------------------------------------

    void external_scan_outcomes_data() {
        QTest::addColumn<QStringList>("seen");   // what the device's scan page lists
        QTest::addColumn<int>("refused_login");  // the login's HTTP status; 0: accepted
        QTest::addColumn<QString>("question");
        QTest::addColumn<SetupStep>("step");
        QTest::addColumn<Shown>("shown");
        QTest::addColumn<QString>("stok");  // the run's login afterwards
        QTest::newRow("networks")
            << QStringList{"Office", external} << 0 << "" << Step::choosing_network
            << Shown{"Select the external Wi-Fi for the RKV3MA STA connection:", false, {"Office", external}, true} << "tok2";
        // The session is taken all the same, and the rescan stays on offer.
        QTest::newRow("none") << QStringList{} << 0 << "no_external_wifi" << Step::choosing_network
                              << Shown{"RKV3MA scan completed, but no SSIDs were parsed.", false, {}, true} << "tok2";
        // The last good session stays; only a device scan goes on from here.
        QTest::newRow("failed")
            << QStringList{external} << 500 << "error" << Step::resting << Shown{"Operation failed.", false, {}, false} << "tok1";
    }
    void external_scan_outcomes() {
        QFETCH(QStringList, seen);
        QFETCH(int, refused_login);
        QFETCH(QString, question);
        QFETCH(SetupStep, step);
        QFETCH(Shown, shown);
        QFETCH(QString, stok);
        REACH(reach_network_choice());
        luci->set_default(Page::scan, FakeLuci::scan_page(seen));
        if (refused_login != 0) luci->refuse_logins(1, refused_login);
        if (!question.isEmpty()) questions->expect(question, QStringLiteral("OK"));
        const qsizetype first = steps.size();
        flow->scan_external_wifi();
        WAIT_FOR(at(step) && questions->script_done() && rests == (question.isEmpty() ? 0 : 1));
        QCOMPARE(this->shown, shown);
        QCOMPARE(flow->device_login().stok, stok);
        QCOMPARE(names(steps.mid(first)).first(), step_name(Step::scanning_external_wifi));
        if (refused_login != 0) {
            QCOMPARE(questions->asked().last(), "error: " + luci->base_url() + "/cgi-bin/luci/ answered with HTTP status 500.");
            return;
        }
        // Scanned again at once.
        luci->set_default(Page::scan, FakeLuci::scan_page({external}));
        flow->scan_external_wifi();
        WAIT_FOR(at(Step::choosing_network) && this->shown.list == QStringList{external});
        QCOMPARE(flow->device_login().stok, QStringLiteral("tok3"));
    }

    // A password cancelled or empty, or settings not confirmed: nothing is submitted, and the
    // networks are on offer again.
    void choices_that_submit_nothing_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("then");  // the questions after the password's, each answered
        QTest::newRow("cancelled") << ScriptedQuestions::cancel << QStringList{};
        QTest::newRow("empty") << "" << QStringList{"password_required -> OK"};
        QTest::newRow("spaces, not confirmed") << "        " << QStringList{"confirm_settings: " + external + " -> No"};
        // What the device's form takes as a WPA key: 8 to 63 characters, or 64 hexadecimal digits.
        const auto refused = [](int length) {
            return QStringList{"error: The password for \"" + external +
                               "\" cannot be used. A Wi-Fi password (WPA/WPA2) has 8 to "
                               "63 characters, or 64 hexadecimal digits; this one has " +
                               QString::number(length) + ". Nothing was sent to the RKV3MA. -> OK"};
        };
        QTest::newRow("5 characters") << "abcde" << refused(5);
        QTest::newRow("7 characters") << "sim-pas" << refused(7);
        QTest::newRow("65 characters") << QString(65, u'k') << refused(65);
        QTest::newRow("64, not all hexadecimal")
            << QString(63, u'a') + u'g'
            << QStringList{
                   "error: The password for \"" + external +
                   "\" cannot be used. A Wi-Fi password of 64 characters must be "
                   "64 hexadecimal digits (0-9, a-f); a passphrase has 8 to 63 characters. Nothing was sent to the RKV3MA. -> OK"};
        QTest::newRow("63 characters, not confirmed") << QString(63, u'k') << QStringList{"confirm_settings: " + external + " -> No"};
        QTest::newRow("64 hexadecimal digits, not confirmed")
            << QString(32, u'A') + QString(32, u'9') << QStringList{"confirm_settings: " + external + " -> No"};
    }
    void choices_that_submit_nothing() {
        QFETCH(QString, password);
        QFETCH(QStringList, then);
        REACH(reach_network_choice());
        const Shown before = shown;
        const QStringList lines_before = status_lines;
        const qsizetype first = steps.size();
        questions->expect(QStringLiteral("password: ") + external, password);
        for (const QString& line : then) questions->expect(line.section(" -> ", 0, 0), line.section(" -> ", 1));
        flow->choose_external_network(external);
        WAIT_FOR(at(Step::choosing_network) && questions->script_done() && rests == 1);
        QCOMPARE(names(steps.mid(first)), names({Step::asking_password, Step::choosing_network}));
        QCOMPARE(shown, before);
        QCOMPARE(status_lines, lines_before);
        QCOMPARE(submissions(), 0);
        QVERIFY(!flow->settings_submitted());
        // And the next choice is taken.
        questions->expect(QStringLiteral("password"), ScriptedQuestions::cancel);
        flow->choose_external_network(external);
        WAIT_FOR(at(Step::choosing_network) && rests == 2);
    }

    // ---- networks the device does not join as the Parts' one does ---------------------------

    // What the PC sees of the chosen network decides before a password is asked: WPA3 alone,
    // Enterprise and WEP are refused with why; an open one is joined without a password, with
    // the form's own value for no encryption, where the form has one.
    void the_pcs_view_decides_before_anything_is_asked_data() {
        QTest::addColumn<int>("security");
        QTest::addColumn<QStringList>("encryptions");  // the scan page's encryption options
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("sent");  // encryption, key of the one submission; none: nothing sent
        const QString refused = "error: \"" + external + "\" ";
        QTest::newRow("WPA3 only") << int(WifiSecurity::wpa3_only) << QStringList{"none", "mixed-psk"}
                                   << QStringList{refused + "uses WPA3 only, which the RKV3MA cannot join: it joins WPA and WPA2 "
                                                            "networks. Set that network to a WPA2/WPA3 (transition) or WPA2 mode, "
                                                            "or choose another network. -> OK"}
                                   << QStringList{};
        QTest::newRow("Enterprise") << int(WifiSecurity::enterprise) << QStringList{"none", "mixed-psk"}
                                    << QStringList{refused + "is an Enterprise network (802.1X: a user name and a sign-in), which "
                                                             "the RKV3MA cannot join with a password. Choose a network with a WPA or "
                                                             "WPA2 password, such as a guest network. -> OK"}
                                    << QStringList{};
        QTest::newRow("WEP")
            << int(WifiSecurity::wep) << QStringList{"none", "mixed-psk"} << QStringList{"error -> OK"} << QStringList{};
        QTest::newRow("open, the form offers no open setting")
            << int(WifiSecurity::open) << QStringList{"mixed-psk"}
            << QStringList{refused + "is an open network (no password), and this RKV3MA cannot join open networks: its form offers "
                                     "no setting without encryption. Choose a network with a password. -> OK"}
            << QStringList{};
        QTest::newRow("open, joined without a password")
            << int(WifiSecurity::open) << QStringList{"none", "mixed-psk"}
            << QStringList{"open_password: " + external + " -> ", "confirm_settings -> Yes", "internet_connected -> OK"}
            << QStringList{"none", ""};
        QTest::newRow("open, a password typed all the same")
            << int(WifiSecurity::open) << QStringList{"none", "mixed-psk"}
            << QStringList{"open_password: " + external + " -> sim-pass-1", "confirm_settings -> Yes", "internet_connected -> OK"}
            << QStringList{"mixed-psk", "sim-pass-1"};
        QTest::newRow("personal: the usual questions")
            << int(WifiSecurity::personal) << QStringList{"none", "mixed-psk"}
            << QStringList{"password: " + external + " -> sim-pass-1", "confirm_settings -> Yes", "internet_connected -> OK"}
            << QStringList{"mixed-psk", "sim-pass-1"};
    }
    void the_pcs_view_decides_before_anything_is_asked() {
        QFETCH(int, security);
        QFETCH(QStringList, encryptions);
        QFETCH(QStringList, script);
        QFETCH(QStringList, sent);
        luci->set_default(Page::scan, FakeLuci::scan_page_with({{external, 70}, {"Office", 40}}, encryptions));
        const auto previous = install_pc_wifi(std::make_shared<SeenAround>(
            QList<SeenNetwork>{{external, WifiSecurity(security), 71}, {"Office", WifiSecurity::personal, 40}}));
        const auto restore = qScopeGuard([&] { install_pc_wifi(previous); });
        REACH(reach_network_choice());
        for (const QString& line : script) questions->expect(line.section(" -> ", 0, 0), line.section(" -> ", 1));
        flow->choose_external_network(external);
        if (sent.isEmpty()) {
            WAIT_FOR(at(Step::choosing_network) && questions->script_done() && rests == 1);
            QCOMPARE(submissions(), 0);
            for (const QString& asked : questions->asked()) QVERIFY(!asked.contains(QLatin1String("password: ")));
            return;
        }
        WAIT_FOR(at(Step::finished));
        QCOMPARE(submitted(*luci, "sta0_encryption"), QStringList{sent.at(0)});
        QCOMPARE(submitted(*luci, "sta0_key"), QStringList{sent.at(1)});
    }

    // The list says what the device cannot join, and the status names what only the PC sees well.
    void the_list_tells_what_the_pc_sees_data() {
        QTest::addColumn<QStringList>("only_the_pc");  // networks seen well by the PC alone
        QTest::addColumn<QString>("line");             // under the status line
        QTest::newRow("one") << QStringList{"Studio-5GHz"} << "\n\"Studio-5GHz\" is not seen by the RKV3MA: it may use 5 GHz only.";
        QTest::newRow("two") << QStringList{"A", "B"} << "\n\"A\" and \"B\" are not seen by the RKV3MA: they may use 5 GHz only.";
        QTest::newRow("five") << QStringList{"A", "B", "C", "D", "E"}
                              << "\n\"A\", \"B\", \"C\" and 2 more are not seen by the RKV3MA: they may use 5 GHz only.";
        QTest::newRow("none") << QStringList{} << "";
    }
    void the_list_tells_what_the_pc_sees() {
        QFETCH(QStringList, only_the_pc);
        QFETCH(QString, line);
        QList<SeenNetwork> around{{external, WifiSecurity::wpa3_only, 71},
                                  {device, WifiSecurity::personal, 92},      // the device's own Wi-Fi
                                  {QString(), WifiSecurity::personal, 50},   // a hidden network
                                  {"Far Away", WifiSecurity::personal, 12},  // out of the device's reach, perhaps
                                  {"Office", WifiSecurity::personal, 40}};
        for (const QString& ssid : only_the_pc) around.append({ssid, WifiSecurity::personal, 70});
        const auto previous = install_pc_wifi(std::make_shared<SeenAround>(around));
        const auto restore = qScopeGuard([&] { install_pc_wifi(previous); });
        QHash<QString, QString> notes;
        connect(flow.get(), &SetupFlow::network_notes, this, [&](const QHash<QString, QString>& given) { notes = given; });
        REACH(reach_network_choice());
        QCOMPARE(shown.status, "Select the external Wi-Fi for the RKV3MA STA connection:" + line);
        QCOMPARE(notes, (QHash<QString, QString>{{external, "WPA3 only"}}));
        QCOMPARE(shown.list, (QStringList{external, "Office"}));
    }

    // A name that the list does not show (a hidden network) is typed and submitted as a chosen one.
    void another_network_is_typed_by_name() {
        luci->set_default(Page::wireless, FakeLuci::link("Hidden Lab", 144, 130));
        REACH(reach_network_choice());
        questions->expect("network_name", "Hidden Lab")
            .expect("password: Hidden Lab", "sim-hidden-pass")
            .expect("confirm_settings: Hidden Lab", "Yes")
            .expect("internet_connected", "OK");
        flow->choose_other_network();
        WAIT_FOR(at(Step::finished));
        QCOMPARE(submitted(*luci, "sta0_ssid"), QStringList{"Hidden Lab"});
        QVERIFY(all_texts().contains("OK: \"Hidden Lab\""));
        // Cancelled: back to the list, nothing sent.
        tear_down();
        set_up();
        REACH(reach_network_choice());
        questions->expect("network_name", ScriptedQuestions::cancel);
        flow->choose_other_network();
        WAIT_FOR(at(Step::choosing_network) && questions->script_done() && rests == 1);
        QCOMPARE(submissions(), 0);
    }

    // The link does not come up although the device saw the network well: the question names the
    // likely cause and takes the password again, within the run; a cancelled or unusable one asks
    // the same question again.
    void the_password_is_typed_again_within_the_run() {
        luci->set_default(Page::scan, FakeLuci::scan_page_with({{external, 80}, {"Office", 40}}, {"none", "mixed-psk"}));
        for (int i = 0; i < settings().AP_LINK_TIMEOUT / settings().POLL_INTERVAL + 1; ++i)
            luci->queue(Page::wireless, FakeLuci::no_link());
        REACH(reach_network_choice());
        const QString question = "choice: likely_wrong_password: Valid TX/RX Rate was not received within 120 seconds.\n\nThe "
                                 "RKV3MA saw \"" +
                                 external + "\" with a usable signal (80%), so the password is probably wrong.";
        choose_external(QStringLiteral("wrong-pass"));
        questions->expect(question, "new password")
            .expect("password: " + external, ScriptedQuestions::cancel)
            .expect(question, "new password")
            .expect("password: " + external, "short")
            .expect("error", "OK")
            .expect(question, "new password")
            .expect("password: " + external, "right-pass-1")
            .expect("internet_connected", "OK");
        WAIT_FOR(at(Step::finished));
        QCOMPARE(outcomes, QList<SetupOutcome>{SetupOutcome::connected});
        QCOMPARE(submitted(*luci, "sta0_key"), (QStringList{"wrong-pass", "right-pass-1"}));
        QVERIFY(!all_texts().join(u'\n').contains("right-pass-1"));  // never in the record
    }

    // The device's Wi-Fi stays dark after the submission: over the cable its client link is
    // switched off, and the networks are offered again, the run on the cable from then on.
    void a_switched_off_client_link_offers_the_networks_again() {
        REACH(reach_network_choice());
        fakes->set(interfaces, netsh_text::disconnected);
        fakes->set(networks, netsh_text::networks({QStringLiteral("Office")}));
        choose_external(QStringLiteral("wrong-pass"));
        questions->expect("reconnect", "retry")
            .expect("choice: device_wifi_trap", "use cable")
            .expect("choice: over_cable", "switch off")
            .expect("error: The RKV3MA's connection to \"" + external +
                        "\" is switched off, and its own Wi-Fi comes back after its restart. Choose the network again with its "
                        "right password.",
                    "OK");
        WAIT_FOR(at(Step::choosing_network) && questions->script_done());
        QCOMPARE(flow->connection_mode(), ConnectionMode::ethernet);
        QCOMPARE(submitted(*luci, "sta0_disabled"), (QStringList{"0", "1"}));
        QVERIFY(outcomes.isEmpty());
    }

    // ---- apply and verify -----------------------------------------------------------------

    void apply_outcomes_data() {
        QTest::addColumn<QString>("device");  // how the device behaves after the submission
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("submissions");
        QTest::addColumn<SetupOutcome>("outcome");
        const QString connected = QStringLiteral("internet_connected -> OK");
        QTest::newRow("connected") << "answers" << QStringList{connected} << 1 << SetupOutcome::connected;
        QTest::newRow("reconnect: kept waiting")
            << "restarts slowly" << QStringList{"reconnect -> retry", connected} << 1 << SetupOutcome::connected;
        QTest::newRow("reconnect: ended")
            << "never comes back"
            << QStringList{"reconnect -> end", "after_failure: Setup ended before the RKV3MA Wi-Fi connection was restored. -> end"}
            << 1 << SetupOutcome::ended;
        QTest::newRow("link: waited for")
            << "links late" << QStringList{tx_rx_question + " -> wait", connected} << 1 << SetupOutcome::connected;
        QTest::newRow("link: re-applied")
            << "links late" << QStringList{tx_rx_question + " -> reapply", connected} << 2 << SetupOutcome::connected;
        QTest::newRow("link: ended")
            << "never links" << QStringList{tx_rx_question + " -> end", ended_at_tx_rx + " -> end"} << 1 << SetupOutcome::ended;
        QTest::newRow("address: waited for")
            << "gets its address late" << QStringList{wwan_question + " -> wait", connected} << 1 << SetupOutcome::connected;
        // The run ends failed, not ended: no answer ended a check.
        QTest::newRow("no Internet behind it")
            << "reaches no Internet" << QStringList{"after_failure -> end"} << 1 << SetupOutcome::failed;
        QTest::newRow("every answer of the worker in one run")
            << "restarts slowly, links late, gets its address late"
            << QStringList{"reconnect -> retry", tx_rx_question + " -> wait", wwan_question + " -> reapply", connected} << 2
            << SetupOutcome::connected;
    }
    void apply_outcomes() {
        QFETCH(QString, device);
        QFETCH(QStringList, script);
        QFETCH(int, submissions);
        QFETCH(SetupOutcome, outcome);
        REACH(reach_network_choice());
        const Settings& s = settings();
        const auto queue = [this](Page page, const Reply& reply, int seconds) {
            for (int i = 0; i < seconds / settings().POLL_INTERVAL; ++i) luci->queue(page, reply);
        };
        // Each "late" lasts one whole wait of its check.
        if (device.contains("restarts slowly"))
            queue(Page::probe, Reply{.status = 503, .body = "restarting"}, s.RKV3MA_RECONNECT_TIMEOUT);
        if (device.contains("links late")) queue(Page::wireless, FakeLuci::no_link(), s.AP_LINK_TIMEOUT);
        if (device.contains("gets its address late")) queue(Page::interfaces, FakeLuci::no_wwan(), s.WWAN_IP_TIMEOUT);
        if (device == "never comes back") luci->set_default(Page::probe, Reply{.status = 503, .body = "restarting"});
        if (device == "never links") luci->set_default(Page::wireless, FakeLuci::no_link());
        if (device == "reaches no Internet") luci->set_default(Page::website, Reply{.status = 500, .body = "down"});
        const qsizetype first = steps.size();
        choose_external();
        for (const QString& line : script) questions->expect(line.section(" -> ", 0, 0), line.section(" -> ", 1));
        WAIT_FOR(at(Step::finished));
        QCOMPARE(outcomes, QList<SetupOutcome>{outcome});
        QCOMPARE(this->submissions(), submissions);
        QVERIFY(flow->settings_submitted());
        QCOMPARE(status_lines.last(),
                 outcome == SetupOutcome::connected ? "Connected to INTERNET" : "Configuration verification failed.");
        // Each question of the worker is a step of its own, and the worker goes on after it.
        QList<SetupStep> expected{Step::asking_password, Step::applying};
        for (const QString& line : script) {
            if (line.startsWith("reconnect") || line.startsWith("verification")) expected << Step::answering_worker << Step::applying;
        }
        expected << (outcome == SetupOutcome::connected ? Step::connected : Step::reporting_failure) << Step::finished;
        QCOMPARE(names(steps.mid(first)), names(expected));
        if (device == "reaches no Internet")
            QVERIFY(questions->asked().last().startsWith("after_failure: Internet verification failed."));
    }

    // After a failed verification, waiting again verifies without a submission, starting from
    // the run's own login (the worker's renewals are its own).
    void keep_waiting_verifies_again_from_the_runs_login() {
        REACH(reach_network_choice());
        luci->queue(Page::service, Reply{.login_page = true});  // the first worker renews its login: tok2
        luci->set_default(Page::wireless, FakeLuci::no_link());
        const qsizetype first = steps.size();
        choose_external();
        questions->expect(tx_rx_question, QStringLiteral("end"))
            .expect(ended_at_tx_rx, QStringLiteral("keep waiting"))
            .expect(tx_rx_question, QStringLiteral("end"))
            .expect(ended_at_tx_rx, QStringLiteral("end"));
        WAIT_FOR(at(Step::finished));
        QCOMPARE(outcomes, QList<SetupOutcome>{SetupOutcome::ended});
        QCOMPARE(submissions(), 1);
        QCOMPARE(names(steps.mid(first)),
                 names({Step::asking_password, Step::applying, Step::answering_worker, Step::applying, Step::reporting_failure,
                        Step::applying, Step::answering_worker, Step::applying, Step::reporting_failure, Step::finished}));
        const auto service = luci->targets(Page::service);
        QVERIFY(service.size() >= 3);
        QVERIFY(service[0].find(";stok=tok1/") != std::string::npos);
        QVERIFY(service[1].find(";stok=tok2/") != std::string::npos);
        QVERIFY(service[2].find(";stok=tok1/") != std::string::npos);  // the retry's first request
        QCOMPARE(flow->device_login().stok, QStringLiteral("tok1"));
    }

    void keep_waiting_after_no_internet_can_connect() {
        REACH(reach_network_choice());
        luci->set_default(Page::website, Reply{.status = 500, .body = "down"});
        choose_external();
        questions->expect(QStringLiteral("after_failure"), QStringLiteral("keep waiting"), Timing::held)
            .expect(QStringLiteral("internet_connected"), QStringLiteral("OK"));
        WAIT_FOR(questions->holding());
        luci->set_default(Page::website, Reply{.status = 200, .body = "<html>Welcome</html>"});
        questions->give_held();
        WAIT_FOR(at(Step::finished));
        QCOMPARE(outcomes, QList<SetupOutcome>{SetupOutcome::connected});
        QCOMPARE(submissions(), 1);
        QCOMPARE(status_lines.count("Applying external Wi-Fi settings (1/3)..."), 1);
    }

    // A sign-in page: the question is answered by opening the page in the browser, before the
    // worker checks again; once signed in the run ends connected.
    void a_sign_in_page_opens_in_the_browser() {
        REACH(reach_network_choice());
        for (int i = 0; i < 2; ++i) luci->queue(Page::portal_probe, Reply{.status = 302, .location = "http://portal.example/login"});
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); });
        choose_external();
        questions->expect(QStringLiteral("sign_in"), QStringLiteral("open"))
            .expect(QStringLiteral("internet_connected"), QStringLiteral("OK"));
        WAIT_FOR(at(Step::finished));
        QCOMPARE(outcomes, QList<SetupOutcome>{SetupOutcome::connected});
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("http://portal.example/login"))});
        QVERIFY(questions->asked()
                    .filter(QStringLiteral("sign_in: "))
                    .constFirst()
                    .endsWith(QStringLiteral("\n\nSign-in page: http://portal.example/login")));
        const qsizetype named = status_lines.indexOf(
            "The external network asks for a sign-in page in a browser before the RKV3MA can reach the Internet.");
        QVERIFY(named > 0);
        QCOMPARE(status_lines.indexOf("Connected to INTERNET"), status_lines.size() - 1);
        QVERIFY(status_lines.indexOf("Signed in. Testing Internet again...") > named);
    }

    // ---- what a progress display is told ----------------------------------------------------

    // Each wait of a worker reaches the front end with its maximum, and its end before any
    // notice or question; the rounds of the Internet test too. None of it is in the record.
    void waits_and_rounds_reach_the_front_end() {
        for (int i = 0; i < settings().AP_LINK_TIMEOUT / settings().POLL_INTERVAL; ++i)
            luci->queue(Page::wireless, FakeLuci::no_link());
        REACH(reach_network_choice());
        choose_external();
        questions->expect(tx_rx_question, QStringLiteral("wait")).expect(QStringLiteral("internet_connected"), QStringLiteral("OK"));
        WAIT_FOR(at(Step::finished));
        const QString round = QStringLiteral("Round 1: ping failed, website passed (HTTP 200)");
        QCOMPARE(progress, (QStringList{// the device scan, and Windows joining the device's Wi-Fi
                                        "wait 30", "wait ended", "wait 25", "wait ended", "notice",
                                        // the password and the confirmation
                                        "question", "question",
                                        // the reconnect, the service, the link (asked, waited for again), the address
                                        "wait 30", "wait ended", "wait 120", "wait ended", "wait 120", "wait ended", "question",
                                        "wait 120", "wait ended", "wait 120", "wait ended",
                                        // the Internet
                                        "wait 90", "note: " + round, "wait ended", "notice"}));
        for (const RunEntry& entry : record) QVERIFY2(!entry.text.contains(QLatin1String("Round 1")), qPrintable(entry.text));
    }

    // Stopping in the middle of a wait ends it for the front end: the stopped worker says no
    // more.
    void stop_ends_an_open_wait_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("wait");
        QTest::newRow("scanning for the RKV3MA Wi-Fi") << "scanning for the RKV3MA Wi-Fi"
                                                       << "wait 30";
        QTest::newRow("waiting for the cable") << "waiting for the cable"
                                               << "wait 30";
        QTest::newRow("applying") << "applying"
                                  << "wait 120";
    }
    void stop_ends_an_open_wait() {
        QFETCH(QString, moment);
        QFETCH(QString, wait);
        REACH(reach(moment));
        WAIT_FOR(!progress.isEmpty() && progress.last() == wait);
        const qsizetype before = progress.size();
        flow->stop();
        QCOMPARE(progress.mid(before), QStringList{"wait ended"});
    }

    // ---- the entry points, in and out of turn ---------------------------------------------

    void entry_points_out_of_turn_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("entry");
        const QList<std::pair<QString, QStringList>> cases{
            {"before the start", {"scan_external_wifi", "choose_device_ssid", "choose_external_network"}},
            {"scanning for the RKV3MA Wi-Fi", {"start", "scan_device_wifi", "choose_device_ssid", "scan_external_wifi"}},
            {"offering Ethernet", {"scan_device_wifi", "choose_device_ssid", "choose_external_network"}},
            {"resting", {"scan_external_wifi", "choose_device_ssid", "choose_external_network"}},
            {"devices offered", {"scan_external_wifi", "choose_external_network"}},
            {"connecting to the RKV3MA Wi-Fi", {"scan_device_wifi", "choose_device_ssid"}},
            {"the RKV3MA scanning", {"scan_device_wifi", "scan_external_wifi", "choose_external_network"}},
            {"networks offered", {"start", "choose_device_ssid"}},
            {"asking the password", {"scan_device_wifi", "scan_external_wifi", "choose_external_network"}},
            {"applying", {"scan_device_wifi", "scan_external_wifi", "choose_external_network"}},
            {"a verification question", {"scan_device_wifi", "choose_external_network"}},
            {"finished", {"scan_device_wifi", "scan_external_wifi", "choose_device_ssid", "choose_external_network"}},
        };
        for (const auto& [moment, entries] : cases) {
            for (const QString& entry : entries) QTest::addRow("%s %s", qPrintable(entry), qPrintable(moment)) << moment << entry;
        }
    }
    void entry_points_out_of_turn() {
        QFETCH(QString, moment);
        QFETCH(QString, entry);
        REACH(reach(moment));
        const SetupStep before = flow->step();
        const int seen = signals_seen;
        const qsizetype entries = record.size();
        const qsizetype asked = questions->asked().size();
        const qsizetype workers = made.size();
        call(entry);
        QCOMPARE(step_name(flow->step()), step_name(before));
        QCOMPARE(made.size(), workers);  // nothing started
        QCOMPARE(questions->asked().size(), asked);
        QCOMPARE(record.size(), entries + 1);
        QVERIFY(record.last().kind == RunEntry::Kind::detail);
        QVERIFY2(record.last().text.startsWith(QLatin1String("Ignored:")), qPrintable(record.last().text));
        QCOMPARE(signals_seen, seen + 1);  // that entry alone
    }

    // However an answer comes, at once inside the asking call or from the event loop after it,
    // the run takes the same steps and records the same entries.
    void answers_at_once_or_later_make_the_same_run_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("location access refused") << "location";
        QTest::newRow("over Ethernet to the networks") << "ethernet";
        QTest::newRow("a password cancelled") << "cancelled";
        QTest::newRow("connected after a wait") << "connected";
        QTest::newRow("ended after a failed verification") << "ended";
    }
    void answers_at_once_or_later_make_the_same_run() {
        QFETCH(QString, path);
        QList<std::pair<QStringList, QStringList>> runs;  // the steps and the record of each
        for (const Timing timing : {Timing::at_once, Timing::later, Timing::held}) {
            tear_down();
            set_up();
            questions->set_timing(timing);
            give_held_answers = timing == Timing::held;
            if (path == "location") {
                fakes->set(networks, location_refused, 1);
                questions->expect(QStringLiteral("location_permission"), QStringLiteral("Close"));
                flow->start();
                WAIT_FOR(at(Step::resting) && rests == 1);
            } else if (path == "ethernet") {
                fakes->set(networks, netsh_text::networks({"Office"}));
                fakes->set(interfaces, netsh_text::disconnected);
                questions->expect(QStringLiteral("use_ethernet"), QStringLiteral("Yes"))
                    .expect(QStringLiteral("ethernet_instructions"), QStringLiteral("OK"))
                    .expect(QStringLiteral("connected_by_ethernet"), QStringLiteral("OK"));
                flow->start();
                WAIT_FOR(at(Step::choosing_network));
            } else {
                REACH(reach_network_choice());
                if (path == "cancelled") {
                    questions->expect(QStringLiteral("password"), ScriptedQuestions::cancel);
                    flow->choose_external_network(external);
                    WAIT_FOR(at(Step::choosing_network) && rests == 1);
                } else {
                    if (path == "connected") {
                        for (int i = 0; i < settings().AP_LINK_TIMEOUT / settings().POLL_INTERVAL; ++i) {
                            luci->queue(Page::wireless, FakeLuci::no_link());
                        }
                    } else {
                        luci->set_default(Page::wireless, FakeLuci::no_link());
                    }
                    choose_external();
                    if (path == "connected") {
                        questions->expect(tx_rx_question, QStringLiteral("wait")).expect(QStringLiteral("internet_connected"), "OK");
                    } else {
                        questions->expect(tx_rx_question, QStringLiteral("end")).expect(ended_at_tx_rx, QStringLiteral("end"));
                    }
                    WAIT_FOR(at(Step::finished));
                }
            }
            QStringList entries;
            for (const RunEntry& entry : record) {
                entries.append(kind_name(entry.kind) + " | " + QString(entry.text).replace(luci->base_url(), "<device>"));
            }
            runs.append({names(steps), entries});
        }
        QVERIFY(runs[0].first.size() > 2);
        for (qsizetype i = 1; i < runs.size(); ++i) {
            QCOMPARE(runs[i].first, runs[0].first);
            QCOMPARE(runs[i].second, runs[0].second);
        }
    }

    // ---- stopping at any moment -----------------------------------------------------------

    void stop_at_any_moment_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<SetupStep>("step");
        QTest::addColumn<bool>("question_open");
        // A worker in the middle of its command or request.
        QTest::newRow("scanning for the RKV3MA Wi-Fi") << "scanning for the RKV3MA Wi-Fi" << Step::scanning_device_wifi << false;
        QTest::newRow("disconnecting Windows Wi-Fi") << "disconnecting Windows Wi-Fi" << Step::disconnecting_wifi << false;
        QTest::newRow("waiting for the cable") << "waiting for the cable" << Step::waiting_for_cable << false;
        QTest::newRow("connecting to the RKV3MA Wi-Fi") << "connecting to the RKV3MA Wi-Fi" << Step::connecting_device << false;
        QTest::newRow("the RKV3MA scanning") << "the RKV3MA scanning" << Step::scanning_external_wifi << false;
        QTest::newRow("applying") << "applying" << Step::applying << false;
        // A question open; the worker's own questions with the worker waiting on them.
        QTest::newRow("asking for location access") << "asking for location access" << Step::asking_location << true;
        QTest::newRow("offering Ethernet") << "offering Ethernet" << Step::offering_ethernet << true;
        QTest::newRow("the Ethernet instructions") << "the Ethernet instructions" << Step::offering_ethernet << true;
        QTest::newRow("announcing the device") << "announcing the device" << Step::announcing_device << true;
        QTest::newRow("a step's error") << "a step's error" << Step::reporting_error << true;
        QTest::newRow("announcing no networks") << "announcing no networks" << Step::announcing_no_networks << true;
        QTest::newRow("asking the password") << "asking the password" << Step::asking_password << true;
        QTest::newRow("confirming the settings") << "confirming the settings" << Step::asking_password << true;
        QTest::newRow("the reconnect question") << "the reconnect question" << Step::answering_worker << true;
        QTest::newRow("a verification question") << "a verification question" << Step::answering_worker << true;
        QTest::newRow("after a failed verification") << "after a failed verification" << Step::reporting_failure << true;
        QTest::newRow("the Internet notice") << "the Internet notice" << Step::connected << true;
    }
    void stop_at_any_moment() {
        QFETCH(QString, moment);
        QFETCH(SetupStep, step);
        QFETCH(bool, question_open);
        REACH(reach(moment));
        // A worker that ended with a notice or a question may still be on its way out.
        if (question_open && step != Step::answering_worker) WAIT_FOR(!worker_running());
        QCOMPARE(step_name(flow->step()), step_name(step));
        QCOMPARE(questions->holding(), question_open);
        // The user's controls are off while a worker runs or waits for its answer.
        QCOMPARE(worker_running(), !question_open || step == Step::answering_worker);
        QCOMPARE(shown.busy, worker_running());
        QCOMPARE(questions->withdrawn(), 0);

        flow->stop();
        QVERIFY(flow->step() == Step::stopped);
        QVERIFY(steps.last() == Step::stopped);
        QCOMPARE(questions->withdrawn(), 1);
        for (const QThread* thread : flow->findChildren<QThread*>()) QVERIFY(thread->isFinished());
        QVERIFY(!worker_running());  // nor one that the flow let go of

        // Nothing more: not what was under way, not a late answer, not the user's entry points.
        const int seen = signals_seen;
        const QStringList asked = questions->asked();
        if (question_open) questions->give_held();
        for (const char* entry :
             {"start", "scan_device_wifi", "scan_external_wifi", "choose_device_ssid", "choose_external_network"}) {
            call(QLatin1String(entry));
        }
        QTest::qWait(100);
        QCOMPARE(signals_seen, seen);
        QCOMPARE(questions->asked(), asked);
        QVERIFY(std::all_of(made.begin(), made.end(), [](const QPointer<QObject>& worker) { return worker.isNull(); }));  // all gone
        QVERIFY(flow->step() == Step::stopped);
    }

    // ---- the record -----------------------------------------------------------------------

    // Every status line, notice, question and answer, in order; never a password.
    void the_record_tells_the_run_data() {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("connected") << true;
        QTest::newRow("ended") << false;
    }
    void the_record_tells_the_run() {
        QFETCH(bool, succeeds);
        const QString typed = QStringLiteral("Typed-Secret-9");
        REACH(reach_network_choice());
        if (!succeeds) luci->set_default(Page::wireless, FakeLuci::no_link());
        choose_external(typed);
        if (succeeds) {
            questions->expect(QStringLiteral("internet_connected"), QStringLiteral("OK"));
        } else {
            questions->expect(tx_rx_question, QStringLiteral("end")).expect(ended_at_tx_rx, QStringLiteral("end"));
        }
        WAIT_FOR(at(Step::finished));

        QCOMPARE(texts(RunEntry::Kind::status), status_lines);
        const auto entry = [](const QString& kind, const QString& text) { return kind + " | " + text; };
        QStringList dialogs{entry("notice", question_texts::connected_by_wifi().record()),          entry("answer", "OK"),
                            entry("question", question_texts::password(external).record()),         entry("answer", "OK"),
                            entry("question", question_texts::confirm_settings(external).record()), entry("answer", "Yes")};
        if (succeeds) {
            dialogs << entry("notice", question_texts::internet_connected().record()) << entry("answer", "OK");
        } else {
            dialogs
                << entry("question",
                         question_texts::verification("TX/RX Rate", "Valid TX/RX Rate was not received within 120 seconds.").record())
                << entry("answer", "end")
                << entry("question", question_texts::after_failure("Setup ended while waiting for TX/RX Rate.").record())
                << entry("answer", "end");
        }
        QCOMPARE(dialog_entries(), dialogs);
        // Where the flow's own lines fall among them.
        QStringList order{"Refreshing Windows Wi-Fi networks...",
                          "Select the RKV-3MA device Wi-Fi to connect to:",
                          "Selected RKV3MA SSID: \"RKV3MA-5F2A\"",
                          question_texts::connected_by_wifi().record(),
                          "Select the external Wi-Fi for the RKV3MA STA connection:",
                          question_texts::password(external).record(),
                          question_texts::confirm_settings(external).record(),
                          "Yes",
                          "External hotspot selected: \"" + external + "\"",
                          "Applying external Wi-Fi settings (1/3)..."};
        if (succeeds) {
            order << "Connected to INTERNET" << question_texts::internet_connected().record();
        } else {
            order << "Configuration verification failed."
                  << question_texts::after_failure("Setup ended while waiting for TX/RX Rate.").record();
        }
        const QString missing = missing_in_order(all_texts(), order);
        QVERIFY2(missing.isEmpty(), qPrintable(missing + "\n" + report()));

        // It was typed and sent, and it is nowhere in the record.
        bool sent = false;
        for (const auto& request : luci->requests()) {
            for (const auto& [name, value] : request.form_fields()) sent |= name == "cbid.wireless.wifi0.sta0_key" && value == typed;
        }
        QVERIFY(sent);
        for (const QString& secret : {typed, QStringLiteral("sim-device-pass"), QStringLiteral("sim-router-pass")}) {
            for (const RunEntry& e : record) QVERIFY2(!e.text.contains(secret), qPrintable(e.text));
        }
    }
};

WIFI_CONFIG_TEST_MAIN(TestSetupFlow)
#include "test_setup_flow.moc"
