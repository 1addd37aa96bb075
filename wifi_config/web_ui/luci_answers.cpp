#include "web_ui/luci_answers.h"

#include "failures.h"
#include "http/device_json.h"
#include "http/http_session.h"
#include "text.h"
#include "web_ui/page_text.h"

namespace wifi_config {

namespace {

using json = nlohmann::ordered_json;

// ---- token -------------------------------------------------------------------------------

QString token_in(const QString& source) {
    const auto token = next_token_span(source);
    return token ? source.mid(token->first, token->second - token->first) : QString();
}

// ---- login form ---------------------------------------------------------------------------

bool ends_with_ignoring_case(const QString& text, qsizetype end, QLatin1String word) {
    return end >= word.size() && QStringView(text).mid(end - word.size(), word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// The value of an attribute that starts at from (behind "name="): quoted by either quote, or
// unquoted up to white space or ">".
Span attribute_value(const QString& text, qsizetype from, qsizetype limit) {
    if (from < limit && is_quote(text[from])) {
        const qsizetype close = text.indexOf(text[from], from + 1);
        return Span{from + 1, close < 0 || close > limit ? limit : close};
    }
    qsizetype end = from;
    while (end < limit && !text[end].isSpace() && text[end] != u'>') ++end;
    return Span{from, end};
}

// Where the body shows the login form's password input (an <input> named luci_password): the
// address in the action attribute of the form that holds it, as a span of the body (empty
// when the form has none). Nothing when there is no such input. Each search goes forward
// once, so a page full of near misses costs time linear in its length.
std::optional<Span> login_form_action(const QString& body) {
    const QLatin1String field("luci_password");
    qsizetype last_open = not_found;   // the last "<" seen
    qsizetype last_close = not_found;  // the last ">" seen
    qsizetype last_form = not_found;   // the last "<form" seen
    qsizetype scanned = 0;
    for (qsizetype at = body.indexOf(field); at >= 0; at = body.indexOf(field, at + 1)) {
        for (; scanned < at; ++scanned) {
            if (body[scanned] == u'<') {
                last_open = scanned;
                if (QStringView(body).mid(scanned, 5).compare(QLatin1String("<form"), Qt::CaseInsensitive) == 0) last_form = scanned;
            } else if (body[scanned] == u'>') {
                last_close = scanned;
            }
        }
        // name=luci_password, name="luci_password" or name='luci_password' ...
        const bool quoted = at > 0 && is_quote(body[at - 1]);
        if (!ends_with_ignoring_case(body, quoted ? at - 1 : at, QLatin1String("name="))) continue;
        const qsizetype after = at + field.size();
        const bool whole = quoted ? after < body.size() && body[after] == body[at - 1]
                                  : after == body.size() || body[after].isSpace() || body[after] == u'>' || body[after] == u'/';
        // ... inside an <input> tag.
        if (!whole || last_open == not_found || last_close > last_open ||
            QStringView(body).mid(last_open, 6).compare(QLatin1String("<input"), Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (last_form == not_found) return Span{0, 0};
        const qsizetype form_end = body.indexOf(u'>', last_form);
        const qsizetype limit = form_end < 0 ? body.size() : form_end;
        for (qsizetype a = body.indexOf(QLatin1String("action="), last_form, Qt::CaseInsensitive); a >= 0 && a < limit;
             a = body.indexOf(QLatin1String("action="), a + 1, Qt::CaseInsensitive)) {
            if (a > 0 && !body[a - 1].isSpace()) continue;  // another attribute ending in "action"
            return attribute_value(body, a + 7, limit);
        }
        return Span{0, 0};
    }
    return std::nullopt;
}

bool says_finish(const json& value) {
    if (!value.is_string()) return false;
    const QString folded = case_fold(trim_whitespace(json_string_text(value.get_ref<const std::string&>())));
    return folded == QLatin1String("finish") || folded == QLatin1String("finished");
}

}  // namespace

QString extract_stok(const QString& url, const QString& text) {
    const QString from_url = token_in(url);
    return from_url.isEmpty() ? token_in(text) : from_url;
}

bool shows_luci_login_form(const QString& text) {
    return login_form_action(text).has_value();
}

QString servicectl_restart_configs(const QString& text) {
    const QLatin1String marker("servicectl/restart/");
    const qsizetype at = text.indexOf(marker);
    if (at < 0) return {};
    // Config names are UCI names joined by commas; nothing else may reach the address.
    qsizetype end = at + marker.size();
    auto config_char = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-' || u == ',';
    };
    while (end < text.size() && config_char(text[end])) ++end;
    return text.mid(at + marker.size(), end - at - marker.size());
}

bool luci_session_expired(const Answer& response) {
    if (response.text.contains(QLatin1String("luci_username")) && extract_stok(response.final_url, response.text).isEmpty()) {
        return true;
    }
    // Stock LuCI renders the login form at the lapsed address itself, so the old token stays
    // in the final URL and in the form's action, which posts back there. A logged-in page
    // carries the token in its menu links too; the login page holds it nowhere else.
    const auto action = login_form_action(response.text);
    if (!action) return false;
    const QString outside_action = response.text.left(action->begin) + QLatin1Char('"') + response.text.mid(action->end);
    return extract_stok(QString(), outside_action).isEmpty();
}

bool status_is_finish(const Answer& response) {
    const QString body = trim_whitespace(response.text);
    if (body.isEmpty()) return false;
    const QByteArray utf8 = body.toUtf8();
    const auto document = read_device_json(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (document && document->is_object()) {
        for (const char* key : {"status", "state", "result"}) {
            if (const auto value = document->find(key); value != document->end() && says_finish(*value)) return true;
        }
    } else if (document && says_finish(*document)) {
        return true;
    }
    return case_fold(response.text).contains(QLatin1String("finish"));
}

bool is_login_page_403(const Answer& answer) {
    return answer.status == 403 && shows_luci_login_form(answer.text);
}

void check_status_unless_login_page(const Answer& answer) {
    if (!is_login_page_403(answer)) check_status(answer);
}

bool login_lapsed(const Answer& answer) {
    if (answer.status == 403) {
        return trim_whitespace(answer.text).isEmpty() || (is_login_page_403(answer) && luci_session_expired(answer));
    }
    return !(answer.status >= 400 && answer.status <= 599) && luci_session_expired(answer);
}

void check_status(const Answer& answer) {
    if (answer.status >= 400 && answer.status <= 599) {
        throw HttpFailure(QStringLiteral("%1 answered with HTTP status %2.")
                              .arg(address_for_message(answer.final_url), QString::number(answer.status)));
    }
}

QString submission_refusal(const QString&) {
    return {};
}

}  // namespace wifi_config
