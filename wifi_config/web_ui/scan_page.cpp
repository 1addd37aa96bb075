#include "web_ui/scan_page.h"

#include "http/device_json.h"
#include "text.h"
#include "web_ui/html_entities.h"
#include "web_ui/page_text.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <vector>

// Device pages come from whatever answers at the device's address, so every search here is
// written to run in time linear (or n log n) in the page, whatever the page holds: positions
// of the things a pattern needs are collected once and looked up, never searched again from
// every candidate start.

namespace wifi_config {

namespace {

using json = nlohmann::ordered_json;
using Positions = std::vector<qsizetype>;

// ---- position tables ---------------------------------------------------------------------

Positions all_positions(const QString& text, QStringView needle, qsizetype from = 0, qsizetype to = -1) {
    Positions found;
    const qsizetype limit = to < 0 ? text.size() : to;
    for (qsizetype at = text.indexOf(needle, from); at >= 0 && at + needle.size() <= limit; at = text.indexOf(needle, at + 1)) {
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
// values, when given, receives the quoted value behind each key's colon (the label the page
// shows for it), read to the first quote of its kind that no backslash escapes. A value that
// would start inside the previous one is not read: each character is then read by one value
// at most.
template <typename Index>
void collect_keys_indexed(const QString& page, Span body, QStringList& keys, QStringList* values) {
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
    qsizetype values_read_to = 0;
    while (i < length) {
        const QChar c = at(i);
        const Index close = c == u'"' ? closing[0][i + 1] : c == u'\'' ? closing[1][i + 1] : none;
        if (close == none) {
            ++i;
            continue;
        }
        keys.append(unescape_key(QStringView(page).mid(body.begin + i + 1, close - i - 1)));
        i = skip_whitespace(page, body.begin + close + 1, body.end) - body.begin + 1;  // behind the colon
        if (values == nullptr) continue;
        const qsizetype open = skip_whitespace(page, body.begin + i, body.end) - body.begin;
        if (open >= length || !is_quote(at(open)) || open < values_read_to) continue;
        qsizetype end = open + 1;
        while (end < length && at(end) != at(open)) end += at(end) == u'\\' ? 2 : 1;
        values_read_to = end + 1;
        if (end < length) values->append(unescape_key(QStringView(page).mid(body.begin + open + 1, end - open - 1)));
    }
}

void collect_keys(const QString& page, Span body, QStringList& keys, QStringList* values) {
    if (body.end - body.begin < std::numeric_limits<std::int32_t>::max() - 2) {
        collect_keys_indexed<std::int32_t>(page, body, keys, values);
    } else {
        collect_keys_indexed<qsizetype>(page, body, keys, values);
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
// quote cannot end a value; each value is then decoded twice. labels, when given, receives
// each such option's label beside its value: the text from the end of its tag to the next
// "<", decoded the same way.
void collect_option_values(const QString& page, const QString& folded, Span content, QStringList& values,
                           QStringList* labels = nullptr) {
    const Positions closers = all_positions(folded, u">", content.begin, content.end);
    const Positions openers = labels != nullptr ? all_positions(folded, u"<", content.begin, content.end) : Positions{};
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
        if (labels != nullptr) {
            const qsizetype label_tag_end = first_at_or_after(closers, close + 1);
            const qsizetype label_begin = label_tag_end == not_found ? content.end : label_tag_end + 1;
            const qsizetype label_end = first_at_or_after(openers, label_begin);
            labels->append(decode_html_entities(
                decode_html_entities(page.mid(label_begin, (label_end == not_found ? content.end : label_end) - label_begin))));
        }
        from = close + 1;
    }
}

// The content of the first <select ... id="...<field>..."> (or name=) up to its first
// </select>, ignoring letter case; field is written in lower case.
std::optional<Span> find_select_content(const QString& page, const QString& folded, QStringView field) {
    const QString select = QStringLiteral("<select");
    if (folded.indexOf(select) < 0) return std::nullopt;
    const Positions closers = all_positions(folded, u">");
    const Positions select_ends = all_positions(folded, u"</select>");
    const Positions field_hits = all_positions(folded, field);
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
        if (hit == not_found || hit + field.size() > close) continue;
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

// What read_scan_page needs beyond the SSIDs, gathered on the same pass over the page.
struct ScanPageExtras {
    QStringList labels;  // the combobox values and the SSID select's option labels
    QString open_encryption;
};

// The option of the encryption select that stands for no encryption: LuCI's value "none", or
// else the option labelled as such. Empty where the page has no encryption select.
QString open_encryption_option(const QString& page_html, const QString& folded) {
    const auto content = find_select_content(page_html, folded, u"sta0_encryption");
    if (!content) return {};
    QStringList values;
    QStringList labels;
    collect_option_values(page_html, folded, *content, values, &labels);
    for (const QString& value : values) {
        if (trim_whitespace(value) == QLatin1String("none")) return value;
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString label = case_fold(trim_whitespace(labels[i]));
        if (label == QLatin1String("no encryption") || label == QLatin1String("none") || label == QLatin1String("open")) {
            return values[i];
        }
    }
    return {};
}

// A label "<name> (NN%)": what stands before the percent in parentheses, and the percent;
// nothing for another label or a percent beyond 100.
std::optional<std::pair<QString, int>> name_and_percent(const QString& label) {
    qsizetype end = label.size();
    while (end > 0 && label[end - 1].isSpace()) --end;
    if (end < 4 || label[end - 1] != u')' || label[end - 2] != u'%') return std::nullopt;
    qsizetype digits = end - 2;
    int percent = 0;
    int scale = 1;
    while (digits > 0 && end - 2 - digits < 3 && label[digits - 1] >= u'0' && label[digits - 1] <= u'9') {
        --digits;
        percent += (label[digits].unicode() - u'0') * scale;
        scale *= 10;
    }
    if (digits == end - 2 || digits == 0 || label[digits - 1] != u'(' || percent > 100) return std::nullopt;
    return std::make_pair(label.left(digits - 1), percent);
}

QStringList read_ssids(const QString& page_html, SsidPagePhases* phases, ScanPageExtras* extras) {
    QElapsedTimer timer;
    if (phases != nullptr) timer.start();
    auto phase_done = [&](qint64 SsidPagePhases::*field) {
        if (phases == nullptr) return;
        phases->*field += timer.nsecsElapsed();
        timer.restart();
    };
    QStringList* labels = extras != nullptr ? &extras->labels : nullptr;

    const QString page = decode_html_entities(page_html);
    phase_done(&SsidPagePhases::entities_ns);
    QStringList candidates;

    if (page.contains(QLatin1String("cbi_combobox_init("))) {
        const Positions closings = object_closings(page);
        const auto exact = find_combobox_body(page, closings,
                                              [](QStringView name) { return name == QLatin1String("cbid.wireless.wifi0.sta0_ssid"); });
        const auto suffix = find_combobox_body(page, closings,
                                               [](QStringView name) { return name.endsWith(QLatin1String("sta0_ssid")); });
        phase_done(&SsidPagePhases::combobox_ns);
        if (exact) collect_keys(page, *exact, candidates, labels);
        // Where both forms find the same call, its keys would only stand twice, and the later
        // copies are dropped as repeats: read them once.
        const bool same_call = exact && suffix && exact->begin == suffix->begin;
        if (suffix && !same_call) collect_keys(page, *suffix, candidates, labels);
        phase_done(&SsidPagePhases::keys_ns);
    }

    // The select element is read from the page as sent (see collect_option_values).
    const QString folded = fold_chars(page_html);
    if (const auto content = find_select_content(page_html, folded, u"sta0_ssid")) {
        collect_option_values(page_html, folded, *content, candidates, labels);
    }
    if (extras != nullptr) extras->open_encryption = open_encryption_option(page_html, folded);
    phase_done(&SsidPagePhases::select_ns);

    QStringList ssids;
    for (const QString& candidate : unique_nonempty(candidates)) {
        if (!is_placeholder(candidate)) ssids.append(candidate);
    }
    phase_done(&SsidPagePhases::filter_ns);
    return ssids;
}

}  // namespace

QStringList extract_luci_ssids(const QString& page_html, SsidPagePhases* phases) {
    return read_ssids(page_html, phases, nullptr);
}

ScanPageNetworks read_scan_page(const QString& page_html) {
    ScanPageExtras extras;
    ScanPageNetworks networks{.ssids = read_ssids(page_html, nullptr, &extras), .quality = {}, .open_encryption = {}};
    networks.open_encryption = extras.open_encryption;
    // Each label is read once and its name looked up: the labels of a hostile page cost their
    // length, however many SSIDs it offers. An SSID is trimmed, and so is the name beside it.
    const QSet<QString> offered(networks.ssids.begin(), networks.ssids.end());
    for (const QString& label : extras.labels) {
        const auto found = name_and_percent(label);
        if (!found) continue;
        const QString name = trim_whitespace(found->first);
        if (offered.contains(name) && !networks.quality.contains(name)) networks.quality.insert(name, found->second);
    }
    return networks;
}

}  // namespace wifi_config
