#include "failures.h"
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"
#include "web_ui/exchanges.h"

#include "failure_of.h"
#include "fake_device.h"
#include "fake_luci.h"
#include "raw_listener.h"
#include "test_main.h"

#include <QTest>

#include <memory>
#include <string>

using namespace wifi_config;
using testing::FakeDevice;
using testing::FakeLuci;
using testing::RawListener;
using testing::RecordedRequest;

namespace {

// Test-only credential; never a real device's.
constexpr auto router_secret = "sim-router-pass";

const std::string login_page = "<form method=\"post\"><input name=\"luci_username\"><input name=\"luci_password\"></form>";

// Sends chunks of body until the client goes away or the device shuts down.
void endless_body(FakeDevice* device, httplib::Response& response) {
    response.set_chunked_content_provider("text/html", [device](size_t, httplib::DataSink& sink) {
        const std::string chunk(64 * 1024, 'x');
        if (!sink.write(chunk.data(), chunk.size())) return false;
        device->sleep_in_handler(std::chrono::milliseconds(0));
        return sink.is_writable();
    });
}

// A body of the given length that arrives one byte a second.
void dripping_body(FakeDevice* device, httplib::Response& response, int status, std::size_t length) {
    response.status = status;
    response.set_content_provider(length, "text/html", [device](size_t, size_t, httplib::DataSink& sink) {
        if (!sink.write("x", 1)) return false;
        device->sleep_in_handler(std::chrono::seconds(1));
        return true;
    });
}

}  // namespace

class TestHostileAnswers : public QObject {
    Q_OBJECT

public:
    // libcurl's process-wide set-up, before the application and any thread exist.
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<FakeDevice> device;

