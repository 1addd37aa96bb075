#include "web_ui/parsers.h"

#include "failures.h"
#include "text.h"
#include "web_ui/device_json.h"
#include "web_ui/html_entities.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

// Device pages come from whatever answers at the device's address, so every search here is
// written to run in time linear (or n log n) in the page, whatever the page holds: positions
// of the things a pattern needs are collected once and looked up, never searched again from
// every candidate start.

namespace wifi_config {

namespace {

using json = nlohmann::ordered_json;
using Positions = std::vector<qsizetype>;

constexpr qsizetype not_found = -1;

bool is_quote(QChar c) {
    return c == u'"' || c == u'\'';
}

// ---- token -------------------------------------------------------------------------------

bool is_token_char(QChar c) {
    return c != u'/' && c != u'?' && c != u';' && !is_quote(c);
}

QString token_in(const QString& source) {
    const QString marker = QStringLiteral("stok=");
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = source.indexOf(marker, from);
        if (at < 0) return {};
        const qsizetype start = at + marker.size();
        if (at > 0 && (source[at - 1] == u';' || source[at - 1] == u'/')) {
            qsizetype end = start;
            while (end < source.size() && is_token_char(source[end])) ++end;
            if (end > start) return source.mid(start, end - start);
        }
        from = start;
    }
}

// ---- position tables ---------------------------------------------------------------------

Positions all_positions(const QString& text, QStringView needle, qsizetype from = 0, qsizetype to = -1) {
    Positions found;
    const qsizetype limit = to < 0 ? text.size() : to;
    for (qsizetype at = text.indexOf(needle, from); at >= 0 && at + needle.size() <= limit;
         at = text.indexOf(needle, at + 1)) {
        found.push_back(at);
    }
    return found;
}

// The first position in sorted positions that is at least from, or not_found.
qsizetype first_at_or_after(const Positions& positions, qsizetype from) {
    const auto it = std::lower_bound(positions.begin(), positions.end(), from);
    return it == positions.end() ? not_found : *it;
}

// The last position in sorted positions within [from, before), or not_found.
qsizetype last_within(const Positions& positions, qsizetype from, qsizetype before) {
    const auto it = std::lower_bound(positions.begin(), positions.end(), before);
    if (it == positions.begin()) return not_found;
    const qsizetype last = *(it - 1);
    return last >= from ? last : not_found;
}

qsizetype skip_whitespace(const QString& text, qsizetype at, qsizetype end) {
    while (at < end && text[at].isSpace()) ++at;
    return at;
}

// ---- combobox object ---------------------------------------------------------------------

struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Positions of every "}" that is followed by optional white space and ",": the possible ends
// of a combobox object body, the first one behind the "{" being the shortest body.
Positions object_closings(const QString& page) {
    Positions closings;
    for (qsizetype at = page.indexOf(u'}'); at >= 0; at = page.indexOf(u'}', at + 1)) {
        const qsizetype next = skip_whitespace(page, at + 1, page.size());
        if (next < page.size() && page[next] == u',') closings.push_back(at);
    }
    return closings;
}

// The object body of the first call cbi_combobox_init(<quote><name><quote>, {...}, whose
// name (the quote-free run between the quotes) satisfies accepts_name.
template <typename NameTest>
std::optional<Span> find_combobox_body(const QString& page, const Positions& closings, NameTest accepts_name) {
    const QString call = QStringLiteral("cbi_combobox_init(");
    const qsizetype end = page.size();
    for (qsizetype start = page.indexOf(call); start >= 0; start = page.indexOf(call, start + 1)) {
        qsizetype at = skip_whitespace(page, start + call.size(), end);
        if (at >= end || !is_quote(page[at])) continue;
        const qsizetype name_begin = at + 1;
        qsizetype name_end = name_begin;
        while (name_end < end && !is_quote(page[name_end])) ++name_end;
        if (name_end >= end || !accepts_name(QStringView(page).mid(name_begin, name_end - name_begin))) continue;
        at = skip_whitespace(page, name_end + 1, end);
        if (at >= end || page[at] != u',') continue;
        at = skip_whitespace(page, at + 1, end);
        if (at >= end || page[at] != u'{') continue;
        const qsizetype closing = first_at_or_after(closings, at + 1);
        if (closing == not_found) continue;
        return Span{at + 1, closing};
    }
    return std::nullopt;
}

// A key as the contents of a JSON string; where JSON refuses it, only \" and \' are unescaped.
QString unescape_key(QStringView key) {
    const auto decoded = read_device_json("\"" + key.toUtf8().toStdString() + "\"");
    if (decoded && decoded->is_string()) return json_string_text(decoded->get_ref<const std::string&>());
    QString plain = key.toString();
    plain.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    plain.replace(QStringLiteral("\\'"), QStringLiteral("'"));
    return plain;
}

// The keys of an object body: quoted strings followed by optional white space and ":". A
// quoted string is a quote, then items (a backslash with the next character but a line feed,
// or any one character but the quote that opened the string), then that same quote: an
// apostrophe in a double-quoted SSID is part of it, and so is an escaped quote of either kind.
// Where the items can be read in several ways, the reading that a backtracking search tries
// first wins: each backslash pairs with the next character if the string can still end in a
// key from there. Whether it can depends only on the position and the opening quote, so it is
// worked out once per position and quote kind, from right to left.
template <typename Index>
void collect_keys_indexed(const QString& page, Span body, QStringList& keys) {
    const qsizetype length = body.end - body.begin;
    auto at = [&](qsizetype offset) { return page[body.begin + offset]; };
    constexpr Index none = -1;

    // closing[k][i]: the closing quote that a string opened by quote kind k (0: double, 1:
    // single), read from offset i, ends at; or none. Tables of the body's length, in the
    // narrowest index type that holds it: on large hostile bodies the cost of this pass is
    // mostly the memory it touches.
    std::vector<Index> closing[2];
    for (auto& table : closing) table.assign(static_cast<std::size_t>(length) + 2, none);
    const QChar quote_of[2] = {u'"', u'\''};
    qsizetype next_solid = length;  // the first offset behind i that is not white space
    for (qsizetype i = length - 1; i >= 0; --i) {
        const QChar c = at(i);
        const bool colon_follows = next_solid < length && at(next_solid) == u':';
        const bool escape = c == u'\\' && i + 1 < length && at(i + 1) != u'\n';
        for (int k = 0; k < 2; ++k) {
            std::vector<Index>& table = closing[k];
            if (c == quote_of[k]) {
                table[i] = colon_follows ? static_cast<Index>(i) : none;
            } else {
                const Index end = escape ? table[i + 2] : none;
                table[i] = end == none ? table[i + 1] : end;
            }
        }
        if (!c.isSpace()) next_solid = i;
    }

    qsizetype i = 0;
    while (i < length) {
        const QChar c = at(i);
        const Index close = c == u'"' ? closing[0][i + 1] : c == u'\'' ? closing[1][i + 1] : none;
        if (close == none) {
            ++i;
            continue;
        }
        keys.append(unescape_key(QStringView(page).mid(body.begin + i + 1, close - i - 1)));
        i = skip_whitespace(page, body.begin + close + 1, body.end) - body.begin + 1;  // behind the colon
    }
}

void collect_keys(const QString& page, Span body, QStringList& keys) {
    if (body.end - body.begin < std::numeric_limits<std::int32_t>::max() - 2) {
        collect_keys_indexed<std::int32_t>(page, body, keys);
    } else {
        collect_keys_indexed<qsizetype>(page, body, keys);
    }
}

// ---- select element ----------------------------------------------------------------------

// Pattern searches that ignore letter case read a copy of the page with each character
// simply case-folded; the copy has the page's length, so positions carry over.
QString fold_chars(const QString& page) {
    QString folded(page.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < page.size(); ++i) folded[i] = page[i].toCaseFolded();
    return folded;
}

// Positions of each quote kind in [from, to): an attribute value ends at the kind that
// opened it.
struct QuotePositions {
    Positions double_quotes;
    Positions single_quotes;

