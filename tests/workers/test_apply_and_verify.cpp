/*
 * Runs ApplyAndVerifyWorker against a fake LuCI device, scripted Windows commands and a clock that
 * moves without real waiting, and compares the events the worker emits with the expected ones.
 * init() builds the device, the commands, the settings, a logged-in session and the clock afresh,
 * and cleanup() takes them down again. A test then queues the replies that should go wrong; once
 * the queue is empty the device falls back to its default pages, which describe a successful join.
 * The worker runs in its own thread while a WorkerLog records statuses, questions and the outcome
 * as strings and supplies the scripted answers to questions. Because time is virtual, elapsed()
 * can be compared exactly with the number of pauses a run should have made.
 */
#include "clock.h"
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"
#include "web_ui/exchanges.h"
#include "workers/apply_and_verify_worker.h"

#include "fake_commands.h"
#include "fake_luci.h"
#include "netsh_text.h"
#include "test_main.h"
#include "worker_log.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

using namespace wifi_config;
using testing::FakeCommands;
using testing::FakeLuci;
using testing::WorkerLog;
using Page = FakeLuci::Page;
using Reply = FakeLuci::Reply;
namespace netsh_text = wifi_config::testing::netsh_text;

namespace {

// waiting_line() and many expected events spell this name out instead of using the constant, so a
// change here must be carried into those strings as well.
const QString device_ssid = QStringLiteral("RKV3MA-5F2A");
const QString target = QStringLiteral("Home Net");
// These strings are the keys under which FakeCommands scripts and counts a command: a test sets
// the output of "netsh wlan show interfaces" under this key and asks call_count() for the same
// key.
const QString interfaces = QStringLiteral("netsh-wlan-show-interfaces");
const QString networks = QStringLiteral("netsh-wlan-show-networks");
const QString add_profile = QStringLiteral("netsh-wlan-add-profile");
const QString disconnect_key = QStringLiteral("netsh-wlan-disconnect");

// The seconds are whole seconds, cut and not rounded: a round that begins after 4.5 s is expected
// as waiting_line(4), one after 179.5 s as waiting_line(179).
QString waiting_line(int elapsed) {
    return QStringLiteral("Waiting for original RKV3MA Wi-Fi \"RKV3MA-5F2A\"... %1/180 seconds").arg(elapsed);
}

}  // namespace

// Qt Test calls the private slots that take no arguments as tests, with init() before and
// cleanup() after each of them and also around each data row. A slot ending in _data runs before
// the init() of its rows, so such a function must not use luci, fakes or base().
class TestApplyAndVerify : public QObject {
    Q_OBJECT

public:
    // libcurl's process-wide set-up, before the application and any thread exist.
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<FakeCommands> fakes;
    // The fake device serves the LuCI pages and also the test website and the sign-in probe, since
    // init() points all of those addresses at its base URL.
    std::unique_ptr<FakeLuci> luci;
    // Shared with the installed clock, so a test can still read the time here after the worker has
    // moved it forward.
    std::shared_ptr<VirtualClock> clock;
    // The login made in init(), handed to the workers as the window would hand over its own. It
    // holds a connection to the fake device and must therefore be emptied before luci goes.
    WebUiSession web_ui;

    QString base() const { return luci->base_url(); }
    QString website() const { return luci->base_url() + QStringLiteral("/internet"); }
    // Virtual time since the clock's zero. init() installs a new clock after the login, so the
    // value is the time this run spent in pauses, free of anything an earlier test did.
    std::chrono::milliseconds elapsed() const { return std::chrono::duration_cast<std::chrono::milliseconds>(clock->monotonic_now()); }

    // Builds the usual request. The device's SSID is passed on in "wifi" mode and left empty
    // otherwise; apply_first = false starts the run at the recovery of the device's access,
    // without a submission.
    std::unique_ptr<ApplyAndVerifyWorker> make_worker(const QString& mode, bool apply_first = true,
                                                      const QString& rkv3ma_ssid = device_ssid) {
        // The key contains a space, an ampersand, an equals sign and quotes, characters that have
        // a meaning in an encoded form, so an ordinary run also carries them through the
        // submission.
        return std::make_unique<ApplyAndVerifyWorker>(
            ApplyRequest{.web_ui = web_ui,
                         .target_ssid = target,
                         .target_key = QStringLiteral("sim-key &= \"x\""),
                         .link = testing::link_named(mode),
                         .rkv3ma_ssid = mode == QLatin1String("wifi") ? rkv3ma_ssid : QString(),
                         .apply_first = apply_first});
    }

    // Runs a worker to its end and returns everything it said.
    QStringList run(ApplyAndVerifyWorker& worker, QStringList answers = {}) {
        // The log has to be connected before the worker starts, or the first events would be
        // missed. qFatal is used for a run that does not end because QVERIFY returns without a
        // value and so cannot stand in a function that returns a list.
        WorkerLog log;
        log.watch(worker, std::move(answers));
        if (!testing::run_to_end(worker)) qFatal("the worker did not end");
        return log.events();
    }

    QStringList verification_lines() const {
        return {"status: Waiting for servicectl/status = finish (maximum 120 seconds)...",
                "status: servicectl/status: finish",
                "status: Checking wifi0.network2 Tx/Rx Rate (maximum 120 seconds)...",
                "status: AP connected: Home Net | Rx 144 | Tx 130",
                "status: Checking WWAN0 DHCP IPv4 address (maximum 120 seconds)...",
                "status: WWAN0 IP: 10.0.0.23 | Gateway: 10.0.0.1",
                "status: Testing Internet...",
                "status: Ping 8.8.8.8: FAIL",
                "status: Website " + website() + ": PASS (HTTP 200)",
                "completed: ping no, web ok (HTTP 200)"};
    }

    // Asks the worker to stop once ready() holds and checks that it ends promptly and silently.
    void expect_prompt_silent_stop(ApplyAndVerifyWorker& worker, const std::function<bool()>& ready, QStringList answers = {}) {
        // Must be the last step of a test: a QVERIFY that fails in here returns from this helper
        // alone, and the caller would go on.
        WorkerLog log;
        log.watch(worker, std::move(answers));
        worker.start();
        // ready() is polled in real time, up to 10 s, while this thread's event loop keeps
        // running. It should describe a point at which the worker is held up, because an event
        // emitted after the snapshot below would fail the comparison.
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 10000);
        const QStringList before = log.events();
        QElapsedTimer timer;
        timer.start();
        // Two limits apply from here. The wait gives the thread 3 s to end, so that a slow stop is
        // still joined, and the timer then demands that it took less than 1 s.
        worker.request_stop();
        QVERIFY(worker.wait(QDeadlineTimer(3000)));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        // A stop asked for by the user is no outcome: neither "failed" nor "completed" nor a
        // further status may follow it.
        QCOMPARE(log.events(), before);
    }

