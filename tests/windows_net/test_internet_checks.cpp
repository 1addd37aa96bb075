#include "clock.h"
#include "details.h"
#include "failures.h"
#include "http/http_session.h"
#include "platform/pc_links.h"
#include "settings.h"
#include "settings_install.h"
#include "windows_net/internet_checks.h"
#include "windows_net/web_browser.h"

#include "fake_commands.h"
#include "fake_device.h"
#include "fake_pc_links.h"
#include "test_main.h"
#ifdef WIFI_CONFIG_TEST_TLS
#include "tls_certificate.h"
#endif

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

using namespace wifi_config;
using testing::FakeCommands;
using testing::FakeDevice;
using testing::RecordedRequest;

namespace {

// Both echo lines carry "TTL=", the mark that makes the verdict a pass whatever the language
// around it.
const QByteArray echo_replies = "\r\nPinging 8.8.8.8 with 32 bytes of data:\r\nReply from 8.8.8.8: bytes=32 time=14ms TTL=117\r\n"
                                "Reply from 8.8.8.8: bytes=32 time=15ms TTL=117\r\n\r\nPing statistics for 8.8.8.8:\r\n";
// Also says "Reply from", but a router is answering and there is no "TTL=". A check that looked
// for the word "Reply" would wrongly pass this text.
const QByteArray unreachable =
    "\r\nPinging 8.8.8.8 with 32 bytes of data:\r\nReply from 192.168.1.1: Destination host unreachable.\r\n"
    "Reply from 192.168.1.1: Destination host unreachable.\r\n";

}  // namespace

class TestInternetChecks : public QObject {
    Q_OBJECT

public:
    // libcurl's process-wide set-up, before the application and any thread exist.
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<FakeCommands> fakes;
    std::unique_ptr<FakeDevice> website;
    std::shared_ptr<VirtualClock> clock;
    std::atomic<int> website_status = 200;  // read by the server thread
    // The sign-in page probe's answer on the website's "/connecttest.txt".
    struct ProbeAnswer {
        int status = 200;
        std::string body = "Microsoft Connect Test";
        std::string location;
    };
    std::mutex probe_mutex;
    ProbeAnswer probe_answer;

    void use_website(const QString& url) {
        Settings s;
        s.PING_TEST_IP = QStringLiteral("127.0.0.1");  // even a stray real ping stays on this machine
        s.INTERNET_TEST_URL = url;
        s.PORTAL_PROBE_URL = website->base_url() + QStringLiteral("/connecttest.txt");
        install_settings(s);
    }
    void answer_probe(ProbeAnswer answer) {
        const std::lock_guard lock(probe_mutex);
        probe_answer = std::move(answer);
    }
    void probe_at(const QString& url) {
        Settings s = settings();
        s.PORTAL_PROBE_URL = url;
        install_settings(s);
    }

private slots:
    void init() {
        fakes = std::make_unique<FakeCommands>();
        website = std::make_unique<FakeDevice>();
        website_status = 200;
        answer_probe({});
        website->set_handler([this](const RecordedRequest& r, httplib::Response& response) {
            if (r.path == "/hop1") return response.set_redirect("/hop2", 301);
            if (r.path == "/hop2") return response.set_redirect("/", 302);
            if (r.path == "/connecttest.txt") {
                const std::lock_guard lock(probe_mutex);
                response.status = probe_answer.status;
                if (!probe_answer.location.empty()) response.set_header("Location", probe_answer.location);
                return response.set_content(probe_answer.body, "text/plain");
            }
            response.status = website_status;
            response.set_header("Set-Cookie", "visited=1");
        });
        use_website(website->base_url() + QStringLiteral("/"));
        clock = std::make_shared<VirtualClock>();
        install_clock(clock);
    }
    void cleanup() {
        install_clock(std::make_shared<RealClock>());
        install_settings(Settings{});
        website.reset();
        fakes.reset();
    }

