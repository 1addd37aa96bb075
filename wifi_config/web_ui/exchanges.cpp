#include "web_ui/exchanges.h"

#include "clock.h"
#include "details.h"
#include "failures.h"
#include "platform/credentials.h"
#include "settings.h"
#include "text.h"
#include "web_ui/luci_answers.h"
#include "web_ui/scan_page.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::web_ui)
};

constexpr int submission_timeout_seconds = 30;
constexpr int status_request_timeout_seconds = 8;

QString luci_path() {
    return device_url(QStringLiteral("/cgi-bin/luci/"));
}

// rest follows the token directly, so it must begin with "/": token "ab12" and rest
// "/servicectl/status" end in ";stok=ab12/servicectl/status". Both values go into one arg() call,
// so a "%1" inside either stays as it is.
QString logged_in_url(const WebUiSession& web_ui, const QString& rest) {
    return device_url(QStringLiteral("/cgi-bin/luci/;stok=%1%2").arg(web_ui.stok, rest));
}

// The status check of a request that carried the token; an answer that shows the lapsed
// login is left to the caller's expiry handling.
Answer checked_logged_in(Answer answer) {
    if (!login_lapsed(answer)) check_status(answer);
    return answer;
}

// GET and POST of the login form; the token that the answer holds, or empty text.
QString login_exchange(HttpSession& session) {
    const Settings& s = settings();
    const QString password = router_password();
    // The GET comes first so that cookies set by the login page are in the session when the form
    // is posted.
    check_status_unless_login_page(session.get(luci_path(), s.HTTP_TIMEOUT));
    const Answer answer = session.post_form(
        luci_path(), {{QStringLiteral("luci_username"), s.ROUTER_USERNAME}, {QStringLiteral("luci_password"), password}},
        s.HTTP_TIMEOUT);
    check_status_unless_login_page(answer);
    return extract_stok(answer.final_url, answer.text);
}

// The time is appended to rest as it stands, so rest must already end in "?_=".
Answer status_request(const WebUiSession& web_ui, const QString& rest) {
    return checked_logged_in(
        web_ui.session->get(logged_in_url(web_ui, rest + time_query_value(wall_now())), status_request_timeout_seconds));
}

// Stock LuCI's apply page starts the reload from its script; where the answer asks for it,
// ask as that script does. The restart takes the device's Wi-Fi down, so the answer may
// never come: a failure here is no failure of the submission.
void request_restart_if_asked(const WebUiSession& web_ui, const Answer& accepted) {
    const QString configs = servicectl_restart_configs(accepted.text);
    if (configs.isEmpty()) return;
    try {
        // The answer's status is not looked at, and only HttpFailure is swallowed; other
        // exceptions still end the submission.
        web_ui.session->get(logged_in_url(web_ui, QStringLiteral("/servicectl/restart/") + configs), status_request_timeout_seconds);
    } catch (const HttpFailure&) {
    }
}

}  // namespace

QString time_query_value(double seconds) {
    char buffer[64];
    // Without a precision to_chars writes the fewest digits and ignores the locale, so 5.0 comes
    // out as "5" and gets its ".0" below, while 5.25 is left alone.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, error == std::errc() ? end - buffer : 0);
    if (!text.contains(u'.')) text += QStringLiteral(".0");
    return text;
}

bool rkv3ma_is_reachable(const SourceAddress& source, int timeout_seconds) {
    try {
        const long status = HttpSession(Peer::device, source).get_status(settings().BASE_URL, timeout_seconds, probe_user_agent);
        if (status < 500) return true;
        note_detail(Texts::tr("%1 answered HTTP %2.").arg(settings().BASE_URL, QString::number(status)));
    } catch (const HttpFailure& failure) {
        note_detail(failure.message());
    }
    return false;
}

bool wait_until_reachable(const SourceAddress& source, std::chrono::seconds within, std::chrono::seconds every) {
    const Deadline deadline{within};
    while (!deadline.passed()) {
        if (rkv3ma_is_reachable(source)) return true;
        pause(every);
    }
    return false;
}

void check_rkv3ma_access(const SourceAddress& source) {
    check_status_unless_login_page(sessionless_get(luci_path(), settings().HTTP_TIMEOUT, Peer::device, {}, source));
}