    QuotePositions(const QString& page, qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (page[i] == u'"') double_quotes.push_back(i);
            else if (page[i] == u'\'') single_quotes.push_back(i);
        }
    }
    // The first quote of the kind at open behind open, or not_found.
    qsizetype closing(const QString& page, qsizetype open) const {
        return first_at_or_after(page[open] == u'"' ? double_quotes : single_quotes, open + 1);
    }
};

// Values of the <option ... value="..."> elements in content, in order. For one "<option",
// the characters up to "value=" hold no ">", and a backtracking search takes the last
// "value=" that leads to a complete value. Read from the page as sent, so that an encoded
// quote cannot end a value; each value is then decoded twice.
void collect_option_values(const QString& page, const QString& folded, Span content, QStringList& values) {
    const Positions closers = all_positions(folded, u">", content.begin, content.end);
    const QuotePositions quotes(page, content.begin, content.end);
    // value_end[v]: the closing quote of a complete value behind "value=" at v.
    Positions usable;
    std::vector<qsizetype> value_end;
    for (const qsizetype v : all_positions(folded, u"value=", content.begin, content.end)) {
        const qsizetype open = v + 6;
        if (open >= content.end || !is_quote(page[open])) continue;
        const qsizetype close = quotes.closing(page, open);
        if (close == not_found || close == open + 1) continue;
        usable.push_back(v);
        value_end.push_back(close);
    }
    const QString option = QStringLiteral("<option");
    qsizetype from = content.begin;
    for (;;) {
        const qsizetype start = folded.indexOf(option, from);
        if (start < 0 || start + option.size() > content.end) return;
        qsizetype tag_end = first_at_or_after(closers, start + option.size());
        if (tag_end == not_found) tag_end = content.end;
        const qsizetype v = last_within(usable, start + option.size() + 1, tag_end);
        if (v == not_found) {
            from = start + 1;
            continue;
        }
        const auto index = static_cast<std::size_t>(std::lower_bound(usable.begin(), usable.end(), v) - usable.begin());
        const qsizetype close = value_end[index];
        values.append(decode_html_entities(decode_html_entities(page.mid(v + 7, close - v - 7))));
        from = close + 1;
    }
}

