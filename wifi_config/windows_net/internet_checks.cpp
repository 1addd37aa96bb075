#include "windows_net/internet_checks.h"

#include "clock.h"
#include "details.h"
#include "failures.h"
#include "http/http_session.h"
#include "settings.h"
#include "text.h"
#include "windows_net/command_runner.h"
#include "windows_net/web_browser.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

#include <chrono>
#include <tuple>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::windows_net)
};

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
        note_detail(Texts::tr("Ping %1 failed: exit status %2%3")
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
    if (!outcome.first) note_detail(Texts::tr("Website %1 failed: %2").arg(settings().INTERNET_TEST_URL, outcome.second));
    return outcome;
}

InternetCheck check_internet_both(const QString& source_address) {
    InternetCheck check;
    check.ping_ok = ping_internet_once(source_address);
    std::tie(check.web_ok, check.web_detail) = web_internet_once(source_address);
    check.internet_ok = check.ping_ok || check.web_ok;
    return check;
}

QString page_sends_browser_to(const QString& html, const QString& base_url) {
    // Built on each call: a static QRegularExpression used from worker threads held the Windows
    // program at its exit (seen under Wine).
    const auto option = QRegularExpression::CaseInsensitiveOption;
    QString target;
    const QRegularExpression meta(QStringLiteral(R"re(<meta\b[^>]*http-equiv\s*=\s*["']?refresh\b[^>]*>)re"), option);
    if (const auto tag = meta.match(html); tag.hasMatch()) {
        const QRegularExpression content(QStringLiteral(R"re(\bcontent\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"), option);
        const auto value = content.match(tag.captured(0));
        const QString text = value.captured(1) + value.captured(2) + value.captured(3);
        const QRegularExpression url(QStringLiteral(R"re(\burl\s*=\s*['"]?([^'"]+))re"), option);
        target = url.match(text).captured(1).trimmed();
    }
    if (target.isEmpty()) {
        const QRegularExpression assigned(QStringLiteral(R"re(\blocation(?:\.href)?\s*=\s*["']([^"']+)["'])re"
                                                         R"re(|\blocation\.(?:replace|assign)\s*\(\s*["']([^"']+)["'])re"),
                                          option);
        const auto found = assigned.match(html);
        target = (found.captured(1) + found.captured(2)).trimmed();
    }
    if (target.isEmpty()) return {};
    target.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return QUrl(base_url).resolved(QUrl(target)).toString();
}

ProbeResult probe_sign_in_page(const QString& source_address) {
    const Settings& s = settings();
    ProbeResult result;
    try {
        const Answer answer = sessionless_get(s.PORTAL_PROBE_URL, website_timeout_seconds, Peer::portal_probe, website_test_user_agent,
                                              fixed_source(source_address));
        if (answer.status == 200 && trim_whitespace(answer.text) == s.PORTAL_PROBE_BODY) {
            result.verdict = SignInProbe::passed;
            return result;
        }
        result.verdict = SignInProbe::sign_in_page;
        QString elsewhere = answer.redirect_url;
        if (elsewhere.isEmpty()) elsewhere = page_sends_browser_to(answer.text, s.PORTAL_PROBE_URL);
        // Only a web address is offered to the browser: what a network sends must not open a
        // file or start a program.
        result.sign_in_address = is_web_address(QUrl(elsewhere)) ? QUrl(elsewhere).toString() : s.PORTAL_PROBE_URL;
        result.detail =
            !answer.redirect_url.isEmpty()
                ? Texts::tr("HTTP %1 to %2").arg(QString::number(answer.status), answer.redirect_url)
                : Texts::tr("HTTP %1 with another answer than \"%2\"").arg(QString::number(answer.status), s.PORTAL_PROBE_BODY);
    } catch (const HttpFailure& failure) {
        result.verdict = SignInProbe::no_answer;
        result.detail = failure.message();
    }
    return result;
}

namespace {

// The round's source, with a Details entry whenever it differs from the last round's.
QString round_source(const CheckRoute& route, QString& last_noted) {
    QString note;
    if (route.on_link) {
        note = Texts::tr("The Internet checks are sent from %1 on \"%2\", the PC's link to the RKV3MA.")
                   .arg(route.on_link->address, route.on_link->adapter);
    } else if (route.second_paths.isEmpty()) {
        note = Texts::tr("No address of the PC on its link to the RKV3MA was found; the Internet checks go the way Windows "
                         "routes them.");
    } else {
        note = Texts::tr("No address of the PC on its link to the RKV3MA was found; the Internet checks go the way Windows "
                         "routes them, and a pass does not count while \"%1\" has a way of its own to the Internet.")
                   .arg(route.second_paths.join(QStringLiteral("\", \"")));
    }
    if (note != last_noted) note_detail(note);
    last_noted = note;
    return route.on_link ? route.on_link->address : QString();
}

bool unbound_beside_second_path(const CheckRoute& route) {
    return !route.on_link && !route.second_paths.isEmpty();
}

bool verified_website(const InternetCheck& round) {
    return round.web_ok && settings().INTERNET_TEST_URL.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString not_through_device() {
    return Texts::tr("the PC has no address on its link to the RKV3MA");
}

QString round_note(int number, const InternetCheck& round) {
    const QString opening = Texts::tr("Round %1: ").arg(number);
    if (!round.unproven_beside.isEmpty()) return opening + Texts::tr("not counted, ") + not_through_device();
    // The status alone: a failure's own message (with the address) is in the Details.
    const QString website = round.web_detail.startsWith(QLatin1String("HTTP ")) ? round.web_detail : Texts::tr("no answer");
    QString line = opening + Texts::tr("ping %1, website %2 (%3)")
                                 .arg(round.ping_ok ? Texts::tr("passed") : Texts::tr("failed"),
                                      round.web_ok ? Texts::tr("passed") : Texts::tr("failed"), website);
    if (round.probe == SignInProbe::sign_in_page) line += Texts::tr("; a sign-in page holds the Internet");
    return line;
}

}  // namespace

InternetCheck wait_for_internet(int timeout_seconds, const std::function<CheckRoute()>& route, const RoundNote& on_round) {
    const Deadline deadline{std::chrono::seconds(timeout_seconds)};
    InternetCheck last;
    QString noted;
    for (int number = 1; !deadline.passed(); ++number) {
        const CheckRoute way = route ? route() : CheckRoute{};
        const QString source = round_source(way, noted);
        InternetCheck round = check_internet_both(source);
        const ProbeResult probe = probe_sign_in_page(source);
        round.probe = probe.verdict;
        if (unbound_beside_second_path(way)) {
            // Through the PC's other way, a pass (and a sign-in page) says nothing about the device.
            if (round.internet_ok) {
                note_detail(Texts::tr("The Internet checks passed, but not through the RKV3MA: with no address on the PC's link "
                                      "to it, Windows sent them through \"%1\"; they do not count.")
                                .arg(way.second_paths.join(QStringLiteral("\", \""))));
            }
            if (round.web_ok) round.web_detail += Texts::tr(", not through the RKV3MA");
            round.ping_ok = round.web_ok = round.internet_ok = false;
            round.unproven_beside = way.second_paths;
            round.probe = SignInProbe::no_answer;
        } else if (probe.verdict == SignInProbe::sign_in_page && verified_website(round)) {
            // A page over HTTPS with a verified certificate cannot come from a sign-in page: what
            // answered the probe only filters plain HTTP (a DNS filter's block page, a proxy).
            note_detail(Texts::tr("Sign-in page probe %1: %2; the website answered over HTTPS all the same, so no sign-in "
                                  "page holds the Internet.")
                            .arg(settings().PORTAL_PROBE_URL, probe.detail));
            round.probe = SignInProbe::no_answer;  // overruled: it cannot tell
        } else if (probe.verdict == SignInProbe::sign_in_page) {
            note_detail(Texts::tr("Sign-in page probe %1: %2").arg(settings().PORTAL_PROBE_URL, probe.detail));
            round.sign_in_address = probe.sign_in_address;
            round.internet_ok = false;
            if (on_round) on_round(round_note(number, round));
            return round;
        } else if (probe.verdict == SignInProbe::no_answer) {
            note_detail(Texts::tr("Sign-in page probe %1 got no answer: %2").arg(settings().PORTAL_PROBE_URL, probe.detail));
        }
        if (on_round) on_round(round_note(number, round));
        last = round;
        if (round.internet_ok) return round;
        pause(round_pause);
    }
    return last;
}

InternetCheck wait_for_internet(int timeout_seconds, const QString& source_address) {
    return wait_for_internet(timeout_seconds, [source_address] {
        CheckRoute route;
        if (!source_address.isEmpty()) route.on_link = LinkAddress{source_address, {}};
        return route;
    });
}

bool wait_for_sign_in(int timeout_seconds, const std::function<CheckRoute()>& route, const RoundNote& on_round) {
    const Deadline deadline{std::chrono::seconds(timeout_seconds)};
    QString noted;
    for (int number = 1; !deadline.passed(); ++number) {
        const CheckRoute way = route ? route() : CheckRoute{};
        const QString source = round_source(way, noted);
        const auto note = [&](const QString& how) {
            if (on_round) on_round(Texts::tr("Round %1: ").arg(number) + how);
        };
        if (unbound_beside_second_path(way)) {
            note(Texts::tr("not sent, ") + not_through_device());
        } else {
            const ProbeResult probe = probe_sign_in_page(source);
            if (probe.verdict == SignInProbe::passed) {
                note(Texts::tr("signed in"));
                return true;
            }
            note(probe.verdict == SignInProbe::sign_in_page ? Texts::tr("the sign-in page still holds the Internet")
                                                            : Texts::tr("the sign-in check got no answer"));
        }
        pause(round_pause);
    }
    return false;
}

}  // namespace wifi_config