    void ping_verdict_data() {
        QTest::addColumn<QString>("std_out");
        QTest::addColumn<QString>("std_err");
        QTest::addColumn<bool>("passed");
        QTest::newRow("English echo replies") << QString::fromUtf8(echo_replies) << QString() << true;
        QTest::newRow("gateway says unreachable") << QString::fromUtf8(unreachable) << QString() << false;
        QTest::newRow("request timed out") << QStringLiteral("Request timed out.\nRequest timed out.") << QString() << false;
        QTest::newRow("German") << QStringLiteral("Antwort von 8.8.8.8: Bytes=32 Zeit=14ms TTL=117") << QString() << true;
        QTest::newRow("Simplified Chinese") << QStringLiteral(u"来自 8.8.8.8 的回复: 字节=32 时间=15ms TTL=117") << QString() << true;
        QTest::newRow("Traditional Chinese") << QStringLiteral(u"回覆自 8.8.8.8: 位元組=32 時間=15ms TTL=117") << QString() << true;
        // The reply word is there, as in the passing Chinese row, but no TTL follows it, so it
        // counts as a failure.
        QTest::newRow("Chinese unreachable") << QStringLiteral(u"来自 192.168.1.1 的回复: 无法访问目标主机。") << QString() << false;
        // The marker is matched in either case: "ttl=64" passes like "TTL=64".
        QTest::newRow("small letters") << QStringLiteral("reply from 8.8.8.8: ttl=64") << QString() << true;
        QTest::newRow("marker in the error output") << QString() << QStringLiteral("TTL=1") << true;
        // Glued together the two outputs would read "TTL=1" and pass. The verdict must come from a
        // marker that stands whole in one of them.
        QTest::newRow("not across the join") << QStringLiteral("TT") << QStringLiteral("L=1") << false;
    }
    void ping_verdict() {
        QFETCH(QString, std_out);
        QFETCH(QString, std_err);
        QFETCH(bool, passed);
        QCOMPARE(ping_output_shows_reply(std_out, std_err), passed);
    }

    void ping_runs_four_echoes_and_ignores_the_exit_status_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<bool>("passed");
        QTest::newRow("exit 0 with replies") << echo_replies << 0 << true;
        // Exit status 0 does not prove a reply: ping can report success when a router answered
        // that the host is unreachable.
        QTest::newRow("exit 0, destination unreachable") << unreachable << 0 << false;
        // The opposite case: one reply with a TTL is enough, although the exit status says
        // failure.
        QTest::newRow("exit 1 with TTL") << QByteArray("Reply from 8.8.8.8: bytes=32 time=9ms TTL=117\r\n") << 1 << true;
        QTest::newRow("exit 1, no reply") << QByteArray("Request timed out.\r\n") << 1 << false;
    }
    void ping_runs_four_echoes_and_ignores_the_exit_status() {
        QFETCH(QByteArray, output);
        QFETCH(int, exit_code);
        QFETCH(bool, passed);
        fakes->set(QStringLiteral("ping"), output, exit_code);
        QCOMPARE(ping_internet_once(), passed);
        QCOMPARE(fakes->calls(), (QList<QStringList>{{"ping", "-n", "4", "-w", "3000", "127.0.0.1"}}));
    }

    void website_test_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("detail");
        QTest::newRow("200") << "/" << 200 << true << "HTTP 200";
        // The limit lies between this row and the next: 399 still passes, 400 fails.
        QTest::newRow("399") << "/" << 399 << true << "HTTP 399";
        QTest::newRow("400") << "/" << 400 << false << "HTTP 400";
        QTest::newRow("503") << "/" << 503 << false << "HTTP 503";
        // The detail names the status at the end of the chain, not the 301 or 302 on the way.
        QTest::newRow("redirect chain to 200") << "/hop1" << 200 << true << "HTTP 200";
    }
    void website_test() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, passed);
        QFETCH(QString, detail);
        website_status = status;
        use_website(website->base_url() + path);
        QCOMPARE(web_internet_once(), std::make_pair(passed, detail));
        // The second call is there for the cookie check below: the first answer set a cookie, and
        // a session kept between calls would send it back now.
        QCOMPARE(web_internet_once(), std::make_pair(passed, detail));
        const auto requests = website->requests();
        QCOMPARE(requests.front().header("User-Agent"), std::string("RKV3MA-WiFi-Config/2.6.10"));
        QCOMPARE(requests.back().header("Cookie"), std::string());  // nothing carried between calls
    }

    void website_test_failures_become_the_detail() {
        // With nothing listening on the port the connection is refused. This must come back as a
        // failed result with a readable detail, not as an exception.
        use_website(QStringLiteral("http://127.0.0.1:%1/").arg(testing::closed_port()));
        const auto [passed, detail] = web_internet_once();
        QVERIFY(!passed);
        QVERIFY2(detail.startsWith(QLatin1String("Could not connect to")), qPrintable(detail));
    }