    void point_at(const QString& base_url) {
        Settings s;
        s.BASE_URL = base_url;
        install_settings(s);
    }

private slots:
    void init() {
        device = std::make_unique<FakeDevice>("127.0.0.2");
        point_at(device->base_url());
        qputenv(router_password_variable, router_secret);
    }
    void cleanup() {
        device.reset();
        install_settings(Settings{});
        for (const char* name : {"http_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) qunsetenv(name);
    }

    // The device is on the local link: a proxy from the environment must not get any device
    // exchange (the login form included), nor the website test, which is about the device's way
    // to the Internet.
    void device_exchanges_never_go_through_a_proxy_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::newRow("http_proxy") << QByteArray("http_proxy");
        QTest::newRow("ALL_PROXY") << QByteArray("ALL_PROXY");
    }
    void device_exchanges_never_go_through_a_proxy() {
        QFETCH(QByteArray, variable);
        device.reset();
        FakeLuci luci("127.0.0.2");
        point_at(luci.base_url());
        RawListener proxy("HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
        qputenv(variable.constData(), proxy.url().toUtf8());

        QVERIFY(rkv3ma_is_reachable({}, 4));
        check_rkv3ma_access({});
        WebUiSession web_ui;
        login(web_ui);
        scan_router_wifi(web_ui);
        apply_wireless_settings(web_ui, {.ssid = QStringLiteral("Home"), .key = QStringLiteral("home-key")});
        request_service_status(web_ui);
        QCOMPARE(proxy.received().size(), std::size_t(0));
        const Answer website = sessionless_get(luci.base_url() + QStringLiteral("/internet"), 5, Peer::internet);
        QCOMPARE(website.status, 200L);
        QCOMPARE(proxy.received().size(), std::size_t(0));
        QCOMPARE(luci.requests().size(), std::size_t(9));  // probe, access, login (3), scan, submission, status, website
    }

    void bodies_beyond_the_limit_data() {
        QTest::addColumn<qint64>("length");  // -1: without end
        QTest::addColumn<bool>("read");
        QTest::newRow("exactly the limit") << qint64(answer_body_limit) << true;
        QTest::newRow("one byte over") << qint64(answer_body_limit + 1) << false;
        QTest::newRow("without end") << qint64(-1) << false;
    }
    void bodies_beyond_the_limit() {
        QFETCH(qint64, length);
        QFETCH(bool, read);
        device->set_handler([fake = device.get(), length](const RecordedRequest& r, httplib::Response& response) {
            if (r.path == "/small") response.set_content("small", "text/plain");
            else if (length < 0) endless_body(fake, response);
            else response.set_content(std::string(static_cast<std::size_t>(length), 'a'), "text/plain");
        });
        HttpSession session;
        const QString url = device->base_url() + QStringLiteral("/big");
        try {
            const Answer answer = session.get(url, 60);
            QVERIFY(read);
            QCOMPARE(answer.body.size(), length);
        } catch (const HttpFailure& failure) {
            QVERIFY2(!read, qPrintable(failure.message()));
            QCOMPARE(failure.message(), QStringLiteral("The answer from %1 is larger than 16 MB; it was not read.").arg(url));
        }
        // The session goes on working.
        QCOMPARE(session.get(device->base_url() + QStringLiteral("/small"), 10).text, QStringLiteral("small"));
    }

    // The probe judges by the final status and does not wait for the body.
    void the_probe_does_not_wait_for_a_slow_body_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("redirect_first");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("200") << 200 << false << true;
        QTest::newRow("redirect, then 200") << 200 << true << true;
        QTest::newRow("503") << 503 << false << false;
    }
    void the_probe_does_not_wait_for_a_slow_body() {
        QFETCH(int, status);
        QFETCH(bool, redirect_first);
        QFETCH(bool, reachable);
        device->set_handler([fake = device.get(), status, redirect_first](const RecordedRequest& r, httplib::Response& response) {
            if (redirect_first && r.path == "/") {
                response.set_redirect("/cgi-bin/luci", 302);
            } else {
                dripping_body(fake, response, status, 30);
            }
        });
        QCOMPARE(rkv3ma_is_reachable({}, 4), reachable);
        QCOMPARE(device->requests().back().target, std::string(redirect_first ? "/cgi-bin/luci" : "/"));
    }

    // The web UI lives on one host: what a session sends (its login form, its cookies) never
    // follows a redirect elsewhere.
    void redirects_to_another_host_are_refused_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("other_scheme");
        QTest::newRow("login POST answered 307") << QStringLiteral("POST") << 307 << false;
        QTest::newRow("login POST answered 308") << QStringLiteral("POST") << 308 << false;
        QTest::newRow("login GET answered 302") << QStringLiteral("GET") << 302 << false;
        QTest::newRow("login POST to another scheme") << QStringLiteral("POST") << 307 << true;
    }
    void redirects_to_another_host_are_refused() {
        QFETCH(QString, method);
        QFETCH(int, code);
        QFETCH(bool, other_scheme);
        FakeDevice elsewhere("127.0.0.3");
        elsewhere.set_handler([](const RecordedRequest&, httplib::Response& response) {
            response.set_redirect("/cgi-bin/luci/;stok=stolen/admin", 302);
        });
        const QString target = other_scheme ? QStringLiteral("ftp://127.0.0.2/cgi-bin/luci/")
                                            : elsewhere.base_url() + QStringLiteral("/cgi-bin/luci/");
        device->set_handler([&](const RecordedRequest& r, httplib::Response& response) {
            if (QString::fromStdString(r.method) == method) {
                response.status = code;
                response.set_header("Location", target.toStdString());
            } else {
                response.set_content(login_page, "text/html");
            }
        });
        WebUiSession web_ui;
        QCOMPARE(testing::failure_of<HttpFailure>([&] { login(web_ui); }),
                 std::optional<QString>(QStringLiteral("%1 redirected to %2, which is not the device's web interface; "
                                                       "nothing was sent there.")
                                            .arg(device->base_url() + QStringLiteral("/cgi-bin/luci/"), target)));
        QCOMPARE(elsewhere.requests().size(), std::size_t(0));
        QCOMPARE(web_ui.stok, QString());
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestHostileAnswers)
#include "test_hostile_answers.moc"
