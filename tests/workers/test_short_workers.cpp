#include "clock.h"
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"
#include "workers/short_workers.h"

#include "fake_commands.h"
#include "fake_luci.h"
#include "netsh_text.h"
#include "test_main.h"
#include "worker_log.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <QTest>
#include <QUrl>
#include <map>

#include <memory>
#include <optional>
#include <utility>

using namespace wifi_config;
using testing::FakeCommands;
using testing::FakeLuci;
using testing::WorkerLog;
using Page = FakeLuci::Page;

namespace {

// These keys must match the names under which the fake commands file their answers; the same key
// sets an output and counts the calls.
const QString networks = QStringLiteral("netsh-wlan-show-networks");
const QString interfaces = QStringLiteral("netsh-wlan-show-interfaces");

}  // namespace

class TestShortWorkers : public QObject {
    Q_OBJECT

public:
    // libcurl's process-wide set-up, before the application and any thread exist.
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<FakeCommands> fakes;
    std::unique_ptr<FakeLuci> luci;
    // Kept here as well as installed, so that a test can read the time its worker spent.
    std::shared_ptr<VirtualClock> clock;

    // Time since the virtual clock's zero. It equals the worker's own waiting because init() makes
    // a new clock for every test and row.
    std::chrono::milliseconds elapsed() const { return std::chrono::duration_cast<std::chrono::milliseconds>(clock->monotonic_now()); }

    // Runs a connect worker to its end and gives the link that its completed signal carried
    // across threads, as it reaches the flow; none (a default link) when it failed.
    template <typename ConnectWorker>
    DeviceLink completed_link(ConnectWorker& worker) {
        std::optional<DeviceLink> link;
        QObject receiver;
        connect(
            &worker, &ConnectWorker::completed, &receiver, [&](const DeviceLink& handed) { link = handed; }, Qt::QueuedConnection);
        if (!testing::run_to_end(worker)) qFatal("the worker did not end");
        QCoreApplication::sendPostedEvents(&receiver);  // the worker has ended: its signal waits in the queue
        return link.value_or(DeviceLink{});
    }

private slots:
    void init() {
        fakes = std::make_unique<FakeCommands>();
        luci = std::make_unique<FakeLuci>();
        Settings s;
        // The fake server must exist by now: its address goes into the settings that the workers
        // read.
        s.BASE_URL = luci->base_url();
        s.PING_TEST_IP = QStringLiteral("127.0.0.1");
        install_settings(s);
        clock = std::make_shared<VirtualClock>();
        install_clock(clock);
        qputenv(device_wifi_password_variable, "sim-device-pass");
        qputenv(router_password_variable, "sim-router-pass");
    }
    void cleanup() {
        // The process-wide clock and settings go back to their defaults before the fakes they
        // refer to are destroyed.
        install_clock(std::make_shared<RealClock>());
        install_settings(Settings{});
        luci.reset();
        fakes.reset();
    }

    void device_scan_keeps_device_ssids_sorted() {
        // The match ignores case and looks anywhere in the name, so "xx-Rkv3ma-yy" is kept, while
        // "Office" and the hyphenated "RKV-3MA" are dropped.
        fakes->set(networks, testing::netsh_text::networks({"rkv3ma-b", "Office", "rkv3ma-A", "RKV3MA-a", "xx-Rkv3ma-yy", "RKV-3MA"}));
        DeviceScanWorker worker;
        QSignalSpy completed(&worker, &DeviceScanWorker::completed);
        WorkerLog log;
        log.watch(worker);
        QVERIFY(testing::run_to_end(worker));
        QCOMPARE(completed.size(), 1);
        // Case-folded order; "RKV3MA-a" and "rkv3ma-A" fold alike and stand in code point order.
        QCOMPARE(completed.first().first().toStringList(), (QStringList{"RKV3MA-a", "rkv3ma-A", "rkv3ma-b", "xx-Rkv3ma-yy"}));
        // The log records status and failure signals but not completion, which is why completion
        // is watched by a spy here and added by hand in other tests.
        QCOMPARE(log.events(), QStringList{"status: Refreshing Windows Wi-Fi networks..."});
    }