#ifdef WIFI_CONFIG_TEST_TLS
    // Not in the Windows build: Schannel under Wine accepts a self-signed certificate.
    void website_test_verifies_the_certificate() {
        QTemporaryDir dir;
        const QString certificate = dir.filePath(QStringLiteral("cert.pem"));
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        testing::write_self_signed_certificate(certificate, key);
        httplib::SSLServer server(certificate.toLocal8Bit().constData(), key.toLocal8Bit().constData());
        QVERIFY(server.is_valid());
        server.Get("/", [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
        // Binding before the thread starts gives the port number for the URL. The loop below then
        // waits until the server runs, since a stop() that came too early would have nothing to
        // stop and the join could hang.
        const int port = server.bind_to_any_port("127.0.0.1");
        std::thread serving([&] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        use_website(QStringLiteral("https://127.0.0.1:%1/").arg(port));
        const auto [passed, detail] = web_internet_once();
        // Stop and join come before the checks on purpose: a failing QVERIFY returns from the
        // function, and destroying a thread that is still joinable ends the whole process.
        server.stop();
        serving.join();
        QVERIFY(!passed);
        QVERIFY2(
            detail.startsWith(QLatin1String("The certificate of https://127.0.0.1:")) && detail.contains(QLatin1String("certificate")),
            qPrintable(detail));
    }
#endif

    void both_tests_always_run() {
        fakes->set(QStringLiteral("ping"), echo_replies);
        website_status = 500;
        // Ping passes and the website fails here, so the two verdicts can be told apart in the
        // record.
        const InternetCheck check = check_internet_both();
        QVERIFY(check.ping_ok);
        QVERIFY(!check.web_ok);
        QCOMPARE(check.web_detail, QStringLiteral("HTTP 500"));
        // One passing test is enough for the overall verdict.
        QVERIFY(check.internet_ok);
        // The request shows that a good ping does not make the website test be skipped.
        QCOMPARE(website->requests().size(), std::size_t(1));
    }

    // A second way of the PC to the Internet must not answer for the device: given the PC's
    // address on its link to the device, all three checks leave from it, and why each failed is
    // noted.
    void checks_leave_from_the_address_on_the_device_link() {
        fakes->set(QStringLiteral("ping"), "PING: transmit failed. General failure. \r\n", 1);
        website_status = 503;
        QStringList notes;
        const ScopedDetailSink sink([&notes](const QString& entry) { notes.append(entry); });
        const InternetCheck check = wait_for_internet(6, QStringLiteral("127.0.0.5"));
        QVERIFY(!check.internet_ok);
        QCOMPARE(check.probe, SignInProbe::passed);
        QCOMPARE(fakes->calls().front(), (QStringList{"ping", "-n", "4", "-w", "3000", "-S", "127.0.0.5", "127.0.0.1"}));
        for (const RecordedRequest& request : website->requests()) QCOMPARE(request.source, std::string("127.0.0.5"));
        QCOMPARE(website->requests().size(), std::size_t(4));  // the website and the probe, two rounds
        QCOMPARE(notes.size(), 5);                             // as noted on this thread: the way once, then each round's two reasons
        QCOMPARE(notes.front(), QStringLiteral("The Internet checks are sent from 127.0.0.5 on \"\", the PC's link to the RKV3MA."));
        QCOMPARE(notes.at(1), QStringLiteral("Ping 127.0.0.1 failed: exit status 1, \"PING: transmit failed. General failure.\""));
        QCOMPARE(notes.at(2), "Website " + website->base_url() + "/ failed: HTTP 503");

        // Unbound, as where no such address is known.
        website->clear_requests();
        QVERIFY(!web_internet_once().first);
        QCOMPARE(website->requests().front().source, std::string("127.0.0.1"));
    }

    // The way is looked up before each round: a lease that comes during the wait is used from
    // the next round on. While there is no address, a round goes unbound; beside another adapter
    // with a way of its own to the Internet its pass proves nothing about the device and does not
    // count, while on a PC without one it counts as it always has.
    void each_round_looks_up_its_way() {
        fakes->set(QStringLiteral("ping"), echo_replies);
        int lookups = 0;
        const auto lease_in_round_3 = [&lookups] {
            CheckRoute route{std::nullopt, {QStringLiteral("Cellular")}};
            if (++lookups >= 3) route.on_link = LinkAddress{QStringLiteral("127.0.0.5"), QStringLiteral("Wi-Fi")};
            return route;
        };
        QStringList notes;
        const ScopedDetailSink sink([&notes](const QString& entry) { notes.append(entry); });
        const InternetCheck reached = wait_for_internet(90, lease_in_round_3);
        QVERIFY(reached.internet_ok);
        QVERIFY(reached.unproven_beside.isEmpty());
        QCOMPARE(lookups, 3);
        const QList<QStringList> pings = fakes->calls();
        QCOMPARE(pings.size(), 3);
        QVERIFY(!pings.at(0).contains(QStringLiteral("-S")));
        QVERIFY(!pings.at(1).contains(QStringLiteral("-S")));
        QVERIFY(pings.at(2).contains(QStringLiteral("127.0.0.5")));
        QCOMPARE(notes.count(), 4);  // the unbound way, the pass not counted in each unbound round, the bound way
        QVERIFY(notes.at(0).contains(QStringLiteral("a pass does not count while \"Cellular\" has a way of its own")));
        QVERIFY(notes.at(1).startsWith(QStringLiteral("The Internet checks passed, but not through the RKV3MA")));

        // The whole wait without an address beside that adapter: no success, and the record says why.
        const InternetCheck unproven = wait_for_internet(6, [] { return CheckRoute{std::nullopt, {QStringLiteral("Cellular")}}; });
        QVERIFY(!unproven.internet_ok);
        QVERIFY(!unproven.ping_ok);
        QCOMPARE(unproven.unproven_beside, QStringList{QStringLiteral("Cellular")});

        // No other adapter: the unbound pass counts.
        const InternetCheck alone = wait_for_internet(6, [] { return CheckRoute{}; });
        QVERIFY(alone.internet_ok);
        QVERIFY(alone.unproven_beside.isEmpty());
    }

    // Only an address whose network (by its own prefix) holds the device's address leads to the
    // device without a router; a prefix of 0 holds every address.
    void an_address_counts_only_on_the_devices_network_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("prefix");
        QTest::addColumn<bool>("counts");  // toward the device at 192.168.1.1
        QTest::newRow("/24 holding it") << "192.168.1.23" << 24 << true;
        QTest::newRow("/24 beside it") << "192.168.2.23" << 24 << false;
        QTest::newRow("a phone's /28") << "172.20.10.2" << 28 << false;
        QTest::newRow("/16 holding it") << "192.168.77.5" << 16 << true;
        QTest::newRow("/30 holding it") << "192.168.1.2" << 30 << true;
        QTest::newRow("/30 beside it") << "192.168.1.5" << 30 << false;
        QTest::newRow("/32: only itself") << "192.168.1.23" << 32 << false;
        QTest::newRow("prefix 0 holds every address") << "10.9.8.7" << 0 << true;
        QTest::newRow("a prefix that is none") << "192.168.1.23" << 33 << false;
        QTest::newRow("no address") << "192.168.1" << 24 << false;
    }
    void an_address_counts_only_on_the_devices_network() {
        QFETCH(QString, address);
        QFETCH(int, prefix);
        QFETCH(bool, counts);
        // The second address counts where the first does not.
        const PcAdapter adapter{QStringLiteral("Wi-Fi"), {}, {{address, prefix}, {QStringLiteral("10.0.0.5"), 8}}, true};
        QCOMPARE(address_on_network_of(adapter, QStringLiteral("192.168.1.1")),
                 counts ? std::optional<QString>(address) : std::nullopt);
        QCOMPARE(address_on_network_of(adapter, QStringLiteral("10.200.0.1")),
                 std::optional<QString>(counts && prefix == 0 ? address : QStringLiteral("10.0.0.5")));

        const testing::ScopedFakePcLinks links;
        links->set_adapter(QStringLiteral("Wi-Fi"), address, prefix, true);
        const DeviceLink wifi = DeviceLink::over_wifi({QStringLiteral("Wi-Fi"), {}});
        QCOMPARE(wifi.source_address(), counts ? address : QString());
        links->set_route(QStringLiteral("Wi-Fi"));
        const auto on_link = address_on_device_link(DeviceLink::over_ethernet());
        QCOMPARE(on_link.has_value(), counts);
    }

    // Which way each round goes: the link's own adapter, never a route that leaves through another
    // network, and every other adapter with a default route named as a second path.
    void the_rounds_way_and_its_second_paths() {
        const testing::ScopedFakePcLinks links;
        links->set_adapter(QStringLiteral("Ethernet"), QStringLiteral("192.168.1.20"), 24, true);
        links->set_adapter(QStringLiteral("Cellular"), QStringLiteral("172.20.10.2"), 28, true);
        links->set_adapter(QStringLiteral("Wi-Fi"), QString(), 24, false);  // between two leases

        // Over a cable, with Windows' route toward the device through the phone.
        links->set_route(QStringLiteral("Cellular"));
        CheckRoute route = check_route(DeviceLink::over_ethernet());
        QVERIFY(!route.on_link);
        QCOMPARE(route.second_paths, QStringList{QStringLiteral("Cellular")});
        links->set_route(QStringLiteral("Ethernet"));
        route = check_route(DeviceLink::over_ethernet());
        QCOMPARE(route.on_link->address, QStringLiteral("192.168.1.20"));
        QCOMPARE(route.second_paths, QStringList{QStringLiteral("Cellular")});

        // Over Wi-Fi without its address: the cable and the phone are both other ways.
        route = check_route(DeviceLink::over_wifi({QStringLiteral("Wi-Fi"), {}}));
        QVERIFY(!route.on_link);
        QCOMPARE(route.second_paths, (QStringList{QStringLiteral("Ethernet"), QStringLiteral("Cellular")}));
        links->set_adapter(QStringLiteral("Wi-Fi"), QStringLiteral("192.168.1.30"), 24, true);
        route = check_route(DeviceLink::over_wifi({QStringLiteral("Wi-Fi"), {}}));
        QCOMPARE(route.on_link->adapter, QStringLiteral("Wi-Fi"));
        QCOMPARE(route.second_paths, (QStringList{QStringLiteral("Ethernet"), QStringLiteral("Cellular")}));

        // A full-tunnel VPN has no default gateway, only Windows' route toward the Internet.
        links->set_adapter(QStringLiteral("Cellular"), QString(), 28, false);
        links->set_adapter(QStringLiteral("Office VPN"), QStringLiteral("10.8.0.6"), 24, false);
        links->set_route(QStringLiteral("Office VPN"), settings().PING_TEST_IP);
        route = check_route(DeviceLink::over_wifi({QStringLiteral("Wi-Fi"), {}}));
        QCOMPARE(route.second_paths, (QStringList{QStringLiteral("Ethernet"), QStringLiteral("Office VPN")}));
        links->set_route(QStringLiteral("Wi-Fi"), settings().PING_TEST_IP);  // the device's way itself
        QCOMPARE(check_route(DeviceLink::over_wifi({QStringLiteral("Wi-Fi"), {}})).second_paths,
                 QStringList{QStringLiteral("Ethernet")});

        // Over a cable, two adapters that reach the device's address are named together.
        const QString advice = other_route_advice(DeviceLink::over_ethernet());
        QVERIFY2(advice.contains(QStringLiteral("through more than one adapter (\"Ethernet\", \"Wi-Fi\")")), qPrintable(advice));
        links->set_adapter(QStringLiteral("Wi-Fi"), QString(), 24, false);
        QCOMPARE(other_route_advice(DeviceLink::over_ethernet()), QString());
    }

    // What answers the plain-HTTP probe decides whether a sign-in page holds the Internet, and
    // where the browser finds it. Only a web address is handed on to the browser.
    void sign_in_page_probe_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("address");  // "probe": the probe's own address
        const int passed = int(SignInProbe::passed);
        const int sign_in = int(SignInProbe::sign_in_page);
        QTest::newRow("the known answer") << 200 << "Microsoft Connect Test"
                                          << "" << passed << "";
        QTest::newRow("with a line end") << 200 << "Microsoft Connect Test\r\n"
                                         << "" << passed << "";
        QTest::newRow("a redirect") << 302 << ""
                                    << "http://portal.example/login?from=probe" << sign_in << "http://portal.example/login?from=probe";
        QTest::newRow("a relative redirect") << 307 << ""
                                             << "/login" << sign_in << "website/login";
        QTest::newRow("a redirect to a file") << 302 << ""
                                              << "file:///C:/Windows/notepad.exe" << sign_in << "probe";
        QTest::newRow("a redirect to a settings page") << 302 << ""
                                                       << "ms-settings:network" << sign_in << "probe";
        QTest::newRow("another body") << 200 << "<html><form>Room number</form></html>"
                                      << "" << sign_in << "probe";
        QTest::newRow("another status") << 511 << "Network Authentication Required"
                                        << "" << sign_in << "probe";
        QTest::newRow("no content") << 204 << ""
                                    << "" << sign_in << "probe";
        QTest::newRow("a meta refresh")
            << 200
            << "<html><head><META HTTP-EQUIV=\"Refresh\" CONTENT=\"0; URL=https://wifi.example/splash?a=1&amp;b=2\"></head></html>"
            << "" << sign_in << "https://wifi.example/splash?a=1&b=2";
        QTest::newRow("a script") << 200 << "<script>window.location.href = 'https://hotspot.example/auth';</script>"
                                  << "" << sign_in << "https://hotspot.example/auth";
        QTest::newRow("a script's replace") << 200 << "<script>location.replace(\"/welcome\")</script>"
                                            << "" << sign_in << "website/welcome";
    }
    void sign_in_page_probe() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, location);
        QFETCH(int, verdict);
        QFETCH(QString, address);
        answer_probe({status, body.toStdString(), location.toStdString()});
        const ProbeResult result = probe_sign_in_page();
        QCOMPARE(int(result.verdict), verdict);
        if (address == u"probe") address = settings().PORTAL_PROBE_URL;
        address.replace(QLatin1String("website"), website->base_url());
        QCOMPARE(result.sign_in_address, address);
        const auto probes = website->requests();
        QCOMPARE(probes.size(), std::size_t(1));  // no redirect followed
        QCOMPARE(probes.front().path, std::string("/connecttest.txt"));
    }

    // A sign-in page ends the wait in its first round, and no ping that passes makes it a
    // success; a probe that gets no answer at all leaves the verdict to ping and the website.
    void the_probe_decides_with_the_checks() {
        fakes->set(QStringLiteral("ping"), echo_replies);
        answer_probe({302, "", "http://portal.example/login"});
        const InternetCheck held = wait_for_internet(90);
        QVERIFY(held.ping_ok);
        QVERIFY(!held.internet_ok);
        QCOMPARE(held.probe, SignInProbe::sign_in_page);
        QCOMPARE(held.sign_in_address, QStringLiteral("http://portal.example/login"));
        QCOMPARE(fakes->call_count(QStringLiteral("ping")), 1);

        probe_at(QStringLiteral("http://127.0.0.1:1/connecttest.txt"));  // nobody listens there
        QStringList notes;
        const ScopedDetailSink sink([&notes](const QString& entry) { notes.append(entry); });
        const InternetCheck unknown = wait_for_internet(90);
        QVERIFY(unknown.internet_ok);
        QCOMPARE(unknown.probe, SignInProbe::no_answer);
        QVERIFY(notes.last().startsWith(QStringLiteral("Sign-in page probe http://127.0.0.1:1/connecttest.txt got no answer: ")));

        // While someone signs in, the probe alone is repeated until it passes.
        answer_probe({302, "", "http://portal.example/login"});
        use_website(website->base_url() + QStringLiteral("/"));
        int rounds = 0;
        const auto route = [&] {
            if (++rounds == 3) answer_probe({});
            return CheckRoute{};
        };
        const auto start = clock->monotonic_now();
        QVERIFY(wait_for_sign_in(90, route));
        QCOMPARE(clock->monotonic_now() - start, std::chrono::nanoseconds(std::chrono::seconds(6)));
        answer_probe({302, "", "http://portal.example/login"});
        QVERIFY(!wait_for_sign_in(9, [] { return CheckRoute{}; }));
    }

    // Each round of a wait tells how it went in one plain sentence, numbered, and only the
    // status of the website's answer (its failure's words are for the Details).
    void each_round_is_noted_data() {
        QTest::addColumn<QByteArray>("ping");
        QTest::addColumn<int>("website");  // its status; 0: nobody listens
        QTest::addColumn<int>("probe");    // 302: a sign-in page
        QTest::addColumn<bool>("beside");  // unbound, beside the PC's other way to the Internet
        QTest::addColumn<QStringList>("notes");
        const QByteArray timed_out = "Request timed out.\r\n";
        QTest::newRow("both fail, round after round")
            << timed_out << 503 << 200 << false
            << QStringList{"Round 1: ping failed, website failed (HTTP 503)", "Round 2: ping failed, website failed (HTTP 503)"};
        QTest::newRow("ping passes")
            << echo_replies << 503 << 200 << false << QStringList{"Round 1: ping passed, website failed (HTTP 503)"};
        QTest::newRow("the website passes")
            << timed_out << 200 << 200 << false << QStringList{"Round 1: ping failed, website passed (HTTP 200)"};
        QTest::newRow("the website does not answer")
            << timed_out << 0 << 200 << false
            << QStringList{"Round 1: ping failed, website failed (no answer)", "Round 2: ping failed, website failed (no answer)"};
        QTest::newRow("a sign-in page") << timed_out << 200 << 302 << false
                                        << QStringList{"Round 1: ping failed, website passed (HTTP 200); a sign-in page holds the "
                                                       "Internet"};
        QTest::newRow("not through the device")
            << echo_replies << 200 << 200 << true
            << QStringList{"Round 1: not counted, the PC has no address on its link to the RKV3MA",
                           "Round 2: not counted, the PC has no address on its link to the RKV3MA"};
    }
    void each_round_is_noted() {
        QFETCH(QByteArray, ping);
        QFETCH(int, website);
        QFETCH(int, probe);
        QFETCH(bool, beside);
        QFETCH(QStringList, notes);
        fakes->set(QStringLiteral("ping"), ping, 1);
        website_status = website;
        if (website == 0) use_website(QStringLiteral("http://127.0.0.1:%1/").arg(testing::closed_port()));
        answer_probe({probe, "Microsoft Connect Test", probe == 302 ? "http://portal.example/login" : ""});
        QStringList noted;
        const auto route = [beside] { return beside ? CheckRoute{std::nullopt, {QStringLiteral("Cellular")}} : CheckRoute{}; };
        wait_for_internet(6, route, [&noted](const QString& line) { noted.append(line); });  // rounds at 0 and 3 s
        QCOMPARE(noted, notes);
    }

    void each_round_of_the_sign_in_wait_is_noted_data() {
        QTest::addColumn<int>("probe");  // 0: nobody listens
        QTest::addColumn<bool>("beside");
        QTest::addColumn<QString>("note");
        QTest::newRow("still held") << 302 << false << "Round 1: the sign-in page still holds the Internet";
        QTest::newRow("signed in") << 200 << false << "Round 1: signed in";
        QTest::newRow("no answer") << 0 << false << "Round 1: the sign-in check got no answer";
        QTest::newRow("not through the device") << 200 << true << "Round 1: not sent, the PC has no address on its link to the RKV3MA";
    }
    void each_round_of_the_sign_in_wait_is_noted() {
        QFETCH(int, probe);
        QFETCH(bool, beside);
        QFETCH(QString, note);
        answer_probe({probe, "Microsoft Connect Test", probe == 302 ? "http://portal.example/login" : ""});
        if (probe == 0) probe_at(QStringLiteral("http://127.0.0.1:%1/connecttest.txt").arg(testing::closed_port()));
        QStringList noted;
        const auto route = [beside] { return beside ? CheckRoute{std::nullopt, {QStringLiteral("Cellular")}} : CheckRoute{}; };
        wait_for_sign_in(3, route, [&noted](const QString& line) { noted.append(line); });  // one round
        QCOMPARE(noted, QStringList{note});
    }

    // An address that a network sent goes to the browser only as a web address: nothing else
    // may open a file or start a program.
    void only_web_addresses_reach_the_browser_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://portal.example/login?a=1&b=2" << true;
        QTest::newRow("https") << "HTTPS://portal.example/" << true;
        QTest::newRow("a file") << "file:///C:/Windows/System32/calc.exe" << false;
        QTest::newRow("a settings page") << "ms-settings:network-status" << false;
        QTest::newRow("a script") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "http:///login" << false;
    }
    void only_web_addresses_reach_the_browser() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> received;
        install_browser([&received](const QUrl& url) {
            received.append(url);
            return true;
        });
        const bool result = open_in_browser(QUrl(address));
        install_browser(nullptr);
        QCOMPARE(result, opened);
        QCOMPARE(received, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
    }

    // A proxy named in the environment gets nothing: the checks are about the device's way to
    // the Internet, and a proxy would fetch them through whatever way its PC has.
    void no_check_goes_through_a_proxy() {
        FakeDevice proxy;
        proxy.set_handler(
            [](const RecordedRequest&, httplib::Response& response) { response.set_content("via proxy", "text/plain"); });
        const QByteArray address = proxy.base_url().toUtf8();
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "ALL_PROXY"}) qputenv(name, address);
        const auto restore = qScopeGuard([] {
            for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "ALL_PROXY"}) qunsetenv(name);
        });
        website_status = 503;
        QCOMPARE(web_internet_once(QStringLiteral("127.0.0.5")), std::make_pair(false, QStringLiteral("HTTP 503")));
        QCOMPARE(probe_sign_in_page(QStringLiteral("127.0.0.5")).verdict, SignInProbe::passed);
        QVERIFY(proxy.requests().empty());
        QCOMPARE(website->requests().size(), std::size_t(2));
    }

