#include "clock.h"
#include "failures.h"
#include "http/http_session.h"
#include "settings.h"
#include "settings_install.h"
#include "web_ui/exchanges.h"
#include "web_ui/luci_answers.h"

#include "environment.h"
#include "failure_of.h"
#include "fake_device.h"
#include "test_main.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace wifi_config;
using testing::FakeDevice;
using testing::RecordedRequest;

namespace {

// Test-only credential; never a real device's.
constexpr auto router_secret = "sim-router-pass &=+ é";

const std::string login_path = "/cgi-bin/luci/";
const std::string login_page = "<form method=\"post\"><input name=\"luci_username\"><input name=\"luci_password\"></form>";
const std::string scan_target = "/cgi-bin/luci/;stok=abc123/admin/network/wwan?scan_start=1&tab=wireless.wifi0=sta0";

std::string cookie_of(const RecordedRequest& r) {
    return r.header("Cookie");
}

FormFields submitted_form(const QString& ssid, const QString& key) {
    return {{"cbi.submit", "1"},
            {"cbi.apply", "Apply"},
            {"cbi.cbe.wireless.wifi0.sta0_disabled", "0"},
            {"cbid.wireless.wifi0.sta0_disabled", "0"},
            {"cbid.wireless.wifi0.sta0_ssid", ssid},
            {"cbid.wireless.wifi0.sta0_encryption", "mixed-psk"},
            {"cbid.wireless.wifi0.sta0_key", key}};
}

// A device whose login GET sets a cookie, whose login POST hands out the next token of
// tokens (or the login page again when they run out), and whose logged-in pages answer with
// page_for(request) when the request carries the session cookie and the current token. A
// request without a valid login is sent to the login page, whose address holds no token.
struct LuciDevice {
    explicit LuciDevice(FakeDevice& device, std::vector<std::string> tokens) : tokens(std::move(tokens)) {
        device.set_handler([this](const RecordedRequest& r, httplib::Response& response) { answer(r, response); });
    }

    std::vector<std::string> tokens;
    std::string current;
    std::function<std::string(const RecordedRequest&)> page_for = [](const RecordedRequest&) { return "<p>ok</p>"; };

    void answer(const RecordedRequest& r, httplib::Response& response) {
        if (r.path == login_path && r.method == "GET") {
            response.set_header("Set-Cookie", "pre=1; Path=/");
            response.set_content(login_page, "text/html");
        } else if (r.path == login_path && r.method == "POST") {
            if (tokens.empty()) {
                response.set_content(login_page, "text/html");
                return;
            }
            current = tokens.front();
            tokens.erase(tokens.begin());
            response.set_header("Set-Cookie", "sysauth=" + current + "-cookie; Path=/cgi-bin/luci/; HttpOnly");
            response.set_redirect("/cgi-bin/luci/;stok=" + current + "/admin/status", 302);
        } else if (!current.empty() && r.path.rfind("/cgi-bin/luci/;stok=" + current + "/", 0) == 0 &&
                   cookie_of(r).find("sysauth=" + current) != std::string::npos) {
            response.set_content(page_for(r), "text/html");
        } else {
            response.set_redirect(login_path, 302);
        }
    }
};

}  // namespace

class TestExchanges : public QObject {
    Q_OBJECT

public:
    // libcurl's process-wide set-up, before the application and any thread exist.
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<FakeDevice> device;

    void point_at(const QString& base_url, int http_timeout = 10) {
        Settings s;
        s.BASE_URL = base_url;
        s.HTTP_TIMEOUT = http_timeout;
        install_settings(s);
    }

private slots:
    void init() {
        device = std::make_unique<FakeDevice>("127.0.0.2");
        point_at(device->base_url());
        testing::set_environment(router_password_variable, QString::fromUtf8(router_secret));
    }
    void cleanup() {
        device.reset();
        install_settings(Settings{});
        install_clock(std::make_shared<RealClock>());
    }

