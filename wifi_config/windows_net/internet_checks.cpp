#include "windows_net/internet_checks.h"

#include "clock.h"
#include "failures.h"
#include "http/http_session.h"
#include "settings.h"
#include "text.h"
#include "windows_net/command_runner.h"

#include <chrono>
#include <tuple>

namespace wifi_config {

namespace {

constexpr int ping_timeout_seconds = 20;
constexpr int website_timeout_seconds = 10;
constexpr std::chrono::seconds round_pause{3};

}  // namespace

bool ping_output_shows_reply(const QString& std_out, const QString& std_err) {
    return case_fold(std_out + u'\n' + std_err).contains(QLatin1String("ttl="));
}

bool ping_internet_once() {
    const CommandResult result = run_command({QStringLiteral("ping"), QStringLiteral("-n"), QStringLiteral("4"), QStringLiteral("-w"),
                                              QStringLiteral("3000"), settings().PING_TEST_IP},
                                             ping_timeout_seconds);
    return ping_output_shows_reply(result.std_out, result.std_err);
}

std::pair<bool, QString> web_internet_once() {
    try {
        const Answer answer = sessionless_get(settings().INTERNET_TEST_URL, website_timeout_seconds, Peer::internet,
                                              website_test_user_agent);
        return {answer.status >= 200 && answer.status <= 399, QStringLiteral("HTTP %1").arg(answer.status)};
    } catch (const HttpFailure& failure) {
        return {false, failure.message()};
    }
}

InternetCheck check_internet_both() {
    InternetCheck check;
    check.ping_ok = ping_internet_once();
    std::tie(check.web_ok, check.web_detail) = web_internet_once();
    check.internet_ok = check.ping_ok || check.web_ok;
    return check;
}

InternetCheck wait_for_internet(int timeout_seconds) {
    const Deadline deadline{std::chrono::seconds(timeout_seconds)};
    InternetCheck last;
    while (!deadline.passed()) {
        last = check_internet_both();
        if (last.internet_ok) return last;
        pause(round_pause);
    }
    return last;
}

InternetCheck wait_for_internet() {
    return wait_for_internet(settings().INTERNET_CHECK_TIMEOUT);
}

}  // namespace wifi_config