private slots:
    // Every test starts from a device on which all steps succeed at the first attempt; the tests
    // change just the part they are about, either for good with set_default() or for the next
    // requests with queue().
    void init() {
        fakes = std::make_unique<FakeCommands>();
        luci = std::make_unique<FakeLuci>();
        luci->set_default(Page::wireless, FakeLuci::link(target.toStdString(), 144, 130));
        luci->set_default(Page::interfaces, FakeLuci::wwan("10.0.0.23"));
        // Ping fails by default, so the ordinary outcome is "ping no, web ok" and shows that the
        // website alone carries a run.
        fakes->set(QStringLiteral("ping"), "Request timed out.\r\n", 1);
        fakes->set(interfaces, netsh_text::interfaces(device_ssid));
        Settings s;
        // The addresses point at the fake device on this machine, so no test depends on a real
        // router or on the Internet.
        s.BASE_URL = luci->base_url();
        s.INTERNET_TEST_URL = website();
        s.PORTAL_PROBE_URL = luci->base_url() + QStringLiteral("/connecttest.txt");
        s.PING_TEST_IP = QStringLiteral("127.0.0.1");
        // Settings and password variables must be in place before login(), which is given nothing
        // but the session and has to find the device's address elsewhere.
        install_settings(s);
        qputenv(device_wifi_password_variable, "sim-device-pass");
        qputenv(router_password_variable, "sim-router-pass");
        web_ui = WebUiSession{};
        login(web_ui);  // the window's session and token, "tok1"
        // Installed after the login, so that the clock stands at zero when the worker begins.
        clock = std::make_shared<VirtualClock>();
        install_clock(clock);
    }
    // Puts the process-wide clock and settings back to their ordinary state, so that a test which
    // installs its own clock or settings does not leak them into the next.
    void cleanup() {
        install_clock(std::make_shared<RealClock>());
        install_settings(Settings{});
        web_ui = WebUiSession{};  // closes its connection, so the device shuts down at once
        luci.reset();
        fakes.reset();
    }

    // ---- whole runs -----------------------------------------------------------------------

    void happy_path_over_ethernet() {
        // With no reply queued, every page gives its good default, and the complete list of events
        // can be compared, not just its end.
        auto worker = make_worker(QStringLiteral("ethernet"));
        // The record crosses threads by a queued connection, as it does to the window.
        QList<InternetCheck> delivered;
        // Lives in the test's thread, so the queued signal is delivered when this thread's event
        // loop runs. It is declared after the list and is destroyed before it, which ends the
        // connection while the list still exists.
        QObject receiver;
        connect(
            worker.get(), &ApplyAndVerifyWorker::completed, &receiver, [&](const InternetCheck& record) { delivered.append(record); },
            Qt::QueuedConnection);
        QStringList expected = {"status: Applying external Wi-Fi settings (1/3)...",
                                "status: Apply submitted. Waiting for the RKV3MA Wi-Fi to restart and reconnect...",
                                "status: Checking Ethernet access to " + base() + "..."};
        expected += verification_lines();
        QCOMPARE(run(*worker), expected);
        // No pause at all: each stage asks first and pauses only after an unsuccessful answer.
        QCOMPARE(elapsed(), std::chrono::milliseconds(0));
        QVERIFY(fakes->calls() == (QList<QStringList>{{"ping", "-n", "4", "-w", "3000", "127.0.0.1"}}));  // no netsh
        // The seven fields reached the device under the window's token.
        QCOMPARE(luci->targets(Page::submit), std::vector<std::string>{"/cgi-bin/luci/;stok=tok1/admin/network/wwan"});
        // The record waits in this thread's event queue after the worker has ended; QTRY_COMPARE
        // runs the event loop until it arrives, where a plain comparison could come too early.
        QTRY_COMPARE(delivered.size(), 1);
        // internet_ok is the combined verdict: true here with the website reached and ping failed.
        QVERIFY(delivered.first().internet_ok && delivered.first().web_ok && !delivered.first().ping_ok);
        QCOMPARE(delivered.first().web_detail, QStringLiteral("HTTP 200"));
    }

    void happy_path_over_wifi() {
        // Windows reports the device SSID in other capitals: the same network, shown in the stored form.
        fakes->set(interfaces, netsh_text::interfaces(QStringLiteral("rkv3ma-5f2a")));
        // Compared with the run over Ethernet, the line about checking Ethernet access is replaced
        // by the wait for the device's Wi-Fi; the verification that follows is the same.
        auto worker = make_worker(QStringLiteral("wifi"));
        QStringList expected = {"status: Applying external Wi-Fi settings (1/3)...",
                                "status: Apply submitted. Waiting for the RKV3MA Wi-Fi to restart and reconnect...",
                                "status: " + waiting_line(0), "status: Connected to original RKV3MA Wi-Fi \"RKV3MA-5F2A\"."};
        expected += verification_lines();
        QCOMPARE(run(*worker), expected);
        // Windows is already on the device's network, so there is no reason to scan for it or to
        // write a profile and connect.
        QCOMPARE(fakes->call_count(networks), 0);
        QCOMPARE(fakes->call_count(add_profile), 0);
    }

    void retry_path_starts_with_recovery_and_numbers_from_one() {
        // 60 polls without a link fill the first 120-second wait; "reapply" leads to submission 1.
        for (int i = 0; i < 60; ++i) luci->queue(Page::wireless, FakeLuci::no_link());
        // apply_first is false, so nothing has been submitted when the link fails to appear. The
        // answer "reapply" must then count as submission 1 of 3, not 2 of 3.
        auto worker = make_worker(QStringLiteral("ethernet"), false);
        const QStringList events = run(*worker, {"reapply"});
        QCOMPARE(events.first(), "status: Checking Ethernet access to " + base() + "...");
        const qsizetype reapply = events.indexOf("status: Re-Applying settings because TX/RX Rate or WWAN0 IP was not available.");
        // Index 0 is taken by the Ethernet check, so a value above 0 means that the line was found
        // and came later; a missing line gives -1.
        QVERIFY(reapply > 0);
        QCOMPARE(events.value(reapply + 1), QStringLiteral("status: Applying external Wi-Fi settings (1/3)..."));
        QCOMPARE(events.last(), QStringLiteral("completed: ping no, web ok (HTTP 200)"));
        // The device received one submission in total, which confirms that the first pass only
        // verified.
        QCOMPARE(luci->targets(Page::submit).size(), std::size_t(1));
    }

    // ---- polling --------------------------------------------------------------------------

    void a_login_page_renews_and_asks_again_at_once() {
        // A queued reply is used once. The first status request meets the login page; the next one
        // gets the normal answer again.
        luci->queue(Page::service, Reply{.login_page = true});
        auto worker = make_worker(QStringLiteral("ethernet"));
        QCOMPARE(run(*worker).last(), QStringLiteral("completed: ping no, web ok (HTTP 200)"));
        const auto service = luci->targets(Page::service);
        QCOMPARE(service.size(), std::size_t(2));
        // rfind with position 0 tests for a prefix. The value after "_=" differs from request to
        // request, so it is left out of the comparison; the token before it shows that the second
        // request used the renewed login.
        QVERIFY(service[0].rfind("/cgi-bin/luci/;stok=tok1/servicectl/status?_=", 0) == 0);
        QVERIFY(service[1].rfind("/cgi-bin/luci/;stok=tok2/servicectl/status?_=", 0) == 0);
        QCOMPARE(elapsed(), std::chrono::milliseconds(0));  // no pause after the renewal
        // The worker makes its newest token available, so whoever started it can go on with tok2
        // instead of the lapsed tok1.
        QCOMPARE(worker->stok(), QStringLiteral("tok2"));
    }

    void an_empty_403_from_servicectl_renews_the_login() {
        // Stock servicectl answers a lapsed session so: no form, no redirect.
        luci->queue(Page::service, Reply{.status = 403, .body = ""});
        // The renewal is tied to the empty 403 here, whereas a 500 with a body on the same page
        // just costs a pause, as swallowed_failures_cost_one_pause_each() shows.
        auto worker = make_worker(QStringLiteral("ethernet"));
        QCOMPARE(run(*worker).last(), QStringLiteral("completed: ping no, web ok (HTTP 200)"));
        QCOMPARE(worker->stok(), QStringLiteral("tok2"));
        QCOMPARE(elapsed(), std::chrono::milliseconds(0));  // renewed and asked again at once
    }

    void a_login_page_after_every_renewal_paces_the_rounds() {
        // Each login succeeds, yet every status request meets the login page: each round is
        // one request, one renewal, one request straight after it, then the pause.
        luci->set_default(Page::service, Reply{.login_page = true});
        auto worker = make_worker(QStringLiteral("ethernet"));
        // The stage must still reach its limit although each login succeeds. Without the pause
        // after the second request the loop would never advance the virtual clock, and the test
        // would not end.
        QCOMPARE(run(*worker).last(), QStringLiteral("failed: Apply status did not reach 'finish' within 120 seconds."));
        // Pauses of 2 s fit 60 times into 120 s, and each round sends two status requests, hence
        // 120 of them.
        QCOMPARE(luci->targets(Page::service).size(), std::size_t(2 * 60));
        // Sixty rounds with one renewal each take the count from tok1 to tok61.
        QCOMPARE(luci->current_token(), std::string("tok61"));  // tok1 was the window's
    }

    // Two ways for a renewal to fail. A login that is answered but yields no token ends the run at
    // once, after 0 s. An HTTP error counts as a passing disturbance: one pause of 2 s, then the
    // next poll succeeds.
    void renewal_failures_data() {
        QTest::addColumn<int>("login_status");
        QTest::addColumn<QString>("last_event");
        QTest::addColumn<int>("seconds");
        QTest::newRow("answered without a token") << 200 << "failed: Unable to renew the LuCI login session." << 0;
        QTest::newRow("HTTP failure is swallowed") << 500 << "completed: ping no, web ok (HTTP 200)" << 2;
    }
    void renewal_failures() {
        QFETCH(int, login_status);
        QFETCH(QString, last_event);
        QFETCH(int, seconds);
        // The login page on the wireless status forces the renewal; the line below makes the next
        // login fail with the row's status, and logins after that work again.
        luci->queue(Page::wireless, Reply{.login_page = true});
        luci->refuse_logins(1, login_status);
        auto worker = make_worker(QStringLiteral("ethernet"));
        QCOMPARE(run(*worker).last(), last_event);
        QCOMPARE(elapsed(), std::chrono::milliseconds(seconds * 1000));
    }

    void swallowed_failures_cost_one_pause_each() {
        // Five bad answers are spread over three stages: one for servicectl, two for the link and
        // two for WWAN0. HTTP errors and bodies that do not parse are treated alike, each as "not
        // yet".
        luci->queue(Page::service, Reply{.status = 500, .body = "busy"});
        luci->queue(Page::wireless, Reply{.status = 503, .body = "busy"});
        luci->queue(Page::wireless, Reply{.body = "<html>not a document</html>"});
        luci->queue(Page::interfaces, Reply{.status = 502, .body = "busy"});
        luci->queue(Page::interfaces, Reply{.body = "{broken"});
        auto worker = make_worker(QStringLiteral("ethernet"));
        QCOMPARE(run(*worker).last(), QStringLiteral("completed: ping no, web ok (HTTP 200)"));
        // Five failures with one pause of 2 s each give exactly 10 s; a failure that paused twice
        // or not at all would change the sum.
        QCOMPARE(elapsed(), std::chrono::milliseconds(5 * 2000));
    }

    void unreadable_rate_ends_the_run() {
        // Starts from a valid link reply and turns the number into an array. The 11 characters
        // replaced are exactly "rx_rate":1 with its quotes, so the document stays well formed and
        // only the type of the value is wrong.
        Reply broken = FakeLuci::link(target.toStdString(), 1, 1);
        broken.body.replace(broken.body.find("\"rx_rate\":1"), 11, "\"rx_rate\":[1]");
        // Set as the default and not queued: the run has to end at the first such reply. If it
        // were polled again like a broken document, it would meet the same reply until the limit
        // and end with a question.
        luci->set_default(Page::wireless, broken);
        auto worker = make_worker(QStringLiteral("ethernet"));
        QCOMPARE(run(*worker).last(), QStringLiteral("failed: The RKV3MA reported a link rate in a form that cannot be read: [1]"));
    }

    void service_never_finishing_ends_without_a_question() {
        luci->set_default(Page::service, FakeLuci::service("running"));
        auto worker = make_worker(QStringLiteral("ethernet"));
        const QStringList events = run(*worker);
        QCOMPARE(events.last(), QStringLiteral("failed: Apply status did not reach 'finish' within 120 seconds."));
        // The link and WWAN0 stages ask the user when their time is up. This stage fails directly,
        // so no question may appear among the events.
        QVERIFY(events.filter(QStringLiteral("question")).isEmpty());
        QCOMPARE(elapsed(), std::chrono::milliseconds(120'000));
    }

    void a_link_to_another_network_is_not_the_new_one_data() {
        // old_ssid is the network that the first three link reports name, link_line the line that
        // must finally accept a link, and seconds the time spent on reports that were not
        // accepted.
        QTest::addColumn<QString>("old_ssid");
        QTest::addColumn<QString>("link_line");
        QTest::addColumn<int>("seconds");
        // Three reports of OldNet are passed over with 2 s after each, 6 s in all; the fourth
        // request gets the default link to Home Net with its rates of 144 and 130.
        QTest::newRow("old uplink, then the new one") << "OldNet"
                                                      << "AP connected: Home Net | Rx 144 | Tx 130" << 6;
        // Names are compared without surrounding white space but shown as reported, which is why
        // the expected line has two spaces on both sides. Rates of 5 show that the first report
        // was accepted, not the default one.
        QTest::newRow("white space around the name is no difference") << " Home Net "
                                                                      << "AP connected:  Home Net  | Rx 5 | Tx 5" << 0;
        // A link with usable rates but no SSID is taken at once: there is no other name that would
        // speak against it.
        QTest::newRow("a link that names no network is taken") << ""
                                                               << "AP connected:  | Rx 5 | Tx 5" << 0;
    }
    void a_link_to_another_network_is_not_the_new_one() {
        QFETCH(QString, old_ssid);
        QFETCH(QString, link_line);
        QFETCH(int, seconds);
        // The queued rates are 5 and 5, unlike the default's 144 and 130, so the accepted line
        // tells which report ended the stage.
        for (int i = 0; i < 3; ++i) luci->queue(Page::wireless, FakeLuci::link(old_ssid.toStdString(), 5, 5));
        auto worker = make_worker(QStringLiteral("ethernet"));
        const QStringList events = run(*worker);
        QVERIFY2(events.contains("status: " + link_line), qPrintable(events.join(u'\n')));
        QCOMPARE(elapsed(), std::chrono::milliseconds(seconds * 1000));
    }

    // ---- questions ------------------------------------------------------------------------

    void stage_answers_data() {
        // The page is carried as an int, and stage_answers() converts it back to Page; this avoids
        // declaring the enumeration to Qt's meta-type system for the data table.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("expected");  // in this order among the events
        QTest::addColumn<int>("submissions");
        const QString link_question = "question TX/RX Rate: Valid TX/RX Rate was not received within 120 seconds.";
        const QString wwan_question = "question WWAN0 IP: WWAN0 DHCP IPv4 address was not received within 120 seconds.";
        const QString reapply = "status: Re-Applying settings because TX/RX Rate or WWAN0 IP was not available.";
        QTest::newRow("link: wait")
            << int(Page::wireless) << "wait"
            << QStringList{link_question, "status: Continuing to wait another 120 seconds for TX/RX Rate...",
                           "status: Checking wifi0.network2 Tx/Rx Rate (maximum 120 seconds)...",
                           "status: AP connected: Home Net | Rx 144 | Tx 130", "completed: ping no, web ok (HTTP 200)"}
            << 1;
        // The run began with submission 1, so this one is 2 of 3. Access to the device and
        // servicectl are checked anew before the link, because a submission restarts the device's
        // Wi-Fi.
        QTest::newRow("link: reapply") << int(Page::wireless) << "reapply"
                                       << QStringList{link_question,
                                                      reapply,
                                                      "status: Applying external Wi-Fi settings (2/3)...",
                                                      "status: Checking Ethernet access to <base>...",
                                                      "status: servicectl/status: finish",
                                                      "completed: ping no, web ok (HTTP 200)"}
                                       << 2;
        QTest::newRow("link: end")
            << int(Page::wireless) << "end" << QStringList{link_question, "failed: Setup ended while waiting for TX/RX Rate."} << 1;
        // "retry" is an answer to the reconnect question but not to this one. An answer that does
        // not fit the stage ends the run and does not start another wait.
        QTest::newRow("link: anything else ends")
            << int(Page::wireless) << "retry" << QStringList{link_question, "failed: Setup ended while waiting for TX/RX Rate."} << 1;
        QTest::newRow("WWAN: wait")
            << int(Page::interfaces) << "wait"
            << QStringList{wwan_question, "status: Continuing to wait another 120 seconds for WWAN0 IP...",
                           "status: Checking WWAN0 DHCP IPv4 address (maximum 120 seconds)...",
                           "status: WWAN0 IP: 10.0.0.23 | Gateway: 10.0.0.1", "completed: ping no, web ok (HTTP 200)"}
            << 1;
        QTest::newRow("WWAN: reapply")
            << int(Page::interfaces) << "reapply"
            << QStringList{wwan_question, reapply, "status: Applying external Wi-Fi settings (2/3)...",
                           "status: AP connected: Home Net | Rx 144 | Tx 130", "completed: ping no, web ok (HTTP 200)"}
            << 2;
        QTest::newRow("WWAN: end")
            << int(Page::interfaces) << "end" << QStringList{wwan_question, "failed: Setup ended while waiting for WWAN0 IP."} << 1;
    }
    void stage_answers() {
        QFETCH(int, page);
        QFETCH(QString, answer);
        QFETCH(QStringList, expected);
        QFETCH(int, submissions);
        // One full wait without success, then the device delivers.
        for (int i = 0; i < 60; ++i) {
            // The replies belong to one page, so the stages before it still pass at once. The 60
            // replies are used up by the first wait of 120 s at one poll every 2 s, and the wait
            // or submission after the question then finds the good default.
            luci->queue(Page(page), page == int(Page::wireless) ? FakeLuci::no_link() : FakeLuci::no_wwan());
        }
        auto worker = make_worker(QStringLiteral("ethernet"));
        const QStringList events = run(*worker, {answer});
        qsizetype at = 0;
        // Taken by value because the placeholder is replaced in the copy. The address cannot be
        // written in the data table: the device does not exist before init(), which runs after the
        // _data function.
        for (QString line : expected) {
            line.replace(QLatin1String("<base>"), base());
            // The search starts behind the previous match, which matters for lines that occur
            // twice. In "link: wait" the line "Checking wifi0.network2 ..." comes before and after
            // the question, and only the second one may satisfy the table.
            const qsizetype found = events.indexOf(line, at);
            // A missing line gives -1, which is below any value of at, so a single comparison
            // covers both absence and wrong order.
            QVERIFY2(found >= at, qPrintable(QStringLiteral("missing or out of order: %1\n%2").arg(line, events.join(u'\n'))));
            at = found + 1;
        }
        QCOMPARE(events.last(), expected.last());
        QCOMPARE(luci->targets(Page::submit).size(), std::size_t(submissions));
    }

    void three_reapply_answers_end_without_a_fourth_submission() {
        luci->set_default(Page::wireless, FakeLuci::no_link());
        auto worker = make_worker(QStringLiteral("ethernet"));
        // The run submits once by itself and twice more for the first two answers. The third
        // "reapply" finds three submissions made and ends the run; the fourth answer is there to
        // show that no further question is asked.
        const QStringList events = run(*worker, {"reapply", "reapply", "reapply", "reapply"});
        QCOMPARE(events.last(), QStringLiteral("failed: Configuration verification failed after 3 Apply attempts."));
        QCOMPARE(luci->targets(Page::submit).size(), std::size_t(3));
        QCOMPARE(events.filter(QStringLiteral("Applying external Wi-Fi settings")),
                 (QStringList{"status: Applying external Wi-Fi settings (1/3)...", "status: Applying external Wi-Fi settings (2/3)...",
                              "status: Applying external Wi-Fi settings (3/3)..."}));
    }

    // ---- a network the device does not join --------------------------------------------

    // The form's key field of each submission, in order.
    QStringList submitted(const QString& field) const {
        // Walks through the requests in the order received and takes the field from submissions to
        // the wwan page. For "sta0_key" the form name is cbid.wireless.wifi0.sta0_key. A
        // submission without the field adds nothing, so a comparison of the list also checks how
        // many submissions carried it. Although it stands among the slots, Qt Test does not run
        // it, since it takes an argument and returns a value.
        QStringList values;
        for (const auto& request : luci->device().requests()) {
            if (request.method != "POST" || request.path.find("/admin/network/wwan") == std::string::npos) continue;
            for (const auto& [name, value] : request.form_fields()) {
                if (name == QLatin1String("cbid.wireless.wifi0.") + field) values.append(value);
            }
        }
        return values;
    }

    void a_likely_wrong_password_is_named_data() {
        QTest::addColumn<int>("quality");  // -1: the network was not seen
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("last");
        // The cause needs both a network that was seen and a signal good enough to join: 80% is
        // enough, 12% is not. With 12% or no sighting, distance explains the failure as well as a
        // wrong password, and the usual question is asked.
        const QString cause = "The RKV3MA saw \"Home Net\" with a usable signal (80%), so the password is probably wrong.";
        const QString link_question = "Valid TX/RX Rate was not received within 120 seconds.";
        QTest::newRow("seen well, typed again")
            << 80 << "new password:right-pass-1"
            << "question likely_wrong_password: " + link_question + "\n\n" + cause << "completed: ping no, web ok (HTTP 200)";
        // Ending the run keeps the explanation: it is appended to the failure, so it is not lost
        // with the question.
        QTest::newRow("seen well, ended") << 80 << "end"
                                          << "question likely_wrong_password: " + link_question + "\n\n" + cause
                                          << "failed: Setup ended while waiting for TX/RX Rate. " + cause;
        QTest::newRow("seen weakly: the usual question")
            << 12 << "end"
            << "question TX/RX Rate: " + link_question << "failed: Setup ended while waiting for TX/RX Rate.";
        QTest::newRow("not seen: the usual question")
            << -1 << "end"
            << "question TX/RX Rate: " + link_question << "failed: Setup ended while waiting for TX/RX Rate.";
    }
    void a_likely_wrong_password_is_named() {
        QFETCH(int, quality);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        QFETCH(QString, last);
        // Sixty replies fill the first wait. In the row with the new password the remaining two
        // answer the first polls after the second submission, so the link appears there after a
        // short wait instead of immediately.
        for (int i = 0; i < 62; ++i) luci->queue(Page::wireless, FakeLuci::no_link());
        // Built here and not by make_worker(), which passes no seen_quality. A negative quality in
        // the table becomes an empty optional, the form for "not seen".
        ApplyAndVerifyWorker worker({.web_ui = web_ui,
                                     .target_ssid = target,
                                     .target_key = QStringLiteral("wrong-pass"),
                                     .seen_quality = quality < 0 ? std::nullopt : std::optional<int>(quality),
                                     .link = DeviceLink::over_ethernet()});
        const QStringList events = run(worker, {answer});
        QVERIFY2(events.contains(question), qPrintable(events.join(u'\n')));
        QCOMPARE(events.last(), last);
        // The rows that end the run have made one submission, and the checks below concern the
        // second one.
        if (!answer.startsWith(QLatin1String("new password"))) return;
        // The new password is submitted as a re-apply is, its submissions counted afresh.
        QCOMPARE(submitted(QStringLiteral("sta0_key")), (QStringList{"wrong-pass", "right-pass-1"}));
        const qsizetype asked = events.indexOf(question);
        // The count starts again at 1/3 and does not go on with 2/3: the earlier attempt was spent
        // on a password that could not work.
        QCOMPARE(events.mid(asked + 1, 2), (QStringList{"status: Re-Applying settings with the new password.",
                                                        "status: Applying external Wi-Fi settings (1/3)..."}));
    }

    // A device whose own Wi-Fi stays dark after the submission: the second question offers the
    // cable, over which the password is typed again or the client link switched off.
    void the_device_wifi_trap_leads_to_the_cable_data() {
        // keys and disabled belong together by position: entry n of both lists comes from
        // submission n.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QString>("last");
        QTest::newRow("typed again") << "new password:right-pass-1" << QStringList{"wrong-pass", "right-pass-1"}
                                     << QStringList{"0", "0"} << "completed: ping no, web ok (HTTP 200)";
        // Switching off submits the settings once more with the same password and with
        // sta0_disabled at 1. The run then ends as a failure although the submission worked, since
        // no connection to the Internet was made.
        QTest::newRow("switched off")
            << "switch off" << QStringList{"wrong-pass", "wrong-pass"} << QStringList{"0", "1"}
            << "failed: The RKV3MA's connection to \"Home Net\" is switched off, and its own Wi-Fi comes back after its restart. "
               "Choose the network again with its right password.";
        // No second submission: the device keeps what it was sent, and the failure has to tell the
        // user so.
        QTest::newRow("ended") << "end" << QStringList{"wrong-pass"} << QStringList{"0"}
                               << "failed: Setup ended with the RKV3MA on the cable. It keeps the settings for \"Home Net\" and "
                                  "its own Wi-Fi stays off until it can join.";
    }
    void the_device_wifi_trap_leads_to_the_cable() {
        QFETCH(QString, answer);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, disabled);
        QFETCH(QString, last);
        // Windows is connected to nothing and its scan finds only another network, so the recovery
        // over Wi-Fi can never succeed and runs to its limit both times.
        fakes->set(interfaces, netsh_text::disconnected);
        fakes->set(networks, netsh_text::networks({QStringLiteral("Office")}));  // the device's Wi-Fi stays dark
        ApplyAndVerifyWorker worker({.web_ui = web_ui,
                                     .target_ssid = target,
                                     .target_key = QStringLiteral("wrong-pass"),
                                     .link = testing::link_named(QStringLiteral("wifi")),
                                     .rkv3ma_ssid = device_ssid});
        // The answers are used in order: "retry" for the plain reconnect question, "use cable" for
        // the second one, which explains the trap, and the row's answer for the question asked
        // over the cable.
        const QStringList events = run(worker, {"retry", "use cable", answer});
        const QString first = "question reconnect: The original RKV3MA Wi-Fi connection has not been established yet.";
        // indexOf() with a regular expression wants the entire string to match, hence the closing
        // ".*" for the rest of the text, whose wording is left open here.
        const qsizetype trap = events.indexOf(
            QRegularExpression("^question device_wifi_trap: The original RKV3MA Wi-Fi connection has "
                               "not been established yet.\n\nAn RKV3MA keeps its own Wi-Fi off while "
                               "it cannot join \"Home Net\" .*"));
        QVERIFY2(events.indexOf(first) >= 0 && trap > events.indexOf(first), qPrintable(events.join(u'\n')));
        // The order matters: Windows leaves its Wi-Fi first, then the link is announced as
        // Ethernet, and only after the device was checked over the cable does the question follow
        // that relies on it.
        QCOMPARE(events.mid(trap + 1, 5),
                 (QStringList{"status: Disconnecting Windows Wi-Fi...", "link: ethernet", "status: Connection mode: Ethernet",
                              "status: Checking Ethernet access to " + base() + "...",
                              "question over_cable: The RKV3MA answers on the cable. Its own Wi-Fi stays off while it cannot join "
                              "\"Home Net\".\n\nType the password of \"Home Net\" again, or switch off the RKV3MA's connection to it, "
                              "which brings the RKV3MA's own Wi-Fi back."}));
        QCOMPARE(events.last(), last);
        // For "switched off" the password is the same in both submissions and only the disabled
        // flag changes, so the two comparisons together tell that answer from a newly typed
        // password.
        QCOMPARE(submitted(QStringLiteral("sta0_key")), keys);
        QCOMPARE(submitted(QStringLiteral("sta0_disabled")), disabled);
        QVERIFY(fakes->call_count(disconnect_key) >= 1);
    }

    void an_answer_without_a_question_is_dropped() {
        luci->set_default(Page::wireless, FakeLuci::no_link());
        auto worker = make_worker(QStringLiteral("ethernet"));
        // If this answer were kept, it would later be taken for the first question, and the run
        // would go on with another wait and never stand still at the question.
        worker->set_user_choice(UserChoice::wait);  // nobody asked yet
        WorkerLog log;
        // "<hold>" makes the log leave the question unanswered, so the worker stays in it until
        // the test itself gives an answer.
        log.watch(*worker, {"<hold>"});
        worker->start();
        QTRY_VERIFY(log.last().startsWith(QLatin1String("question TX/RX Rate")));
        // Real time, in which a wrongly stored answer would have its effect. The second look at
        // the last event then shows that the worker has not moved.
        QTest::qWait(100);
        QVERIFY(log.last().startsWith(QLatin1String("question TX/RX Rate")));  // still waiting for a real answer
        worker->set_user_choice(UserChoice::end);
        QVERIFY(worker->wait(QDeadlineTimer(5000)));
        QCOMPARE(log.last(), QStringLiteral("failed: Setup ended while waiting for TX/RX Rate."));
    }

    void internet_failure_shows_both_results() {
        luci->set_default(Page::website, Reply{.status = 503, .body = "down"});
        auto worker = make_worker(QStringLiteral("ethernet"));
        const QStringList events = run(*worker);
        // Both results are shown as statuses and repeated in the failure; the HTTP status appears
        // in the status line but not in the failure.
        QCOMPARE(events.mid(events.size() - 3),
                 (QStringList{"status: Ping 8.8.8.8: FAIL", "status: Website " + website() + ": FAIL (HTTP 503)",
                              "failed: Internet verification failed.\n\nPing 8.8.8.8: FAIL\nWebsite " + website() + ": FAIL"}));
        QCOMPARE(fakes->call_count(QStringLiteral("ping")), 30);  // rounds 3 s apart over 90 s
    }

    // ---- what a progress display is told ----------------------------------------------------

    // Every wait with a known maximum is announced with the seconds it really waits (limited by
    // limit_waits, shortened in a check that submits nothing), and its end comes before what
    // follows it, a question above all.
    void waits_announce_their_maximum_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("wait_limit");  // limit_waits; 0: as configured
        QTest::addColumn<bool>("check_only");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("expected");  // the waits, the questions and the outcome
        // Writes out the pairs of events that belong to a list of limits: {180, 120} becomes
        // "wait: 180", "wait ended", "wait: 120", "wait ended". A wait that began inside another
        // one would not fit this form.
        const auto waits = [](std::initializer_list<int> seconds) {
            QStringList events;
            for (const int each : seconds) events << QStringLiteral("wait: %1").arg(each) << QStringLiteral("wait ended");
            return events;
        };
        const QString completed = QStringLiteral("completed: ping no, web ok (HTTP 200)");
        // In order: access to the device 180 s, servicectl 120 s, link rates 120 s, WWAN0 address
        // 120 s and the Internet test 90 s. The limit is announced even if the wait succeeds at
        // the first poll.
        QTest::newRow("over the cable, as configured")
            << "ethernet" << 0 << false << "answers" << waits({180, 120, 120, 120, 90}) + QStringList{completed};
        // A limit of 45 s lies below all five configured values and replaces each of them, the 90
        // s of the Internet test included.
        QTest::newRow("over Wi-Fi, limited")
            << "wifi" << 45 << false << "answers" << waits({45, 45, 45, 45, 45}) + QStringList{completed};
        // A check has four waits and not five, and each of them, whatever its configured length,
        // is cut to 20 s.
        QTest::newRow("a check: at most CHECK_ONLY_TIMEOUT")
            << "ethernet" << 0 << true << "answers" << waits({20, 20, 20, 20}) + QStringList{completed};
        // The third wait is the one for the link. Its "wait ended" must come before the question,
        // so that no progress display keeps running while the user is being asked.
        QTest::newRow("the link's wait runs out")
            << "ethernet" << 0 << false << "never links"
            << waits({180, 120, 120}) + QStringList{"question TX/RX Rate", "failed: Setup ended while waiting for TX/RX Rate."};
        QTest::newRow("the device does not come back")
            << "ethernet" << 0 << false << "never comes back"
            << waits({180}) +
                   QStringList{"question reconnect", "failed: Setup ended before the RKV3MA Wi-Fi connection was restored."};
    }
    void waits_announce_their_maximum() {
        QFETCH(QString, mode);
        QFETCH(int, wait_limit);
        QFETCH(bool, check_only);
        QFETCH(QString, device);
        QFETCH(QStringList, expected);
        // Zero in the table means no limit, so the function must not be called with it. It has to
        // follow init(), which installs the settings of the test, and precede the worker.
        if (wait_limit > 0) limit_waits(wait_limit);
        if (device == "never links") luci->set_default(Page::wireless, FakeLuci::no_link());
        if (device == "never comes back") luci->set_default(Page::probe, Reply{.status = 503, .body = "restarting"});
        ApplyAndVerifyWorker worker({.web_ui = web_ui,
                                     .target_ssid = target,
                                     .target_key = QStringLiteral("k"),
                                     .link = testing::link_named(mode),
                                     .rkv3ma_ssid = mode == QLatin1String("wifi") ? device_ssid : QString(),
                                     .check_only = check_only});
        WorkerLog log;
        // One "end" is enough for all rows: those that succeed ask nothing, the other two ask
        // once.
        log.watch(worker, {"end"});
        // Puts the waits into the same list as the other events, which is what makes their order
        // relative to the questions visible.
        log.watch_waits(worker);
        QVERIFY(testing::run_to_end(worker));
        QStringList seen;
        for (const QString& event : log.events()) {
            if (event.startsWith(QLatin1String("status: ")) || event.startsWith(QLatin1String("note: "))) continue;
            // Cuts a question to its kind: "question TX/RX Rate: Valid TX/RX Rate was ..." becomes
            // "question TX/RX Rate". The waits and the outcome are kept whole.
            seen.append(event.startsWith(QLatin1String("question ")) ? event.section(QStringLiteral(": "), 0, 0) : event);
        }
        QCOMPARE(seen, expected);
    }

    // Each round of the Internet test gets its note, within the test's wait and before its
    // results; so does each round of the wait for a sign-in, numbered afresh.
    void every_round_of_the_internet_test_is_noted() {
        luci->set_default(Page::website, Reply{.status = 503, .body = "down"});
        auto worker = make_worker(QStringLiteral("ethernet"));
        WorkerLog log;
        log.watch(*worker, {});
        log.watch_waits(*worker);
        QVERIFY(testing::run_to_end(*worker));
        const QStringList events = log.events();
        // filter() looks for the expression anywhere in a string, so the "^" is needed to keep it
        // to events that begin with "note: ".
        const QStringList notes = events.filter(QRegularExpression(QStringLiteral("^note: ")));
        // One note a round, numbered on: how many rounds fit in the wait depends on how long each
        // command takes (under Wine every fake command takes longer).
        QCOMPARE(notes.size(), fakes->call_count(QStringLiteral("ping")));
        QVERIFY(notes.size() > 1);
        QCOMPARE(notes.first(), QStringLiteral("note: Round 1: ping failed, website failed (HTTP 503)"));
        QCOMPARE(notes.last(), QStringLiteral("note: Round %1: ping failed, website failed (HTTP 503)").arg(notes.size()));
        const qsizetype started = events.indexOf(QStringLiteral("wait: 90"));
        QCOMPARE(events.at(started - 1), QStringLiteral("status: Testing Internet..."));
        // Exactly as many events as there are notes are taken from behind the start of the wait;
        // if they equal the list of notes, nothing else came between them and none stands outside
        // the wait.
        QCOMPARE(events.mid(started + 1, notes.size()), notes);
        QCOMPARE(events.mid(started + 1 + notes.size(), 2), (QStringList{"wait ended", "status: Ping 8.8.8.8: FAIL"}));
    }

    void the_rounds_at_a_sign_in_page_are_noted() {
        fakes->set(QStringLiteral("ping"), "Reply from 127.0.0.1: bytes=32 time<1ms TTL=128\r\n");
        // The website keeps failing to the end, so after the sign-in it is ping alone that lets
        // the run complete.
        luci->set_default(Page::website, Reply{.status = 503, .body = "no route"});
        // The first redirect is used by the probe in the Internet test, the second by the first
        // round of the wait for the sign-in. The second round gets the device's default answer,
        // which counts as signed in.
        for (int i = 0; i < 2; ++i)
            luci->queue(Page::portal_probe, Reply{.status = 302, .body = "", .location = "http://portal.example/"});
        auto worker = make_worker(QStringLiteral("ethernet"));
        WorkerLog log;
        log.watch(*worker, {"open"});
        log.watch_waits(*worker);
        QVERIFY(testing::run_to_end(*worker));
        QStringList events = log.events();
        // Drops everything up to the first Internet test, so the waits of the earlier stages need
        // not be listed.
        events = events.mid(events.indexOf(QStringLiteral("status: Testing Internet...")) + 1);
        QStringList seen;
        for (const QString& event : events) {
            // Shortens the question to "question sign-in" by cutting at ": The ". The notes keep
            // their text, because the comparison respects case and they go on with a small letter,
            // as in "Round 1: the sign-in page".
            if (!event.startsWith(QLatin1String("status: "))) seen.append(event.section(QStringLiteral(": The "), 0, 0));
        }
        // The round number starts again at 1 in each of the three waits: the first test, the wait
        // for the sign-in and the repeated test.
        QCOMPARE(
            seen,
            (QStringList{"wait: 90", "note: Round 1: ping passed, website failed (HTTP 503); a sign-in page holds the Internet",
                         "wait ended", "question sign-in", "wait: 90", "note: Round 1: the sign-in page still holds the Internet",
                         "note: Round 2: signed in", "wait ended", "wait: 90", "note: Round 1: ping passed, website failed (HTTP 503)",
                         "wait ended", "completed: ping ok, web no (HTTP 503)"}));
    }

    // ---- device access recovery -----------------------------------------------------------

    void recovery_leaves_another_network_first() {
        // set_call() applies to one numbered call. Calls 1 and 2 report Office, and from the third
        // on the output set in init() applies again, which names the device's own network.
        fakes->set_call(interfaces, 1, netsh_text::interfaces(QStringLiteral("Office")));
        fakes->set_call(interfaces, 2, netsh_text::interfaces(QStringLiteral("Office")));
        fakes->set(networks, netsh_text::networks({QStringLiteral("Office")}));
        auto worker = make_worker(QStringLiteral("wifi"), false);
        const QStringList events = run(*worker);
        // A raw string, because the line contains quotes. It is expected twice, once for each
        // round in which Windows was found on Office.
        const QString leaving = R"(status: Windows is connected to "Office". Waiting to reconnect to "RKV3MA-5F2A"...)";
        // Rounds of 1 s after the disconnect, 1.5 s of scan pause and 2 s of pause.
        QCOMPARE(events.mid(0, 6),
                 (QStringList{"status: " + waiting_line(0), leaving, "status: " + waiting_line(4), leaving,
                              "status: " + waiting_line(9), "status: Connected to original RKV3MA Wi-Fi \"RKV3MA-5F2A\"."}));
        // One disconnect for each of the two rounds on Office. In the third round Windows is back
        // on the device's network by itself, so no profile is written.
        QCOMPARE(fakes->call_count(disconnect_key), 2);
        QCOMPARE(fakes->call_count(add_profile), 0);
    }

    // Over a cable, the Internet checks leave from the PC's address toward the device; a lease on
    // the device's own range is named right after its line and in the failure that ends the run;
    // why the loops went on is in the Details once per reason.
    void the_device_link_decides_the_internet_checks() {
        fakes->links().set_adapter(QStringLiteral("Ethernet"), QStringLiteral("127.0.0.5"));
        fakes->links().set_route(QStringLiteral("Ethernet"));
        // Three identical failures, for which the Details at the end of this test hold a single
        // line.
        for (int i = 0; i < 3; ++i) luci->queue(Page::service, Reply{.status = 500, .body = "busy"});
        // The second argument is the gateway of the lease. It equals the device's own address, the
        // case in which the two networks overlap.
        luci->set_default(Page::interfaces, FakeLuci::wwan("10.0.0.23", "127.0.0.1"));
        luci->set_default(Page::website, Reply{.status = 503, .body = "no route"});
        auto worker = make_worker(QStringLiteral("ethernet"));
        WorkerLog log;
        log.watch(*worker, {});
        QVERIFY(testing::run_to_end(*worker));
        const QStringList events = log.events();
        const qsizetype wwan = events.indexOf("status: WWAN0 IP: 10.0.0.23 | Gateway: 127.0.0.1");
        QVERIFY(wwan > 0);
        // The warning follows its cause directly but does not end the run; the Internet test still
        // takes place, and the explanation is repeated in the failure.
        QCOMPARE(events.at(wwan + 1), "status: The external network uses the same addresses as the RKV3MA's own network (127.0.0.1): "
                                      "the RKV3MA cannot reach the Internet through it.");
        QCOMPARE(events.last(),
                 "failed: Internet verification failed.\n\nPing 8.8.8.8: FAIL\nWebsite " + website() +
                     ": FAIL\n\nThe external Wi-Fi uses the same addresses as the RKV3MA's own network (127.0.0.1), so the "
                     "RKV3MA cannot reach the Internet through it. Connect the RKV3MA to a network with other addresses, "
                     "or change the RKV3MA's LAN address in its web interface, then run the setup again.");
        QCOMPARE(fakes->calls().last(), (QStringList{"ping", "-n", "4", "-w", "3000", "-S", "127.0.0.5", "127.0.0.1"}));
        for (const auto& request : luci->device().requests()) {
            if (request.path == "/internet") QCOMPARE(request.source, std::string("127.0.0.5"));
        }
        // The complete Details are compared, so a reason given twice would show. The login token
        // and the changing number in the address appear as an ellipsis; a token must not get into
        // text that users pass on.
        QCOMPARE(log.details(),
                 (QStringList{base() + "/cgi-bin/luci/;stok=\u2026/servicectl/status?_=\u2026 answered with HTTP status 500.",
                              "The Internet checks are sent from 127.0.0.5 on \"Ethernet\", the PC's link to the RKV3MA.",
                              "Ping 127.0.0.1 failed: exit status 1, \"Request timed out.\"",
                              "Website " + website() + " failed: HTTP 503"}));
    }

    // The run's link decides where every request of the worker leaves from: the login's (the
    // window's session was made unbound), the recovery's probes and the Internet checks. A
    // rejoin follows the adapter through which Windows joined this time.
    void the_runs_link_binds_every_request() {
        fakes->links().set_adapter(QStringLiteral("Wi-Fi 2"), QStringLiteral("127.0.0.6"));
        fakes->links().set_adapter(QStringLiteral("Wi-Fi"), QStringLiteral("127.0.0.5"));
        fakes->set(interfaces, netsh_text::interfaces(device_ssid));  // its adapter is "Wi-Fi"
        // Disconnected at the first look, so the worker has to scan, add the profile and connect.
        // That rejoin is what moves the run to the other adapter.
        fakes->set_call(interfaces, 1, netsh_text::disconnected);
        fakes->set(networks, netsh_text::networks({device_ssid}));
        // Without this the first recorded request would be the login from init(), made before any
        // link was chosen, and front() below would not be the submission.
        luci->device().clear_requests();  // the fixture's login
        ApplyAndVerifyWorker worker({.web_ui = web_ui,
                                     .target_ssid = target,
                                     .target_key = QStringLiteral("k"),
                                     .link = DeviceLink::over_wifi({QStringLiteral("Wi-Fi 2"), {}}),
                                     .rkv3ma_ssid = device_ssid,
                                     .apply_first = true});
        WorkerLog log;
        log.watch(worker, {});
        QVERIFY(testing::run_to_end(worker));
        QCOMPARE(log.last(), QStringLiteral("completed: ping no, web ok (HTTP 200)"));
        QCOMPARE(fakes->call_count(add_profile), 1);
        const auto requests = luci->device().requests();
        // Guards the accesses below: front(), back() and size() - 2 need enough entries, and a run
        // that broke off early fails here with a clear cause.
        QVERIFY(requests.size() > 4);
        QCOMPARE(requests.front().source, std::string("127.0.0.6"));  // the submission, before the restart
        // From the second request on, the new adapter's address must be used throughout; one
        // request with the old address, or with none, fails the test.
        for (std::size_t i = 1; i < requests.size(); ++i) QCOMPARE(requests[i].source, std::string("127.0.0.5"));
        QCOMPARE(requests.back().path, std::string("/connecttest.txt"));  // the sign-in page probe, after the website
        QCOMPARE(requests.at(requests.size() - 2).path, std::string("/internet"));
        QCOMPARE(fakes->calls().last(), (QStringList{"ping", "-n", "4", "-w", "3000", "-S", "127.0.0.5", "127.0.0.1"}));
    }

    // A sign-in page in front of the Internet: never a success while it holds, whatever ping
    // says; the user is asked, and once the probe passes (signed in) the Internet is tested again
    // and the run ends as a success does. Ending there is a failure that says where it stood.
    void a_sign_in_page_is_passed_with_the_user_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("held_probes");  // probes answered by the sign-in page
        QTest::addColumn<QString>("last");
        const QString signed_in = QStringLiteral("completed: ping ok, web no (HTTP 503)");
        // One redirect is used by the first Internet test and the second by the wait after "open";
        // the next probe then passes.
        QTest::newRow("opened, signed in") << QStringList{"open"} << 2 << signed_in;
        // The single redirect is already used by the Internet test, so the first probe after
        // "retry" finds the way free. The answer still leads through one announced wait.
        QTest::newRow("signed in elsewhere, checked again") << QStringList{"retry"} << 1 << signed_in;
        // Thirty-three redirects last beyond the first wait of 90 s, so the question comes again;
        // the few that remain are used up early in the second wait.
        QTest::newRow("the wait ran out, asked again") << QStringList{"open", "open"} << 33 << signed_in;
        QTest::newRow("ended") << QStringList{"end"} << 1
                               << "failed: Setup ended at the sign-in page of the external Wi-Fi. The RKV3MA holds the new "
                                  "settings; it reaches the Internet once someone signs in on that page in a browser.";
    }
    void a_sign_in_page_is_passed_with_the_user() {
        QFETCH(QStringList, answers);
        QFETCH(int, held_probes);
        QFETCH(QString, last);
        // Ping succeeds from the start. If that were enough, the run would complete at once; the
        // redirect must outweigh it.
        fakes->set(QStringLiteral("ping"), "Reply from 127.0.0.1: bytes=32 time<1ms TTL=128\r\n");  // ICMP let through
        luci->set_default(Page::website, Reply{.status = 503, .body = "no route"});
        for (int i = 0; i < held_probes; ++i) {
            luci->queue(Page::portal_probe, Reply{.status = 302, .body = "", .location = "http://portal.example/login?x=1"});
        }
        auto worker = make_worker(QStringLiteral("ethernet"));
        const QStringList events = run(*worker, answers);
        const qsizetype found = events.indexOf("status: The external network asks for a sign-in page in a browser before the RKV3MA "
                                               "can reach the Internet.");
        QVERIFY2(found > 0, qPrintable(events.join(u'\n')));
        // The results of both checks are shown before the sign-in page is mentioned, even though
        // ping is reported as passed.
        QCOMPARE(events.mid(found - 2, 2),
                 (QStringList{"status: Ping 8.8.8.8: PASS", "status: Website " + website() + ": FAIL (HTTP 503)"}));
        QCOMPARE(events.at(found + 1),
                 "question sign-in: The external Wi-Fi \"Home Net\" shows a sign-in page (as hotels, cafés, airports and trains do) "
                 "and lets the RKV3MA reach the Internet only after someone signs in there in a browser.\n\nSign-in page: "
                 "http://portal.example/login?x=1 | http://portal.example/login?x=1");
        QCOMPARE(events.last(), last);
        // Rows whose last event is "completed ..." went through the sign-in; the row that ends the
        // run has no wait and no second test to look at.
        if (last.startsWith(u'c')) {
            // Fourth from the end, because the repeated test adds the ping line, the website line
            // and the outcome after it.
            QCOMPARE(events.at(events.size() - 4), QStringLiteral("status: Signed in. Testing Internet again..."));
            // One wait for each answer: two for the row whose first wait ran out.
            QCOMPARE(events.count(QStringLiteral("status: Waiting for the sign-in (maximum 90 seconds)...")), answers.size());
        }
    }

    // With no address on the PC's link to the device, a round goes unbound; beside the PC's
    // other way to the Internet its pass does not count, and the failure says why.
    void an_unbound_pass_beside_a_second_path_is_no_success() {
        // The empty address stands for a cable without a lease: the adapter exists, but there is
        // nothing a request could be bound to.
        fakes->links().set_adapter(QStringLiteral("Ethernet"), QString());  // no lease on the cable yet
        fakes->links().set_adapter(QStringLiteral("Cellular"), QStringLiteral("172.20.10.2"), 28, true);
        fakes->links().set_route(QStringLiteral("Cellular"));
        // Ping and website both answer, yet the expected results are FAIL, as the answers may have
        // come through Cellular and prove nothing about the device.
        fakes->set(QStringLiteral("ping"), "Reply from 127.0.0.1: bytes=32 time<1ms TTL=128\r\n");
        auto worker = make_worker(QStringLiteral("ethernet"));
        WorkerLog log;
        log.watch(*worker, {});
        QVERIFY(testing::run_to_end(*worker));
        QCOMPARE(log.statuses().mid(log.statuses().size() - 2),
                 (QStringList{"Ping 8.8.8.8: FAIL", "Website " + website() + ": FAIL (HTTP 200, not through the RKV3MA)"}));
        QCOMPARE(log.last(), "failed: Internet verification failed.\n\nPing 8.8.8.8: FAIL\nWebsite " + website() +
                                 ": FAIL\n\nThe checks could not be sent through the RKV3MA: the PC had no address on its link to "
                                 "it, and Windows would have sent them through \"Cellular\". Check the cable to the RKV3MA, and "
                                 "unplug the other cable (or turn off the other connection), then run the setup again.");
        // With no address to bind to, the checks go out unbound. They must never be bound to the
        // address of the other connection, which would lead them past the device on purpose.
        for (const QStringList& call : fakes->calls()) QVERIFY(!call.contains(QStringLiteral("172.20.10.2")));
        QVERIFY(log.details().contains("No address of the PC on its link to the RKV3MA was found; the Internet checks go the way "
                                       "Windows routes them, and a pass does not count while \"Cellular\" has a way of its own to "
                                       "the Internet."));
    }

    void recovery_spaces_connect_attempts_after_quick_failures() {
        fakes->set(interfaces, netsh_text::disconnected);
        fakes->set(networks, netsh_text::networks({device_ssid}));
        // An attempt that fails immediately would be repeated in every round if nothing but the
        // pause held it back.
        fakes->set(add_profile, {}, 1);  // fails at once, without a word
        auto worker = make_worker(QStringLiteral("wifi"), false);
        const QStringList events = run(*worker, {"end"});
        const QString found = "status: Original RKV3MA SSID \"RKV3MA-5F2A\" found. Connecting...";
        // The line ends with a line break and nothing after it, since the failed command printed
        // nothing.
        const QString still = "status: Wi-Fi is still connecting: Failed to add the Windows Wi-Fi profile.\n";
        // Rounds take 3.5 s; an attempt needs 8 s since the one before began: every third round.
        QCOMPARE(events.mid(0, 8), (QStringList{"status: " + waiting_line(0), found, still, "status: " + waiting_line(3),
                                                "status: " + waiting_line(7), "status: " + waiting_line(10), found, still}));
        // Attempts are 10.5 s apart, and the eighteenth begins at 17 x 10.5 = 178.5 s, still
        // inside the 180 s.
        QCOMPARE(fakes->call_count(add_profile), 18);
        QCOMPARE(events.last(), QStringLiteral("failed: Setup ended before the RKV3MA Wi-Fi connection was restored."));
    }

    void recovery_counts_to_179_and_retry_starts_again() {
        // First round: not connected, nothing to join (3.5 s). Then Windows is on the device's
        // network while the device stays silent, rounds of 2 s up to 179.5 s.
        fakes->set_call(interfaces, 1, netsh_text::disconnected);
        fakes->set(networks, netsh_text::networks({QStringLiteral("Office")}));
        // The 89 silent probes fall at 3.5 s, 5.5 s and so on to 3.5 + 88 x 2 = 179.5 s. They are
        // then used up, so the probe after "retry" succeeds.
        for (int i = 0; i < 89; ++i) luci->queue(Page::probe, Reply{.status = 503, .body = "starting"});
        auto worker = make_worker(QStringLiteral("wifi"), false);
        const QStringList events = run(*worker, {"retry"});
        const qsizetype question = events.indexOf(
            "question reconnect: The original RKV3MA Wi-Fi connection has not been established yet.");
        QVERIFY(question > 0);
        // The last round begins at 179.5 s and shows 179. The next would begin at 181.5 s, past
        // the limit, and gives way to the question.
        QCOMPARE(events.value(question - 2), "status: " + waiting_line(179));
        QCOMPARE(events.value(question - 1), "status: Connected to \"RKV3MA-5F2A\". Waiting for IP assignment and " + base() + "...");
        QVERIFY(!events.contains("status: " + waiting_line(180)));
        // After "retry" the count begins at 0 again, and no submission line stands between the
        // question and the connection.
        QCOMPARE(events.mid(question + 1, 3),
                 (QStringList{"status: Retrying Wi-Fi connection only; settings will not be applied again.",
                              "status: " + waiting_line(0), "status: Connected to original RKV3MA Wi-Fi \"RKV3MA-5F2A\"."}));
        QCOMPARE(events.last(), QStringLiteral("completed: ping no, web ok (HTTP 200)"));
    }

    void recovery_goes_on_when_windows_refuses_a_scan() {
        fakes->set(interfaces, netsh_text::disconnected);
        // The first two looks find Windows disconnected and lead to a scan each; the third finds
        // it on the device's network, which ends the recovery without a profile.
        fakes->set_call(interfaces, 3, netsh_text::interfaces(device_ssid));
        // Exit status 1 and a message in place of a list. The worker must take this as "nothing
        // found this time" and go on with its rounds.
        fakes->set(networks, "Network shell commands need location permission.\r\n", 1);
        auto worker = make_worker(QStringLiteral("wifi"), false);
        QCOMPARE(run(*worker).last(), QStringLiteral("completed: ping no, web ok (HTTP 200)"));
        QCOMPARE(fakes->call_count(networks), 2);
        QCOMPARE(fakes->call_count(add_profile), 0);
    }

    void recovery_outcomes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("stored_ssid");
        QTest::addColumn<QStringList>("expected");
        // An SSID of blanks counts as none. The run ends before the first status, since there is
        // no network it could wait for.
        QTest::newRow("Wi-Fi mode without a device SSID")
            << "wifi"
            << "  " << QStringList{"failed: No RKV3MA Wi-Fi SSID is available for reconnection."};
        QTest::newRow("no device Wi-Fi chosen: the device never answers")
            << "none"
            << ""
            << QStringList{"status: Checking Ethernet access to <base>...",
                           "question reconnect: The original RKV3MA Wi-Fi connection has not been established yet.",
                           "failed: Setup ended before the RKV3MA Wi-Fi connection was restored."};
    }
    void recovery_outcomes() {
        QFETCH(QString, mode);
        QFETCH(QString, stored_ssid);
        QFETCH(QStringList, expected);
        // The address is put in here because the device does not exist yet when the data table is
        // built.
        expected.replaceInStrings(QStringLiteral("<base>"), base());
        luci->set_default(Page::probe, Reply{.status = 503, .body = "starting"});
        auto worker = std::make_unique<ApplyAndVerifyWorker>(ApplyRequest{.web_ui = web_ui,
                                                                          .target_ssid = target,
                                                                          .target_key = QStringLiteral("k"),
                                                                          .link = testing::link_named(mode),
                                                                          .rkv3ma_ssid = stored_ssid,
                                                                          .apply_first = false});
        QCOMPARE(run(*worker), expected);
        // Neither netsh nor ping may have been run: without a device network there is nothing to
        // ask Windows, and the Internet test is never reached.
        QVERIFY(fakes->calls().isEmpty());
    }

    // ---- stopping -------------------------------------------------------------------------

    void stop_during_a_pause() {
        // The virtual clock passes a pause without real waiting, so a stop could not fall into
        // one. With the real clock the worker truly sits in its pause between two probes.
        install_clock(std::make_shared<RealClock>());
        luci->set_default(Page::probe, Reply{.status = 503, .body = "starting"});
        auto worker = make_worker(QStringLiteral("ethernet"), false);
        const std::size_t before = luci->requests().size();  // the fixture's login
        // The login of init() is already among the requests, so one more means that the first
        // probe has arrived and the recovery is under way.
        expect_prompt_silent_stop(*worker, [&] { return luci->requests().size() > before; });
    }

    void stop_during_an_http_request() {
        // The reply is held back for 20 s, far beyond the 1 s that a stop may take, so the request
        // itself has to be broken off.
        luci->set_default(Page::service, Reply{.body = R"({"status":"finish"})", .delay_ms = 20000});
        auto worker = make_worker(QStringLiteral("ethernet"), false);
        expect_prompt_silent_stop(*worker, [&] { return !luci->targets(Page::service).empty(); });
    }

    void stop_during_a_command() {
        // The command never returns by itself, so the worker can end in time only by giving up its
        // wait for the command.
        fakes->hang(interfaces);
        auto worker = make_worker(QStringLiteral("wifi"), false);
        expect_prompt_silent_stop(*worker, [&] { return fakes->call_count(interfaces) == 1; });
    }

    void stop_during_a_question() {
        luci->set_default(Page::wireless, FakeLuci::no_link());
        auto worker = make_worker(QStringLiteral("ethernet"), false);
        // Atomic because the worker's thread writes it while the test's thread polls it.
        QAtomicInt asked;
        connect(
            worker.get(), &ApplyAndVerifyWorker::verification_choice_required, worker.get(), [&] { asked = 1; }, Qt::DirectConnection);
        // With "<hold>" nobody answers the question, so the stop request is the one thing that can
        // wake the worker.
        expect_prompt_silent_stop(*worker, [&] { return asked.loadRelaxed() == 1; }, {"<hold>"});
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated meta-object code is included
// below; that code needs the complete class and has to come after it.
WIFI_CONFIG_TEST_GUILESS_MAIN(TestApplyAndVerify)
#include "test_apply_and_verify.moc"
