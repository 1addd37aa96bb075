#include "clock.h"
#include "details.h"
#include "failures.h"
#include "http/http_session.h"
#include "platform/pc_links.h"
#include "settings.h"
#include "settings_install.h"
#include "windows_net/internet_checks.h"

#include "fake_commands.h"
#include "fake_device.h"
#include "test_main.h"
#ifdef WIFI_CONFIG_TEST_TLS
#include "tls_certificate.h"
#endif

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

using namespace wifi_config;
using testing::FakeCommands;
using testing::FakeDevice;
using testing::RecordedRequest;

namespace {

const QByteArray echo_replies = "\r\nPinging 8.8.8.8 with 32 bytes of data:\r\nReply from 8.8.8.8: bytes=32 time=14ms TTL=117\r\n"
                                "Reply from 8.8.8.8: bytes=32 time=15ms TTL=117\r\n\r\nPing statistics for 8.8.8.8:\r\n";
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

    void use_website(const QString& url) {
        Settings s;
        s.PING_TEST_IP = QStringLiteral("127.0.0.1");  // even a stray real ping stays on this machine
        s.INTERNET_TEST_URL = url;
        install_settings(s);
    }

private slots:
    void init() {
        fakes = std::make_unique<FakeCommands>();
        website = std::make_unique<FakeDevice>();
        website_status = 200;
        website->set_handler([this](const RecordedRequest& r, httplib::Response& response) {
            if (r.path == "/hop1") return response.set_redirect("/hop2", 301);
            if (r.path == "/hop2") return response.set_redirect("/", 302);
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
        QTest::newRow("Chinese unreachable") << QStringLiteral(u"来自 192.168.1.1 的回复: 无法访问目标主机。") << QString() << false;
        QTest::newRow("small letters") << QStringLiteral("reply from 8.8.8.8: ttl=64") << QString() << true;
        QTest::newRow("marker in the error output") << QString() << QStringLiteral("TTL=1") << true;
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
        QTest::newRow("exit 0, destination unreachable") << unreachable << 0 << false;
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
        QTest::newRow("399") << "/" << 399 << true << "HTTP 399";
        QTest::newRow("400") << "/" << 400 << false << "HTTP 400";
        QTest::newRow("503") << "/" << 503 << false << "HTTP 503";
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
        QCOMPARE(web_internet_once(), std::make_pair(passed, detail));
        const auto requests = website->requests();
        QCOMPARE(requests.front().header("User-Agent"), std::string("RKV3MA-WiFi-Config/2.6.10"));
        QCOMPARE(requests.back().header("Cookie"), std::string());  // nothing carried between calls
    }

    void website_test_failures_become_the_detail() {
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
        const int port = server.bind_to_any_port("127.0.0.1");
        std::thread serving([&] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        use_website(QStringLiteral("https://127.0.0.1:%1/").arg(port));
        const auto [passed, detail] = web_internet_once();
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
        const InternetCheck check = check_internet_both();
        QVERIFY(check.ping_ok);
        QVERIFY(!check.web_ok);
        QCOMPARE(check.web_detail, QStringLiteral("HTTP 500"));
        QVERIFY(check.internet_ok);
        QCOMPARE(website->requests().size(), std::size_t(1));
    }

    // A second way of the PC to the Internet must not answer for the device: given the PC's
    // address on its link to the device, both checks leave from it, and why each failed is noted.
    void checks_leave_from_the_address_on_the_device_link() {
        fakes->set(QStringLiteral("ping"), "PING: transmit failed. General failure. \r\n", 1);
        website_status = 503;
        QStringList notes;
        const ScopedDetailSink sink([&notes](const QString& entry) { notes.append(entry); });
        const InternetCheck check = wait_for_internet(6, QStringLiteral("127.0.0.5"));
        QVERIFY(!check.internet_ok);
        QCOMPARE(fakes->calls().front(), (QStringList{"ping", "-n", "4", "-w", "3000", "-S", "127.0.0.5", "127.0.0.1"}));
        for (const RecordedRequest& request : website->requests()) QCOMPARE(request.source, std::string("127.0.0.5"));
        QCOMPARE(website->requests().size(), std::size_t(2));
        QCOMPARE(notes.size(), 4);  // as noted on this thread: each round's two reasons
        QCOMPARE(notes.front(), QStringLiteral("Ping 127.0.0.1 failed: exit status 1, \"PING: transmit failed. General failure.\""));
        QCOMPARE(notes.at(1), "Website " + website->base_url() + "/ failed: HTTP 503");

        // Unbound, as where no such address is known.
        website->clear_requests();
        QVERIFY(!web_internet_once().first);
        QCOMPARE(website->requests().front().source, std::string("127.0.0.1"));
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
        QCOMPARE(loopback->guid, QStringLiteral("00000001-0000-0000-0000-4e6574446576"));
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
        QVERIFY(!none.internet_ok && !none.ping_ok && !none.web_ok && none.web_detail.isEmpty());
        QCOMPARE(fakes->call_count(QStringLiteral("ping")), 0);

        // Rounds 3 seconds apart until the third round's ping gets through.
        fakes->set_call(QStringLiteral("ping"), 3, echo_replies);
        const auto start = clock->monotonic_now();
        const InternetCheck reached = wait_for_internet(90);
        QVERIFY(reached.internet_ok && reached.ping_ok && !reached.web_ok);
        QCOMPARE(reached.web_detail, QStringLiteral("HTTP 503"));
        QCOMPARE(clock->monotonic_now() - start, std::chrono::nanoseconds(std::chrono::seconds(6)));

        // Running out of time is a result: the last round's record after rounds at 0, 3 and 6 s.
        const InternetCheck last = wait_for_internet(9);
        QVERIFY(!last.internet_ok);
        QCOMPARE(last.web_detail, QStringLiteral("HTTP 503"));
        QCOMPARE(fakes->call_count(QStringLiteral("ping")), 6);
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestInternetChecks)
#include "test_internet_checks.moc"
