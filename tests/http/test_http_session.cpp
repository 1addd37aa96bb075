#include "failures.h"
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"

#include "failure_of.h"
#include "fake_device.h"
#include "test_main.h"
#include "thread_stop.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

using namespace wifi_config;
using testing::FakeDevice;
using testing::RecordedRequest;

// The transfer itself: time-outs, refusals, stop requests, charsets, and the token rule that
// reads a login's token and masks it in messages.
class TestHttpSession : public QObject {
    Q_OBJECT

public:
    // libcurl's process-wide set-up, before the application and any thread exist.
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<FakeDevice> device;

    void stall_every_request() {
        device->set_handler([fake = device.get()](const RecordedRequest&, httplib::Response& response) {
            fake->sleep_in_handler(std::chrono::seconds(10));
            response.status = 200;
        });
    }

private slots:
    void init() { device = std::make_unique<FakeDevice>("127.0.0.2"); }
    void cleanup() {
        device.reset();
        install_settings(Settings{});
    }

    void a_route_slower_than_the_time_out_fails_close_to_it() {
        stall_every_request();
        QElapsedTimer timer;
        timer.start();
        const auto message = testing::failure_of<HttpFailure>([this] { sessionless_get(device->base_url(), 1, Peer::device); });
        QVERIFY(message);
        QVERIFY2(message->contains(QLatin1String("within 1 second")), qPrintable(*message));
        QVERIFY2(timer.elapsed() >= 900 && timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    }

    void a_refused_connection_says_so() {
        const QString url = QStringLiteral("http://127.0.0.1:%1").arg(testing::closed_port());
        const auto message = testing::failure_of<HttpFailure>([&] { sessionless_get(url, 5, Peer::device); });
        QVERIFY(message);
        QVERIFY2(message->startsWith(QLatin1String("Could not connect to http://127.0.0.1:")), qPrintable(*message));
#ifndef Q_OS_WIN
        // The system's reason, which libcurl's own text leaves out.
        QVERIFY2(message->contains(QLatin1String("Connection refused")), qPrintable(*message));
#endif
    }

    void a_request_ends_promptly_when_its_thread_is_asked_to_stop() {
        stall_every_request();
        const auto outcome = testing::stop_when_ready([this] { sessionless_get(device->base_url(), 8, Peer::device); },
                                                      [&] { return device->requests().size() == 1; });
        QVERIFY(outcome.ready && outcome.cancelled);
        QVERIFY2(outcome.milliseconds < 500, qPrintable(QString::number(outcome.milliseconds)));
    }

    // Where a session's request leaves from is asked at each request (a lease comes or changes
    // between two); a session's source is its own, and an empty answer leaves it unbound.
    void each_request_asks_where_it_leaves_from() {
        QStringList answers = {QString(), QStringLiteral("127.0.0.5"), QStringLiteral("127.0.0.6")};
        HttpSession session(Peer::device, [&answers] { return answers.takeFirst(); });
        HttpSession other(Peer::device, fixed_source(QStringLiteral("127.0.0.7")));
        for (int i = 0; i < 3; ++i) {
            session.get(device->base_url(), 5);
            other.get(device->base_url(), 5);
        }
        sessionless_get(device->base_url(), 5, Peer::device);
        std::vector<std::string> sources;
        for (const RecordedRequest& request : device->requests()) sources.push_back(request.source);
        QCOMPARE(sources, (std::vector<std::string>{"127.0.0.1", "127.0.0.7", "127.0.0.5", "127.0.0.7", "127.0.0.6", "127.0.0.7",
                                                    "127.0.0.1"}));
    }

    void bodies_are_read_with_their_charset() {
        device->set_handler([&](const RecordedRequest& r, httplib::Response& response) {
            if (r.path == "/latin1") response.set_content("caf\xE9", "text/html; charset=ISO-8859-1");
            else if (r.path == "/utf7") response.set_content("+rD3eAA-", "text/html; charset=UTF-7");  // an unpaired surrogate
            else response.set_content("bad \xFF byte", "text/html");
        });
        QCOMPARE(sessionless_get(device->base_url() + "/latin1", 5, Peer::device).text, QStringLiteral(u"café"));
        QCOMPARE(sessionless_get(device->base_url() + "/utf8", 5, Peer::device).text, QStringLiteral(u"bad \uFFFD byte"));
        QCOMPARE(sessionless_get(device->base_url() + "/utf7", 5, Peer::device).text, QStringLiteral(u"\uAC3D\uFFFD"));
    }

    // One rule reads the token (from an address or a page) and masks it in messages.
    void the_token_rule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");   // the first token read
        QTest::addColumn<QString>("masked");  // as a message shows the text
        QTest::newRow("in an address") << "http://h/cgi-bin/luci/;stok=abc/admin?x=1"
                                       << "abc" << QStringLiteral(u"http://h/cgi-bin/luci/;stok=…/admin?x=1");
        QTest::newRow("after a slash, up to the query") << "/stok=abc?x"
                                                        << "abc" << QStringLiteral(u"/stok=…?x");
        QTest::newRow("up to a quote in a page") << "href=\"/luci/;stok=d4e5\">"
                                                 << "d4e5" << QStringLiteral(u"href=\"/luci/;stok=…\">");
        QTest::newRow("not after ; or /") << "?xstok=abc&stok=def" << QString() << "?xstok=abc&stok=def";
        QTest::newRow("an empty one is passed over") << ";stok=/a;stok=b2"
                                                     << "b2" << QStringLiteral(u";stok=/a;stok=…");
        QTest::newRow("every one masked") << "/;stok=one/x/;stok=two"
                                          << "one" << QStringLiteral(u"/;stok=…/x/;stok=…");
        QTest::newRow("none") << "http://h/cgi-bin/luci/" << QString() << "http://h/cgi-bin/luci/";
    }
    void the_token_rule() {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(QString, masked);
        const auto token = next_token_span(text);
        QCOMPARE(token ? text.mid(token->first, token->second - token->first) : QString(), first);
        QCOMPARE(address_for_message(text), masked);
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestHttpSession)
#include "test_http_session.moc"