    void login_keeps_cookies_and_reads_the_token_data() {
        QTest::addColumn<bool>("token_in_body_only");
        QTest::newRow("token only in the final url after a redirect") << false;
        QTest::newRow("token only in a body link") << true;
    }
    void login_keeps_cookies_and_reads_the_token() {
        QFETCH(bool, token_in_body_only);
        device->set_handler([&](const RecordedRequest& r, httplib::Response& response) {
            if (r.path == login_path && r.method == "GET") {
                response.set_header("Set-Cookie", "pre=1; Path=/");
                response.set_content(login_page, "text/html");
            } else if (r.path == login_path && r.method == "POST") {
                response.set_header("Set-Cookie", "sysauth=s3cr3t; Path=/cgi-bin/luci/; HttpOnly");
                if (token_in_body_only) {
                    response.set_content("<a href=\"/cgi-bin/luci/;stok=abc123/admin\">Status</a>", "text/html");
                } else {
                    response.set_redirect("/cgi-bin/luci/;stok=abc123/admin/status", 302);
                }
            } else {
                response.set_content("<select id=\"cbid.wireless.wifi0.sta0_ssid\"><option value=\"Home\"></select>", "text/html");
            }
        });

        WebUiSession web_ui;
        login(web_ui);
        QCOMPARE(web_ui.stok, QStringLiteral("abc123"));
        QCOMPARE(scan_router_wifi(web_ui).ssids, QStringList{QStringLiteral("Home")});

        const auto requests = device->requests();
        QCOMPARE(requests.size(), std::size_t(token_in_body_only ? 3 : 4));
        QCOMPARE(requests[0].method, std::string("GET"));
        QCOMPARE(cookie_of(requests[0]), std::string());
        QCOMPARE(requests[1].method, std::string("POST"));
        QCOMPARE(cookie_of(requests[1]), std::string("pre=1"));
        QVERIFY(requests[1].form_fields() ==
                (FormFields{{"luci_username", "admin"}, {"luci_password", QString::fromUtf8(router_secret)}}));
        if (!token_in_body_only) QCOMPARE(requests[2].method, std::string("GET"));  // the POST's redirect
        const RecordedRequest& scan = requests.back();
        QCOMPARE(scan.target, scan_target);
        QVERIFY(cookie_of(scan).find("sysauth=s3cr3t") != std::string::npos);
        QVERIFY(cookie_of(scan).find("pre=1") != std::string::npos);
    }

    void login_failures_data() {
        QTest::addColumn<int>("post_status");
        QTest::addColumn<bool>("form_in_answer");
        QTest::addColumn<bool>("renewal");
        QTest::addColumn<bool>("http_failure");
        QTest::addColumn<QString>("message");
        // A 403 that carries the login form is stock LuCI 15.05 refusing the password.
        QTest::newRow("login refused with a 403 login page")
            << 403 << true << false << false
            << QStringLiteral("LuCI login failed. Check the RKV3MA connection and the admin password.");
        QTest::newRow("renewal refused with a 403 login page")
            << 403 << true << true << false << QStringLiteral("Unable to renew the LuCI login session.");
        QTest::newRow("403 without the form") << 403 << false << false << true << QStringLiteral("HTTP status 403");
        QTest::newRow("login page again") << 200 << true << false << false
                                          << QStringLiteral("LuCI login failed. Check the RKV3MA connection and the admin password.");
        QTest::newRow("renewal without token")
            << 200 << true << true << false << QStringLiteral("Unable to renew the LuCI login session.");
        QTest::newRow("renewal refused with 500") << 500 << true << true << true << QStringLiteral("HTTP status 500");
    }
    void login_failures() {
        QFETCH(int, post_status);
        QFETCH(bool, form_in_answer);
        QFETCH(bool, renewal);
        QFETCH(bool, http_failure);
        QFETCH(QString, message);
        device->set_handler([&](const RecordedRequest& r, httplib::Response& response) {
            const bool post = r.method == "POST";
            // Stock LuCI 15.05 also sends the first login page with 403.
            response.status = post ? post_status : 403;
            response.set_content(post && !form_in_answer ? "<h1>Forbidden</h1>" : login_page, "text/html");
        });
        WebUiSession web_ui;
        web_ui.stok = QStringLiteral("old");
        try {
            renewal ? login_again(web_ui) : login(web_ui);
            QFAIL("no failure");
        } catch (const HttpFailure& failure) {
            QVERIFY(http_failure);
            QVERIFY2(failure.message().contains(message), qPrintable(failure.message()));
            QVERIFY(!failure.message().contains(QString::fromUtf8(router_secret)));
        } catch (const OperationFailure& failure) {
            QVERIFY(!http_failure);
            QCOMPARE(failure.message(), message);
        }
        if (renewal) QCOMPARE(web_ui.stok, QStringLiteral("old"));
    }

    void login_without_the_password_variable_sends_nothing() {
        qunsetenv(router_password_variable);
        WebUiSession web_ui;
        const auto message = testing::failure_of<OperationFailure>([&] { login(web_ui); });
        QVERIFY(message && message->contains(QLatin1String(router_password_variable)));
        QVERIFY(device->requests().empty());
    }