// The content of the first <select ... id="...sta0_ssid..."> (or name=) up to its first
// </select>, ignoring letter case.
std::optional<Span> find_select_content(const QString& page, const QString& folded) {
    const QString select = QStringLiteral("<select");
    if (folded.indexOf(select) < 0) return std::nullopt;
    const Positions closers = all_positions(folded, u">");
    const Positions select_ends = all_positions(folded, u"</select>");
    const Positions field_hits = all_positions(folded, u"sta0_ssid");
    const QuotePositions quotes(page, 0, page.size());

    // Every "id=" or "name=" that leads to a complete match, with the content it opens.
    Positions usable;
    std::vector<Span> contents;
    Positions attributes = all_positions(folded, u"id=");
    Positions names = all_positions(folded, u"name=");
    std::vector<std::pair<qsizetype, qsizetype>> starts;  // (position, length of "id=" or "name=")
    for (const qsizetype a : attributes) starts.emplace_back(a, 3);
    for (const qsizetype a : names) starts.emplace_back(a, 5);
    std::sort(starts.begin(), starts.end());
    for (const auto& [a, word] : starts) {
        const qsizetype open = a + word;
        if (open >= page.size() || !is_quote(page[open])) continue;
        const qsizetype close = quotes.closing(page, open);
        if (close == not_found) continue;
        const qsizetype hit = first_at_or_after(field_hits, open + 1);
        if (hit == not_found || hit + 9 > close) continue;
        const qsizetype tag_end = first_at_or_after(closers, close + 1);
        if (tag_end == not_found) continue;
        const qsizetype content_end = first_at_or_after(select_ends, tag_end + 1);
        if (content_end == not_found) continue;
        usable.push_back(a);
        contents.push_back(Span{tag_end + 1, content_end});
    }

    for (qsizetype start = folded.indexOf(select); start >= 0; start = folded.indexOf(select, start + 1)) {
        qsizetype tag_end = first_at_or_after(closers, start + select.size());
        if (tag_end == not_found) tag_end = page.size();
        const qsizetype a = last_within(usable, start + select.size() + 1, tag_end);
        if (a == not_found) continue;
        const auto index = static_cast<std::size_t>(std::lower_bound(usable.begin(), usable.end(), a) - usable.begin());
        return contents[index];
    }
    return std::nullopt;
}

