#include "windows_net/internet_checks.h"

#include "clock.h"
#include "details.h"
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

bool ping_internet_once(const QString& source_address) {
    QStringList command{QStringLiteral("ping"), QStringLiteral("-n"), QStringLiteral("4"), QStringLiteral("-w"),
                        QStringLiteral("3000")};
    if (!source_address.isEmpty()) command << QStringLiteral("-S") << source_address;
    command << settings().PING_TEST_IP;
    const CommandResult result = run_command(command, ping_timeout_seconds);
    const bool passed = ping_output_shows_reply(result.std_out, result.std_err);
    if (!passed) {
        // The last line that says something: "Request timed out.", "Destination host unreachable."
        // or the summary; the whole output would repeat itself four times.
        QString said;
        for (const QString& line : (result.std_out + u'\n' + result.std_err).split(u'\n')) {
            const QString trimmed = trim_whitespace(line);
            if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1String("Packets:")) && !trimmed.endsWith(u':')) said = trimmed;
        }
        note_detail(QStringLiteral("Ping %1 failed: exit status %2%3")
                        .arg(settings().PING_TEST_IP, QString::number(result.returncode),
                             said.isEmpty() ? QString() : QStringLiteral(", \"%1\"").arg(said)));
    }
    return passed;
}

std::pair<bool, QString> web_internet_once(const QString& source_address) {
    std::pair<bool, QString> outcome;
    try {
        const Answer answer = sessionless_get(settings().INTERNET_TEST_URL, website_timeout_seconds, Peer::internet,
                                              website_test_user_agent, fixed_source(source_address));
        outcome = {answer.status >= 200 && answer.status <= 399, QStringLiteral("HTTP %1").arg(answer.status)};
    } catch (const HttpFailure& failure) {
        outcome = {false, failure.message()};
    }
    if (!outcome.first) note_detail(QStringLiteral("Website %1 failed: %2").arg(settings().INTERNET_TEST_URL, outcome.second));
    return outcome;
}

InternetCheck check_internet_both(const QString& source_address) {
    InternetCheck check;
    check.ping_ok = ping_internet_once(source_address);
    std::tie(check.web_ok, check.web_detail) = web_internet_once(source_address);
    check.internet_ok = check.ping_ok || check.web_ok;
    return check;
}

InternetCheck wait_for_internet(int timeout_seconds, const QString& source_address) {
    const Deadline deadline{std::chrono::seconds(timeout_seconds)};
    InternetCheck last;
    while (!deadline.passed()) {
        last = check_internet_both(source_address);
        if (last.internet_ok) return last;
        pause(round_pause);
    }
    return last;
}

InternetCheck wait_for_internet() {
    return wait_for_internet(settings().INTERNET_CHECK_TIMEOUT);
}

}  // namespace wifi_config