#ifdef _WIN32
    // Windows' own IP Helper, in the test prefix where loopback is the only link: Wine names it
    // "lo", and scripts/windows-test gives it the route that every Windows has for 127.0.0.0/8.
    void the_systems_links_know_loopback() {
        const auto fake = install_pc_links(nullptr);  // the system's
        const auto toward = pc_links()->adapter_toward(QStringLiteral("127.0.0.1"));
        const QList<PcAdapter> adapters = pc_links()->adapters();
        const auto nowhere = pc_links()->adapter_toward(QStringLiteral("not an address"));
        install_pc_links(fake);
        QCOMPARE(toward, std::optional<QString>(QStringLiteral("lo")));
        QVERIFY(!nowhere.has_value());
        const auto loopback = std::find_if(adapters.begin(), adapters.end(), [](const PcAdapter& a) { return a.name == "lo"; });
        QVERIFY(loopback != adapters.end());
        QCOMPARE(loopback->guid.toLower(), QStringLiteral("00000001-0000-0000-0000-4e6574446576"));
        QCOMPARE(loopback->addresses.size(), 1);
        QCOMPARE(loopback->addresses.front().address, QStringLiteral("127.0.0.1"));
        QCOMPARE(loopback->addresses.front().prefix, 8);
        QCOMPARE(address_on_network_of(*loopback, QStringLiteral("127.0.0.200")), std::optional<QString>(QStringLiteral("127.0.0.1")));
    }