    void scan_answers_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("failure");
        QTest::newRow("login page: expired, no renewal")
            << QString::fromStdString(login_page) << QStringLiteral("The LuCI session expired during the Wi-Fi scan.");
        QTest::newRow("page without SSIDs") << QStringLiteral("<p>No networks</p>") << QString();
    }
    void scan_answers() {
        QFETCH(QString, page);
        QFETCH(QString, failure);
        device->set_handler([&](const RecordedRequest& r, httplib::Response& response) {
            // The device shows its login page at an address without the lapsed token.
            if (r.path != login_path && page.contains(QLatin1String("luci_username"))) response.set_redirect(login_path, 302);
            else response.set_content(page.toStdString(), "text/html");
        });
        WebUiSession web_ui;
        web_ui.stok = QStringLiteral("abc123");
        try {
            QCOMPARE(scan_router_wifi(web_ui).ssids, QStringList());
            QVERIFY(failure.isEmpty());
        } catch (const OperationFailure& error) {
            QCOMPARE(error.message(), failure);
        }
        QCOMPARE(device->requests()[0].target, scan_target);
        for (const RecordedRequest& r : device->requests()) QCOMPARE(r.method, std::string("GET"));  // no login attempt
    }

    void submission_data() {
        QTest::addColumn<int>("first_status");
        QTest::addColumn<int>("login_pages");  // how many submissions the device answers with its login page
        QTest::addColumn<QString>("failure");  // empty: accepted
        QTest::newRow("accepted at once") << 200 << 0 << QString();
        QTest::newRow("login page once: one renewal") << 200 << 1 << QString();
        QTest::newRow("login page twice") << 200 << 2 << QStringLiteral("The LuCI session expired while applying settings.");
        QTest::newRow("error status: no renewal") << 500 << 0 << QStringLiteral("HTTP status 500");
    }
    void submission() {
        QFETCH(int, first_status);
        QFETCH(int, login_pages);
        QFETCH(QString, failure);
        LuciDevice luci(*device, {"first", "second"});
        int submissions = 0;
        luci.page_for = [&](const RecordedRequest&) { return std::string("<p>Saved; the result page says nothing</p>"); };
        device->set_handler([&](const RecordedRequest& r, httplib::Response& response) {
            if (r.method == "POST" && r.path.find("/admin/network/wwan") != std::string::npos) {
                ++submissions;
                response.status = submissions == 1 ? first_status : 200;
                if (submissions <= login_pages) {
                    response.set_redirect(login_path, 302);
                    return;
                }
            }
            luci.answer(r, response);
        });
        WebUiSession web_ui;
        login(web_ui);
        device->clear_requests();

        // Characters that a form body must carry exactly as typed.
        const QString ssid = QStringLiteral(u" Café & Bar =+\"'% ");
        const QString key = QStringLiteral(u"p@ss w+rd&=\"'é");
        try {
            apply_wireless_settings(web_ui, {.ssid = ssid, .key = key});
            QVERIFY(failure.isEmpty());
        } catch (const Failure& error) {
            QVERIFY2(!failure.isEmpty() && error.message().contains(failure), qPrintable(error.message()));
            QVERIFY(!error.message().contains(key));
        }

        std::vector<RecordedRequest> posts;
        for (const RecordedRequest& r : device->requests()) {
            if (r.path.find("/admin/network/wwan") != std::string::npos) posts.push_back(r);
        }
        const std::size_t expected_posts = first_status >= 400 ? 1 : (login_pages == 0 ? 1 : 2);
        QCOMPARE(posts.size(), expected_posts);
        QCOMPARE(posts[0].target, std::string("/cgi-bin/luci/;stok=first/admin/network/wwan"));
        for (const RecordedRequest& post : posts) QVERIFY(post.form_fields() == submitted_form(ssid, key));
        if (posts.size() == 2) {
            // The renewal's GET and POST stand between the two submissions.
            // POST, its redirect to the login page, login GET and POST, the POST's redirect, POST
            QCOMPARE(device->requests().size(), std::size_t(login_pages == 1 ? 6 : 7));
            QCOMPARE(posts[1].target, std::string("/cgi-bin/luci/;stok=second/admin/network/wwan"));
            QCOMPARE(web_ui.stok, QStringLiteral("second"));
        }
    }

    // Stock LuCI shows a lapsed login otherwise than the contract's device: late-2014 trunk
    // renders the login form at the lapsed address (token and all), 15.05 sends it with 403
    // after a redirect, and servicectl answers an empty 403.
    void stock_lapsed_logins_data() {
        QTest::addColumn<QString>("exchange");
        QTest::addColumn<QString>("style");
        for (const char* exchange : {"scan", "submission", "status"}) {
            for (const char* style : {"form at the lapsed address", "403 login page", "empty 403"}) {
                QTest::addRow("%s, %s", exchange, style) << QString::fromLatin1(exchange) << QString::fromLatin1(style);
            }
        }
    }
    void stock_lapsed_logins() {
        QFETCH(QString, exchange);
        QFETCH(QString, style);
        int lapses = 1;
        int issued = 0;
        std::string token;
        device->set_handler([&](const RecordedRequest& r, httplib::Response& response) {
            if (r.path == login_path && r.method == "POST") {
                token = "t" + std::to_string(++issued);
                response.set_header("Set-Cookie", "sysauth=" + token + "; path=/cgi-bin/luci/");
                response.set_redirect("/cgi-bin/luci/;stok=" + token + "/admin/status", 302);
            } else if (r.path == login_path || r.path == "/cgi-bin/luci") {
                response.status = style == QLatin1String("403 login page") ? 403 : 200;
                response.set_content(login_page, "text/html");
            } else if (r.path.find(";stok=" + token + "/") == std::string::npos || lapses-- > 0) {
                if (style == QLatin1String("403 login page")) {
                    response.set_redirect("/cgi-bin/luci", 302);
                } else if (style == QLatin1String("empty 403")) {
                    response.status = 403;
                } else {
                    response.set_content(
                        "<form method=\"post\" action=\"" + r.target +
                            "\"><input name=\"luci_username\"><input type=\"password\" name=\"luci_password\"></form>",
                        "text/html");
                }
            } else {
                response.set_content("<p>ok</p>", "text/html");
            }
        });
        WebUiSession web_ui;
        lapses = 0;
        login(web_ui);
        lapses = 1;
        if (exchange == QLatin1String("scan")) {
            QVERIFY_THROWS_EXCEPTION(OperationFailure, scan_router_wifi(web_ui));
            QCOMPARE(issued, 1);  // no renewal during the scan
        } else if (exchange == QLatin1String("submission")) {
            apply_wireless_settings(web_ui, {.ssid = QStringLiteral("Home"), .key = QStringLiteral("key")});
            QCOMPARE(issued, 2);  // one renewal
            QCOMPARE(device->requests().back().target, std::string("/cgi-bin/luci/;stok=t2/admin/network/wwan"));
        } else {
            QVERIFY(login_lapsed(request_service_status(web_ui)));
            QVERIFY(!login_lapsed(request_service_status(web_ui)));
        }
    }

    void a_submission_answer_that_asks_for_the_restart_gets_it() {
        LuciDevice luci(*device, {"first"});
        luci.page_for = [](const RecordedRequest& r) {
            if (r.path.find("/servicectl/restart/") != std::string::npos) return std::string("OK");
            return std::string("<script>XHR.get('/cgi-bin/luci/;stok=first/servicectl/restart/wireless,network', null, "
                               "function() { XHR.poll(5, '/cgi-bin/luci/;stok=first/servicectl/status'); });</script>");
        };
        WebUiSession web_ui;
        login(web_ui);
        device->clear_requests();
        apply_wireless_settings(web_ui, {.ssid = QStringLiteral("Home"), .key = QStringLiteral("key")});
        const auto requests = device->requests();
        QCOMPARE(requests.size(), std::size_t(2));
        QCOMPARE(requests[0].method, std::string("POST"));
        QCOMPARE(requests[1].target, std::string("/cgi-bin/luci/;stok=first/servicectl/restart/wireless,network"));
    }

    void reachability_probe_data() {
        QTest::addColumn<int>("status");  // 0: refused, -1: slower than the time-out
        QTest::addColumn<bool>("reachable");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("404") << 404 << true;
        QTest::newRow("500") << 500 << false;
        QTest::newRow("503") << 503 << false;
        QTest::newRow("refused") << 0 << false;
        QTest::newRow("time-out") << -1 << false;
    }
    void reachability_probe() {
        QFETCH(int, status);
        QFETCH(bool, reachable);
        if (status == 0) point_at(QStringLiteral("http://127.0.0.1:%1").arg(testing::closed_port()));
        // By value: a sleeping handler outlives this function (and the member pointer's reset).
        device->set_handler([fake = device.get(), status](const RecordedRequest&, httplib::Response& response) {
            if (status < 0) fake->sleep_in_handler(std::chrono::seconds(5));
            response.status = status < 0 ? 200 : status;
            response.set_header("Set-Cookie", "probe=1; Path=/");
        });
        QCOMPARE(rkv3ma_is_reachable({}, 1), reachable);
        if (status > 0) {
            QCOMPARE(rkv3ma_is_reachable({}, 1), reachable);
            const auto requests = device->requests();
            QCOMPARE(requests.size(), std::size_t(2));
            QCOMPARE(requests[0].target, std::string("/"));
            QCOMPARE(requests[0].header("User-Agent"), std::string("RKV3MA-WiFi-Config/2.5.0"));
            QCOMPARE(cookie_of(requests[1]), std::string());  // nothing kept from the first probe
        }
    }

    void access_check_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure");  // empty: passes
        QTest::newRow("200 whatever the body") << 200 << QString();
        QTest::newRow("404") << 404 << QStringLiteral("/cgi-bin/luci/ answered with HTTP status 404.");
        QTest::newRow("500") << 500 << QStringLiteral("/cgi-bin/luci/ answered with HTTP status 500.");
        QTest::newRow("redirect loop") << 302 << QStringLiteral("Too many redirects");
    }
    void access_check() {
        QFETCH(int, status);
        QFETCH(QString, failure);
        device->set_handler([&](const RecordedRequest&, httplib::Response& response) {
            if (status == 302) {
                response.set_redirect("/cgi-bin/luci/", 302);
            } else {
                response.status = status;
                response.set_content("{not json, not a page", "text/plain");
            }
        });
        try {
            check_rkv3ma_access({});
            QVERIFY(failure.isEmpty());
        } catch (const HttpFailure& error) {
            QVERIFY2(!failure.isEmpty() && error.message().contains(failure), qPrintable(error.message()));
        }
        QCOMPARE(device->requests().front().target, std::string("/cgi-bin/luci/"));
        if (status == 302) QCOMPARE(device->requests().size(), std::size_t(11));  // the first and 10 redirects
    }

    void status_requests_carry_fresh_times_and_are_checked() {
        device->set_handler([&](const RecordedRequest& r, httplib::Response& response) {
            if (r.path.find("wireless_status") != std::string::npos) {
                response.set_content("<html>not json</html>", "text/html");
            } else if (r.path.find("iface_status") != std::string::npos) {
                response.status = 403;
                response.set_content("Forbidden", "text/plain");
            } else {
                response.set_content("{\"status\":\"running\"}", "application/json");
            }
        });
        WebUiSession web_ui;
        web_ui.stok = QStringLiteral("tok");
        request_service_status(web_ui);
        request_service_status(web_ui);
        QVERIFY_THROWS_EXCEPTION(DecodeFailure, request_wireless_status(web_ui).json());
        QVERIFY_THROWS_EXCEPTION(HttpFailure, request_interface_status(web_ui));

        const auto requests = device->requests();
        QCOMPARE(requests.size(), std::size_t(4));
        const QRegularExpression time_value(QStringLiteral("\\?_=\\d+\\.\\d+$"));
        const QString prefix = QStringLiteral("/cgi-bin/luci/;stok=tok/");
        const QStringList expected = {prefix + QStringLiteral("servicectl/status?_="), prefix + QStringLiteral("servicectl/status?_="),
                                      prefix + QStringLiteral("admin/network/wireless_status/wifi0.network1,wifi0.network2?_="),
                                      prefix + QStringLiteral("admin/network/iface_status/wan6_4g,wan_4g,wan_wired,wwan0?_=")};
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const QString target = QString::fromStdString(requests[i].target);
            QVERIFY2(target.startsWith(expected[i]) && time_value.match(target).hasMatch(), qPrintable(target));
        }
        QVERIFY(requests[0].target != requests[1].target);
    }

    void time_query_value_is_the_shortest_round_trip_with_a_fraction_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 1765880000.0 << QStringLiteral("1765880000.0");
        QTest::newRow("eighth") << 1765880000.125 << QStringLiteral("1765880000.125");
        QTest::newRow("microseconds") << 1765880000.1234567 << QStringLiteral("1765880000.1234567");
        QTest::newRow("tenth") << 0.1 << QStringLiteral("0.1");
    }
    void time_query_value_is_the_shortest_round_trip_with_a_fraction() {
        QFETCH(double, seconds);
        QFETCH(QString, expected);
        QCOMPARE(time_query_value(seconds), expected);
        QCOMPARE(time_query_value(seconds).toDouble(), seconds);
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestExchanges)
#include "test_exchanges.moc"