bool is_placeholder(const QString& candidate) {
    static const QStringList placeholders = {QStringLiteral("-"), QStringLiteral("--"), QStringLiteral("custom"),
                                             QStringLiteral("manual"), QStringLiteral("unspecified")};
    return placeholders.contains(case_fold(candidate));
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

// ---- status documents --------------------------------------------------------------------

bool says_finish(const json& value) {
    if (!value.is_string()) return false;
    const QString folded = case_fold(trim_whitespace(json_string_text(value.get_ref<const std::string&>())));
    return folded == QLatin1String("finish") || folded == QLatin1String("finished");
}

const json* member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool is_text(const json* value, const char* expected) {
    return value != nullptr && value->is_string() && value->get_ref<const std::string&>() == expected;
}

bool is_true(const json* value) {
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

QString member_text(const json& object, const char* key) {
    const json* value = member(object, key);
    return value == nullptr ? QString() : json_value_text(*value);
}

json member_or(const json& object, const char* key, json fallback) {
    const json* value = member(object, key);
    return value == nullptr ? std::move(fallback) : *value;
}

qint64 saturate(double value) {
    constexpr double limit = 9223372036854775807.0;  // 2^63, the first double beyond qint64
    if (value >= limit) return std::numeric_limits<qint64>::max();
    if (value <= -limit) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);  // cuts toward zero
}

// A whole decimal number with an optional sign and white space around it; nothing otherwise.
// Beyond the range of qint64 it saturates at the nearer end.
std::optional<qint64> whole_number(const QString& text) {
    const QString trimmed = trim_whitespace(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) negative = trimmed[i++] == u'-';
    if (i == trimmed.size()) return std::nullopt;
    // The magnitude is built unsigned: the most negative qint64 has no positive counterpart.
    const std::uint64_t most = negative ? std::uint64_t(std::numeric_limits<qint64>::max()) + 1
                                        : std::uint64_t(std::numeric_limits<qint64>::max());
    std::uint64_t magnitude = 0;
    for (; i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        if (c < '0' || c > '9') return std::nullopt;
        const unsigned digit = c - '0';
        magnitude = magnitude > (most - digit) / 10 ? most : magnitude * 10 + digit;  // saturates
    }
    if (!negative) return static_cast<qint64>(magnitude);
    return magnitude == most ? std::numeric_limits<qint64>::min() : -static_cast<qint64>(magnitude);
}

// At most length characters of a value shown in a message, never cutting a surrogate pair.
constexpr qsizetype shown_value_length = 200;
QString shortened(const QString& text, qsizetype length) {
    if (text.size() <= length) return text;
    if (text[length - 1].isHighSurrogate()) --length;
    return text.left(length) + QChar(0x2026);
}

}  // namespace

QString json_value_text(const json& value) {
    if (value.is_string()) return json_string_text(value.get_ref<const std::string&>());
    if (value.is_null()) return {};
    return json_string_text(value.dump());
}

QString extract_stok(const QString& url, const QString& text) {
    const QString from_url = token_in(url);
    return from_url.isEmpty() ? token_in(text) : from_url;
}

QStringList extract_luci_ssids(const QString& page_html, SsidPagePhases* phases) {
    QElapsedTimer timer;
    if (phases != nullptr) timer.start();
    auto phase_done = [&](qint64 SsidPagePhases::*field) {
        if (phases == nullptr) return;
        phases->*field += timer.nsecsElapsed();
        timer.restart();
    };

    const QString page = decode_html_entities(page_html);
    phase_done(&SsidPagePhases::entities_ns);
    QStringList candidates;

    if (page.contains(QLatin1String("cbi_combobox_init("))) {
        const Positions closings = object_closings(page);
        const auto exact = find_combobox_body(page, closings, [](QStringView name) {
            return name == QLatin1String("cbid.wireless.wifi0.sta0_ssid");
        });
        const auto suffix = find_combobox_body(page, closings, [](QStringView name) {
            return name.endsWith(QLatin1String("sta0_ssid"));
        });
        phase_done(&SsidPagePhases::combobox_ns);
        if (exact) collect_keys(page, *exact, candidates);
        // Where both forms find the same call, its keys would only stand twice, and the later
        // copies are dropped as repeats: read them once.
        const bool same_call = exact && suffix && exact->begin == suffix->begin;
        if (suffix && !same_call) collect_keys(page, *suffix, candidates);
        phase_done(&SsidPagePhases::keys_ns);
    }

    // The select element is read from the page as sent (see collect_option_values).
    const QString folded = fold_chars(page_html);
    if (const auto content = find_select_content(page_html, folded)) {
        collect_option_values(page_html, folded, *content, candidates);
    }
    phase_done(&SsidPagePhases::select_ns);

    QStringList ssids;
    for (const QString& candidate : unique_nonempty(candidates)) {
        if (!is_placeholder(candidate)) ssids.append(candidate);
    }
    phase_done(&SsidPagePhases::filter_ns);
    return ssids;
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
    const QString outside_action =
        response.text.left(action->begin) + QLatin1Char('"') + response.text.mid(action->end);
    return extract_stok(QString(), outside_action).isEmpty();
}