    // In UTF-16, U+1D400 begins with the surrogate D835, which is below FF41, so comparing code
    // units would leave this input in the order given. Comparing code points, FF41 < 1D400, swaps
    // the two.
    void sorting_is_by_code_point() {
        // U+FF21 (fullwidth A) sorts before U+1D400 (mathematical A) by code point, not by UTF-16 unit.
        QCOMPARE(sort_device_ssids({QStringLiteral(u"\U0001D400"), QStringLiteral(u"\uFF41")}),
                 (QStringList{QStringLiteral(u"\uFF41"), QStringLiteral(u"\U0001D400")}));
    }

    void device_scan_without_a_device_completes_empty() {
        // Finding no device is a result, not an error: the worker asks again until its time is up,
        // then completes with an empty list.
        fakes->set(networks, testing::netsh_text::networks({"Office", "Home"}));
        DeviceScanWorker worker;
        QSignalSpy completed(&worker, &DeviceScanWorker::completed);
        QSignalSpy failed(&worker, &DeviceScanWorker::failed);
        QVERIFY(testing::run_to_end(worker));
        QCOMPARE(completed.size(), 1);
        QVERIFY(completed.first().first().toStringList().isEmpty());
        QCOMPARE(failed.size(), 0);
        // Rounds of 1.5 s scan pause and 2 s pause start at 0, 3.5, ..., 28 s: nine of them.
        QCOMPARE(fakes->call_count(networks), 9);
        // Nine rounds of 3.5 s make 31.5 s, so the pause after the ninth scan is still spent
        // before the worker gives up.
        QCOMPARE(elapsed(), std::chrono::milliseconds(31'500));
    }

    void device_scan_failure_ends_at_once() {
        fakes->set(networks, "The Wireless AutoConfig Service (wlansvc) is not running.\r\n", 1);
        DeviceScanWorker worker;
        WorkerLog log;
        log.watch(worker);
        QSignalSpy completed(&worker, &DeviceScanWorker::completed);
        QVERIFY(testing::run_to_end(worker));
        // The command's text follows the worker's own sentence on a new line, without its trailing
        // line break.
        QCOMPARE(log.last(),
                 QStringLiteral("failed: Windows Wi-Fi scan failed.\nThe Wireless AutoConfig Service (wlansvc) is not running."));
        QCOMPARE(completed.size(), 0);
        // A failed command is not repeated, unlike a scan that works but finds no device, which is
        // asked nine times.
        QCOMPARE(fakes->call_count(networks), 1);
    }

    void ethernet_wait_data() {
        QTest::addColumn<int>("probe_status");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("seconds");
        QTest::newRow("answers at once") << 200 << "completed" << 0;
        // The 180 s pass on the virtual clock, so this row does not hold up the test run.
        QTest::newRow("never answers") << 503 << "failed: RKV3MA Ethernet connection was not detected." << 180;
    }
    void ethernet_wait() {
        QFETCH(int, probe_status);
        QFETCH(QString, outcome);
        QFETCH(int, seconds);
        luci->set_default(Page::probe, {probe_status, "x"});
        EthernetConnectWorker worker;
        WorkerLog log;
        log.watch(worker);
        // A direct connection runs the lambda in the thread that emits, so the entry is in the
        // log, in its place after the statuses, without an event loop to deliver it.
        connect(
            &worker, &EthernetConnectWorker::completed, &worker, [&] { log.add("completed"); }, Qt::DirectConnection);
        QVERIFY(testing::run_to_end(worker));
        QCOMPARE(log.events(), (QStringList{"status: Checking RKV3MA Ethernet connection...", outcome}));
        QCOMPARE(elapsed(), std::chrono::milliseconds(seconds * 1000));
    }

    void device_connect_data() {
        QTest::addColumn<QByteArray>("interfaces_output");
        QTest::addColumn<int>("access_status");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("joined and answering") << testing::netsh_text::interfaces("RKV3MA-5F2A") << 200 << "completed";
        // The address is a placeholder because Qt Test fills this table before init() has made the
        // fake server; device_connect() puts the real one in.
        QTest::newRow("web interface answers 500")
            << testing::netsh_text::interfaces("RKV3MA-5F2A") << 500 << "failed: <base>/cgi-bin/luci/ answered with HTTP status 500.";
        // The web interface would answer 200 here, but the worker gives up before it asks.
        QTest::newRow("Windows never joins") << QByteArray("    State : disconnected\r\n") << 200
                                             << "failed: Connection timeout. Windows did not connect to 'RKV3MA-5F2A'.";
    }
    void device_connect() {
        QFETCH(QByteArray, interfaces_output);
        QFETCH(int, access_status);
        QFETCH(QString, outcome);
        outcome.replace(QLatin1String("<base>"), luci->base_url());
        fakes->set(interfaces, interfaces_output);
        luci->set_default(Page::login, {access_status, "x"});
        DeviceConnectWorker worker(QStringLiteral("RKV3MA-5F2A"));
        WorkerLog log;
        log.watch(worker);
        connect(
            &worker, &DeviceConnectWorker::completed, &worker, [&] { log.add("completed"); }, Qt::DirectConnection);
        QVERIFY(testing::run_to_end(worker));
        QStringList expected = {"status: Connecting Windows to RKV3MA-5F2A..."};
        // The access check starts only once Windows has joined, so a join that times out leaves a
        // single status in the log.
        if (!outcome.contains(QLatin1String("Windows did not connect"))) expected.append("status: Checking RKV3MA access...");
        expected.append(outcome);
        QCOMPARE(log.events(), expected);
    }

    // Once Windows is on the device's Wi-Fi, the device's requests leave from that adapter's
    // address, so that a home router at the same address on a cable is never asked; where
    // Windows' own route leads elsewhere, the Details and the failures say through which adapter.
    void the_device_is_asked_through_the_adapter_on_its_wifi() {
        fakes->set(interfaces, testing::netsh_text::interfaces("RKV3MA-5F2A"));
        fakes->links().set_adapter(QStringLiteral("Wi-Fi"), QStringLiteral("127.0.0.5"));
        fakes->links().set_adapter(QStringLiteral("Ethernet 2"), QStringLiteral("127.0.0.9"));
        fakes->links().set_route(QStringLiteral("Ethernet 2"));
        luci->queue(Page::login, {500, "x"});
        const QString advice = "\n\nWindows reaches " + QUrl(luci->base_url()).host() +
                               " through \"Ethernet 2\" rather than the RKV3MA's Wi-Fi: unplug that cable or turn off that VPN, "
                               "then try again.";
        DeviceConnectWorker join(QStringLiteral("RKV3MA-5F2A"));
        WorkerLog log;
        log.watch(join);
        QStringList details;
        connect(
            &join, &Worker::detail, &join, [&](const QString& entry) { details.append(entry); }, Qt::DirectConnection);
        QVERIFY(testing::run_to_end(join));
        QCOMPARE(log.last(), "failed: " + luci->base_url() + "/cgi-bin/luci/ answered with HTTP status 500." + advice);
        QCOMPARE(details, QStringList{"Windows reaches " + QUrl(luci->base_url()).host() +
                                      " through \"Ethernet 2\", not through \"Wi-Fi\" on \"RKV3MA-5F2A\"; the tool sends to the "
                                      "RKV3MA through \"Wi-Fi\"."});

        // The next join succeeds and hands its link on; the router scan goes the same way.
        DeviceConnectWorker again(QStringLiteral("RKV3MA-5F2A"));
        const DeviceLink joined = completed_link(again);
        QVERIFY(joined.mode == ConnectionMode::wifi);
        QCOMPARE(joined.adapter.value_or(WifiAdapter{}).name, QStringLiteral("Wi-Fi"));
        luci->refuse_logins(1);
        RouterScanWorker scan(joined);
        WorkerLog scan_log;
        scan_log.watch(scan);
        QVERIFY(testing::run_to_end(scan));
        QCOMPARE(scan_log.last(), "failed: LuCI login failed. Check the RKV3MA connection and the admin password." + advice);
        QCOMPARE(luci->device().requests().size(), std::size_t(4));  // two access checks, the login's GET and POST
        for (const auto& request : luci->device().requests()) QCOMPARE(request.source, std::string("127.0.0.5"));

        // Over a cable nothing is bound: Windows' routes decide, although a join just followed an adapter.
        luci->device().clear_requests();
        luci->set_default(Page::probe, {200, "x"});
        EthernetConnectWorker cable;
        const DeviceLink by_cable = completed_link(cable);
        QVERIFY(by_cable.mode == ConnectionMode::ethernet && !by_cable.adapter);
        RouterScanWorker scan_by_cable(by_cable);
        QVERIFY(testing::run_to_end(scan_by_cable));
        QVERIFY(luci->device().requests().size() > 1);
        for (const auto& request : luci->device().requests()) QCOMPARE(request.source, std::string("127.0.0.1"));

        // A login refused over a cable while two adapters reach the address: both are named.
        luci->refuse_logins(1);
        RouterScanWorker refused_by_cable(by_cable);
        WorkerLog refused_log;
        refused_log.watch(refused_by_cable);
        QVERIFY(testing::run_to_end(refused_by_cable));
        QCOMPARE(refused_log.last(), "failed: LuCI login failed. Check the RKV3MA connection and the admin password.\n\nWindows "
                                     "reaches " +
                                         QUrl(luci->base_url()).host() +
                                         " through more than one adapter (\"Wi-Fi\", "
                                         "\"Ethernet 2\"): another router may answer at the RKV3MA's address. Unplug every cable but "
                                         "the one to the RKV3MA (or turn off that VPN), then try again.");
    }

    // Two runs in one process (two windows, two tests) each keep their own link: a worker sends
    // the way its own link says, whichever link was made last.
    void links_of_two_runs_stay_apart() {
        fakes->links().set_adapter(QStringLiteral("Wi-Fi"), QStringLiteral("127.0.0.5"));
        fakes->links().set_adapter(QStringLiteral("Wi-Fi 2"), QStringLiteral("127.0.0.6"));
        luci->set_default(Page::scan, FakeLuci::scan_page({"Home"}));
        RouterScanWorker first(DeviceLink::over_wifi({QStringLiteral("Wi-Fi"), {}}));
        RouterScanWorker second(DeviceLink::over_wifi({QStringLiteral("Wi-Fi 2"), {}}));
        RouterScanWorker unbound(DeviceLink::over_ethernet());
        std::map<RouterScanWorker*, WebUiSession> logins;
        for (auto [worker, source] : {std::pair{&first, "127.0.0.5"}, {&second, "127.0.0.6"}, {&unbound, "127.0.0.1"}}) {
            luci->device().clear_requests();
            connect(
                worker, &RouterScanWorker::completed, worker,
                [&logins, worker = worker](const WebUiSession& login, const ExternalScan&) { logins[worker] = login; },
                Qt::DirectConnection);
            QVERIFY(testing::run_to_end(*worker));
            QCOMPARE(luci->device().requests().size(), std::size_t(4));  // the login (3), the scan
            for (const auto& request : luci->device().requests()) QCOMPARE(request.source, std::string(source));
        }
        // The login each hands on keeps its own way too.
        for (auto [worker, source] : {std::pair{&first, "127.0.0.5"}, {&second, "127.0.0.6"}}) {
            luci->device().clear_requests();
            request_service_status(logins.at(worker));
            QVERIFY(!luci->device().requests().empty());
            for (const auto& request : luci->device().requests()) QCOMPARE(request.source, std::string(source));
        }
    }

    void router_scan_logs_in_and_lists() {
        luci->set_default(Page::scan, FakeLuci::scan_page({"Home", "Caf\u00e9 & Bar"}));
        RouterScanWorker worker(DeviceLink::over_ethernet());
        WorkerLog log;
        log.watch(worker);
        QSignalSpy completed(&worker, &RouterScanWorker::completed);
        QVERIFY(testing::run_to_end(worker));
        QCOMPARE(log.statuses(), (QStringList{"Logging in to RKV3MA...", "RKV3MA is scanning nearby Wi-Fi networks..."}));
        QCOMPARE(completed.size(), 1);
        QCOMPARE(completed.first().at(1).value<ExternalScan>().page.ssids, (QStringList{"Home", QStringLiteral(u"Café & Bar")}));
        const auto login = completed.first().at(0).value<WebUiSession>();
        QCOMPARE(login.stok, QStringLiteral("tok1"));
        QVERIFY(login.session != nullptr);
    }

    void router_scan_outcomes_data() {
        QTest::addColumn<bool>("login_refused");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("login without token")
            << true << "failed: LuCI login failed. Check the RKV3MA connection and the admin password.";
        QTest::newRow("page without SSIDs") << false << "completed: 0";
    }
    void router_scan_outcomes() {
        QFETCH(bool, login_refused);
        QFETCH(QString, outcome);
        if (login_refused) luci->refuse_logins(1);
        RouterScanWorker worker(DeviceLink::over_ethernet());
        WorkerLog log;
        log.watch(worker);
        connect(
            &worker, &RouterScanWorker::completed, &worker,
            [&](const WebUiSession& login, const ExternalScan& found) {
                log.add(QStringLiteral("completed: %1").arg(found.page.ssids.size()));
                QVERIFY(!login.stok.isEmpty());
            },
            Qt::DirectConnection);
        QVERIFY(testing::run_to_end(worker));
        QCOMPARE(log.last(), outcome);
        QCOMPARE(luci->targets(Page::scan).size(), std::size_t(login_refused ? 0 : 1));
    }

    // A wait with a known maximum is announced with the seconds it really waits, and it ends
    // before the step goes on or fails.
    void each_wait_announces_its_maximum_data() {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<int>("wait_limit");  // limit_waits; 0: as configured
        QTest::addColumn<QStringList>("expected");
        const QString refreshing = QStringLiteral("status: Refreshing Windows Wi-Fi networks...");
        QTest::newRow("device scan") << "device scan" << 0 << QStringList{"wait: 30", refreshing, "wait ended"};
        QTest::newRow("device scan, limited, nothing found")
            << "device scan without a device" << 5 << QStringList{"wait: 5", refreshing, refreshing, "wait ended"};
        QTest::newRow("cable that never answers") << "cable" << 0
                                                  << QStringList{"status: Checking RKV3MA Ethernet connection...", "wait: 180",
                                                                 "wait ended", "failed: RKV3MA Ethernet connection was not detected."};
        QTest::newRow("device join") << "device join" << 0
                                     << QStringList{"status: Connecting Windows to RKV3MA-5F2A...", "wait: 25", "wait ended",
                                                    "status: Checking RKV3MA access..."};
    }
    void each_wait_announces_its_maximum() {
        QFETCH(QString, worker);
        QFETCH(int, wait_limit);
        QFETCH(QStringList, expected);
        if (wait_limit > 0) limit_waits(wait_limit);
        fakes->set(networks, testing::netsh_text::networks({worker == "device scan" ? "RKV3MA-5F2A" : "Office"}));
        fakes->set(interfaces, testing::netsh_text::interfaces("RKV3MA-5F2A"));
        luci->set_default(Page::probe, {503, "x"});
        std::unique_ptr<Worker> running;
        if (worker.startsWith(QLatin1String("device scan"))) running = std::make_unique<DeviceScanWorker>();
        if (worker == "cable") running = std::make_unique<EthernetConnectWorker>();
        if (worker == "device join") running = std::make_unique<DeviceConnectWorker>(QStringLiteral("RKV3MA-5F2A"));
        WorkerLog log;
        log.watch(*running);
        log.watch_waits(*running);
        QVERIFY(testing::run_to_end(*running));
        QCOMPARE(log.events(), expected);
    }

    void a_stop_request_ends_the_wait_silently() {
        // Real time is needed: on the virtual clock the 180 s would run out at once and leave no
        // wait to interrupt.
        install_clock(std::make_shared<RealClock>());
        luci->set_default(Page::probe, {503, "x"});
        EthernetConnectWorker worker;
        WorkerLog log;
        log.watch(worker);
        connect(
            &worker, &EthernetConnectWorker::completed, &worker, [&] { log.add("completed"); }, Qt::DirectConnection);
        worker.start();
        QTRY_VERIFY(!luci->requests().empty());  // in its first pause or probe
        QElapsedTimer timer;
        timer.start();
        worker.request_stop();
        // The 2 s only keep a stuck thread from blocking the run; the limit being tested is the
        // 500 ms below.
        QVERIFY(worker.wait(QDeadlineTimer(2000)));
        QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed())));
        // A stopped worker reports neither completion nor failure.
        QCOMPARE(log.events(), QStringList{"status: Checking RKV3MA Ethernet connection..."});
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestShortWorkers)
#include "test_short_workers.moc"