void login(WebUiSession& web_ui) {
    web_ui.stok = login_exchange(*web_ui.session);
    if (web_ui.stok.isEmpty()) {
        throw OperationFailure(Texts::tr("LuCI login failed. Check the RKV3MA connection and the admin password."),
                               RunCause::login_refused);
    }
}

void login_again(WebUiSession& web_ui) {
    const QString renewed = login_exchange(*web_ui.session);
    if (renewed.isEmpty()) throw OperationFailure(Texts::tr("Unable to renew the LuCI login session."));
    web_ui.stok = renewed;
}

ScanPageNetworks scan_router_wifi(WebUiSession& web_ui) {
    const Answer answer = checked_logged_in(
        web_ui.session->get(logged_in_url(web_ui, QStringLiteral("/admin/network/wwan?scan_start=1&tab=wireless.wifi0=sta0")),
                            settings().ROUTER_SCAN_TIMEOUT));
    if (login_lapsed(answer)) throw OperationFailure(Texts::tr("The LuCI session expired during the Wi-Fi scan."));
    return read_scan_page(answer.text);
}

QString wpa_key_problem(const QString& key) {
    // The form and the passphrase count bytes: "é" is two.
    const qsizetype length = key.toUtf8().size();
    if (length == 64) {
        const bool hexadecimal = std::all_of(key.begin(), key.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        });
        if (hexadecimal) return {};
        return Texts::tr("A Wi-Fi password of 64 characters must be 64 hexadecimal digits (0-9, a-f); a passphrase has 8 to 63 "
                         "characters.");
    }
    if (length >= 8 && length <= 63) return {};
    if (length != key.size()) {
        return Texts::tr("A Wi-Fi password (WPA/WPA2) has 8 to 63 characters, or 64 hexadecimal digits; this one counts %1 "
                         "(letters such as \u00e9 count twice).")
            .arg(length);
    }
    return Texts::tr("A Wi-Fi password (WPA/WPA2) has 8 to 63 characters, or 64 hexadecimal digits; this one has %1.").arg(length);
}

void apply_wireless_settings(WebUiSession& web_ui, const StaSettings& sta) {
    const QString disabled = sta.disabled ? QStringLiteral("1") : QStringLiteral("0");
    const FormFields form = {
        {QStringLiteral("cbi.submit"), QStringLiteral("1")},
        {QStringLiteral("cbi.apply"), QStringLiteral("Apply")},
        {QStringLiteral("cbi.cbe.wireless.wifi0.sta0_disabled"), QStringLiteral("0")},
        {QStringLiteral("cbid.wireless.wifi0.sta0_disabled"), disabled},
        {QStringLiteral("cbid.wireless.wifi0.sta0_ssid"), sta.ssid},
        {QStringLiteral("cbid.wireless.wifi0.sta0_encryption"), sta.encryption},
        {QStringLiteral("cbid.wireless.wifi0.sta0_key"), sta.key},
    };
    auto submit = [&] {
        return checked_logged_in(
            web_ui.session->post_form(logged_in_url(web_ui, QStringLiteral("/admin/network/wwan")), form, submission_timeout_seconds));
    };
    Answer accepted = submit();
    if (login_lapsed(accepted)) {
        login_again(web_ui);
        accepted = submit();
        if (login_lapsed(accepted)) throw OperationFailure(Texts::tr("The LuCI session expired while applying settings."));
    }
    // A form that did not validate is shown again, and nothing was stored.
    if (const QString refusal = submission_refusal(accepted.text); !refusal.isEmpty()) throw FormRefusal(refusal);
    request_restart_if_asked(web_ui, accepted);
}

Answer request_service_status(const WebUiSession& web_ui) {
    return status_request(web_ui, QStringLiteral("/servicectl/status?_="));
}

Answer request_wireless_status(const WebUiSession& web_ui) {
    return status_request(web_ui, QStringLiteral("/admin/network/wireless_status/wifi0.network1,wifi0.network2?_="));
}

Answer request_interface_status(const WebUiSession& web_ui) {
    return status_request(web_ui, QStringLiteral("/admin/network/iface_status/wan6_4g,wan_4g,wan_wired,wwan0?_="));
}

}  // namespace wifi_config