bool status_is_finish(const Answer& response) {
    const QString body = trim_whitespace(response.text);
    if (body.isEmpty()) return false;
    const QByteArray utf8 = body.toUtf8();
    const auto document = read_device_json(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (document && document->is_object()) {
        for (const char* key : {"status", "state", "result"}) {
            if (const json* value = member(*document, key); value != nullptr && says_finish(*value)) return true;
        }
    } else if (document && says_finish(*document)) {
        return true;
    }
    return case_fold(response.text).contains(QLatin1String("finish"));
}

qint64 convert_rate(const json* value) {
    if (value == nullptr) return 0;
    switch (value->type()) {
    case json::value_t::null:
        return 0;
    case json::value_t::boolean:
        return value->get<bool>() ? 1 : 0;
    case json::value_t::number_integer:
        return value->get<std::int64_t>();
    case json::value_t::number_unsigned:
        return static_cast<qint64>(std::min<std::uint64_t>(value->get<std::uint64_t>(), std::numeric_limits<qint64>::max()));
    case json::value_t::number_float:
        return saturate(value->get<double>());
    case json::value_t::string: {
        const QString text = json_string_text(value->get_ref<const std::string&>());
        if (text.isEmpty()) return 0;
        if (const auto number = whole_number(text)) return *number;
        throw DecodeFailure(QStringLiteral("The RKV3MA reported the link rate \"%1\", which is not a whole number.").arg(text));
    }
    case json::value_t::array:
    case json::value_t::object:
        if (value->empty()) return 0;
        [[fallthrough]];
    default:
        throw OperationFailure(QStringLiteral("The RKV3MA reported a link rate in a form that cannot be read: %1")
                                   .arg(shortened(json_string_text(value->dump()), shown_value_length)));
    }
}

std::optional<ApLinkRecord> parse_ap_client_status(const json& status_list) {
    if (!status_list.is_array()) return std::nullopt;
    for (const json& element : status_list) {
        if (!element.is_object()) continue;
        if (!is_text(member(element, "id"), "wifi0.network2")) continue;
        if (!is_text(member(element, "mode"), "Client")) continue;
        if (!is_true(member(element, "up"))) continue;
        const QString bssid = trim_whitespace(member_text(element, "bssid"));
        if (bssid.isEmpty() || bssid == QLatin1String("00:00:00:00:00:00")) continue;
        // A missing association list counts as an empty one: no peer can qualify.
        const json* assoclist = member(element, "assoclist");
        if (assoclist == nullptr || !assoclist->is_object()) continue;
        for (const auto& [peer, entry] : assoclist->items()) {
            if (!entry.is_object()) continue;
            const qint64 rx = convert_rate(member(entry, "rx_rate"));
            const qint64 tx = convert_rate(member(entry, "tx_rate"));
            if (rx > 0 && tx > 0) {
                return ApLinkRecord{member_text(element, "ssid"), bssid, member_or(element, "signal", nullptr),
                                    rx, tx, json_string_text(peer)};
            }
        }
    }
    return std::nullopt;
}

std::optional<WwanRecord> parse_wwan0_status(const json& status_list) {
    if (!status_list.is_array()) return std::nullopt;
    for (const json& element : status_list) {
        if (!element.is_object() || !is_text(member(element, "id"), "wwan0")) continue;
        const json* addresses = member(element, "ipaddrs");
        if (!is_true(member(element, "is_up")) || !is_text(member(element, "proto"), "dhcp") || addresses == nullptr ||
            !addresses->is_array()) {
            return std::nullopt;
        }
        for (const json& entry : *addresses) {
            if (!entry.is_object()) continue;
            const QString ip = trim_whitespace(member_text(entry, "addr"));
            if (ip.isEmpty()) continue;
            return WwanRecord{ip,
                              member_or(entry, "prefix", nullptr),
                              member_or(entry, "netmask", ""),
                              member_or(element, "gwaddr", ""),
                              member_or(element, "dnsaddrs", json::array()),
                              member_or(element, "ifname", ""),
                              member_or(element, "name", "")};
        }
    }
    return std::nullopt;
}

}  // namespace wifi_config