#endif

    void wait_for_internet_rounds() {
        fakes->set(QStringLiteral("ping"), "Request timed out.\r\n", 1);
        website_status = 503;

        // No time: no test runs.
        InternetCheck none = wait_for_internet(0);
        // Even with no time left the caller gets a record, with every verdict false and an empty
        // detail.
        QVERIFY(!none.internet_ok && !none.ping_ok && !none.web_ok && none.web_detail.isEmpty());
        QCOMPARE(fakes->call_count(QStringLiteral("ping")), 0);

        // Rounds 3 seconds apart until the third round's ping gets through.
        fakes->set_call(QStringLiteral("ping"), 3, echo_replies);
        // The fake's call numbers start at 1 and the wait above made no call, so number 3 is the
        // third round of the wait below.
        const auto start = clock->monotonic_now();
        const InternetCheck reached = wait_for_internet(90);
        QVERIFY(reached.internet_ok && reached.ping_ok && !reached.web_ok);
        QCOMPARE(reached.web_detail, QStringLiteral("HTTP 503"));
        // Rounds ran at 0, 3 and 6 s, and the wait ended with the third instead of using up its 90
        // s. The exact match works because only waiting moves the virtual clock.
        QCOMPARE(clock->monotonic_now() - start, std::chrono::nanoseconds(std::chrono::seconds(6)));

        // Running out of time is a result: the last round's record after rounds at 0, 3 and 6 s.
        const InternetCheck last = wait_for_internet(9);
        QVERIFY(!last.internet_ok);
        QCOMPARE(last.web_detail, QStringLiteral("HTTP 503"));
        // Three calls from the wait before and three from this one. Calls 4 to 6 get the general
        // "timed out" answer again, as the good reply was set for call 3 alone.
        QCOMPARE(fakes->call_count(QStringLiteral("ping")), 6);
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestInternetChecks)
#include "test_internet_checks.moc"
