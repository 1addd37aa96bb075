#include "web_ui/luci_answers.h"

#include "failures.h"
#include "http/device_json.h"
#include "http/http_session.h"
#include "text.h"
#include "web_ui/html_entities.h"
#include "web_ui/page_text.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::web_ui)
};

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

// ---- the form's refusal -------------------------------------------------------------------

// LuCI's CBI templates mark a field that did not validate with the class cbi-value-error on its
// div (or table cell), whose id is "cbi-<config>-<section>-<option>"; list the section's errors
// (the validator's own message, or "One or more fields contain invalid values!" / "One or more
// required fields have no value!") in a div of class cbi-section-error; and show the map's
// messages in a div of class errorbox before the map. Every table below is built in one pass
// and looked up by binary search, so a page full of near misses costs n log n.

using Positions = std::vector<qsizetype>;

Positions positions_of(const QString& text, QLatin1String needle) {
    Positions found;
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) found.push_back(at);
    return found;
}

// The first position at or after from, or not_found.
qsizetype first_from(const Positions& positions, qsizetype from) {
    const auto it = std::lower_bound(positions.begin(), positions.end(), from);
    return it == positions.end() ? not_found : *it;
}

// The last position before before, or not_found.
qsizetype last_before(const Positions& positions, qsizetype before) {
    const auto it = std::lower_bound(positions.begin(), positions.end(), before);
    return it == positions.begin() ? not_found : *(it - 1);
}

// A copy with A-Z lowered: the markup's words are ASCII, and positions carry over.
QString ascii_lowered(const QString& text) {
    QString lowered = text;
    for (QChar& c : lowered) {
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    }
    return lowered;
}

bool is_class_char(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

enum class Mark { field, section, box };

struct Marked {
    Mark mark;
    qsizetype tag_begin;  // its "<"
    qsizetype tag_end;    // the ">" of its start tag
};

class RefusalReader {
public:
    explicit RefusalReader(const QString& text) : text_(text), lower_(ascii_lowered(text)) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'<') opens_.push_back(i);
            else if (c == u'>') closes_.push_back(i);
            else if (c == u'"') double_quotes_.push_back(i);
            else if (c == u'\'') single_quotes_.push_back(i);
        }
        classes_ = positions_of(lower_, QLatin1String("class="));
        // Script bodies are code, whatever markup their strings hold.
        const Positions ends = positions_of(lower_, QLatin1String("</script"));
        for (qsizetype at = lower_.indexOf(QLatin1String("<script")); at >= 0;) {
            const qsizetype end = first_from(ends, at);
            scripts_.push_back(Span{at, end == not_found ? text.size() : end});
            if (end == not_found) break;
            at = lower_.indexOf(QLatin1String("<script"), end);
        }
    }

    // The elements marked by class, in page order, each once.
    std::vector<Marked> marked() const {
        std::vector<Marked> found;
        const std::pair<QLatin1String, Mark> words[] = {{QLatin1String("cbi-value-error"), Mark::field},
                                                        {QLatin1String("cbi-section-error"), Mark::section},
                                                        {QLatin1String("errorbox"), Mark::box}};
        for (const auto& [word, mark] : words) {
            for (qsizetype at = lower_.indexOf(word); at >= 0; at = lower_.indexOf(word, at + 1)) {
                if (const auto tag = class_tag(at, word.size())) found.push_back(Marked{mark, tag->begin, tag->end});
            }
        }
        std::sort(found.begin(), found.end(), [](const Marked& a, const Marked& b) { return a.tag_begin < b.tag_begin; });
        found.erase(
            std::unique(found.begin(), found.end(), [](const Marked& a, const Marked& b) { return a.tag_begin == b.tag_begin; }),
            found.end());
        return found;
    }

    // The content of the element whose start tag is at [tag_begin, tag_end], up to its own end
    // tag (same-named elements nest) or limit.
    Span content(qsizetype tag_begin, qsizetype tag_end, qsizetype limit) const {
        if (limit <= tag_end) return Span{tag_end + 1, tag_end + 1};
        qsizetype name_end = tag_begin + 1;
        while (name_end < tag_end && is_class_char(lower_[name_end])) ++name_end;
        const QStringView name = QStringView(lower_).mid(tag_begin + 1, name_end - tag_begin - 1);
        int depth = 1;
        const auto first = std::upper_bound(opens_.begin(), opens_.end(), tag_end);
        for (auto it = first; it != opens_.end() && *it < limit; ++it) {
            const qsizetype at = *it;
            const bool closing = at + 1 < lower_.size() && lower_[at + 1] == u'/';
            const qsizetype word = at + (closing ? 2 : 1);
            if (name.isEmpty() || QStringView(lower_).mid(word, name.size()) != name ||
                (word + name.size() < lower_.size() && is_class_char(lower_[word + name.size()]))) {
                continue;
            }
            depth += closing ? -1 : 1;
            if (depth == 0) return Span{tag_end + 1, at};
        }
        return Span{tag_end + 1, limit};
    }

    // The value of the attribute named word (with "=") inside the start tag, or nothing.
    std::optional<Span> attribute(const Positions& hits, qsizetype word_size, qsizetype tag_begin, qsizetype tag_end) const {
        for (auto it = std::lower_bound(hits.begin(), hits.end(), tag_begin); it != hits.end() && *it < tag_end; ++it) {
            if (!text_[*it - 1].isSpace()) continue;  // another attribute ending in the name
            return value_at(*it + word_size, tag_end);
        }
        return std::nullopt;
    }

    // Text of a span as a reader sees it: tags dropped, references decoded, white space
    // collapsed.
    QString plain_text(Span span) const {
        QString kept;
        kept.reserve(span.end - span.begin);
        bool in_tag = false;
        for (qsizetype i = span.begin; i < span.end; ++i) {
            const QChar c = text_[i];
            if (in_tag) {
                if (c == u'>') in_tag = false;
            } else if (c == u'<') {
                in_tag = true;
                kept += u' ';
            } else {
                kept += c;
            }
        }
        return decode_html_entities(kept).simplified();
    }

    const QString& text() const { return text_; }
    const QString& lower() const { return lower_; }

    // The start tag that holds the class word at at in its class attribute, or nothing.
    std::optional<Span> class_tag(qsizetype at, qsizetype size) const {
        if ((at > 0 && is_class_char(lower_[at - 1])) || (at + size < lower_.size() && is_class_char(lower_[at + size]))) {
            return std::nullopt;
        }
        const qsizetype tag_begin = last_before(opens_, at);
        if (tag_begin == not_found || last_before(closes_, at) > tag_begin) return std::nullopt;
        // A tag ends at its first ">", with no other "<" before it: tags found so never overlap.
        const qsizetype tag_end = first_from(closes_, at);
        if (tag_end == not_found || first_from(opens_, tag_begin + 1) < tag_end || in_script(tag_begin)) return std::nullopt;
        const qsizetype attribute = last_before(classes_, at);
        if (attribute == not_found || attribute < tag_begin || !text_[attribute - 1].isSpace()) return std::nullopt;
        const Span value = value_at(attribute + 6, tag_end);
        if (at < value.begin || at + size > value.end) return std::nullopt;
        return Span{tag_begin, tag_end};
    }

private:
    // An attribute value starting at from: quoted by either quote, or unquoted up to white
    // space or the end of the tag.
    Span value_at(qsizetype from, qsizetype tag_end) const {
        if (from < tag_end && is_quote(text_[from])) {
            const qsizetype close = first_from(text_[from] == u'"' ? double_quotes_ : single_quotes_, from + 1);
            return Span{from + 1, close == not_found || close > tag_end ? tag_end : close};
        }
        qsizetype end = from;
        while (end < tag_end && !text_[end].isSpace()) ++end;
        return Span{from, end};
    }

    bool in_script(qsizetype at) const {
        const auto it = std::upper_bound(scripts_.begin(), scripts_.end(), at, [](qsizetype p, const Span& s) { return p < s.begin; });
        return it != scripts_.begin() && at > (it - 1)->begin && at < (it - 1)->end;
    }

    const QString& text_;
    QString lower_;
    Positions opens_, closes_, double_quotes_, single_quotes_, classes_;
    std::vector<Span> scripts_;
};

// What a form option is to the person who typed it.
QString field_words(const QString& option) {
    if (option == QLatin1String("sta0_key")) return Texts::tr("the password");
    if (option == QLatin1String("sta0_ssid")) return Texts::tr("the network name");
    if (option == QLatin1String("sta0_encryption")) return Texts::tr("the encryption");
    if (option.isEmpty()) return Texts::tr("a field");
    return Texts::tr("the field \"%1\"").arg(option);
}

// The UCI option of a marked field: the last part of its div's id "cbi-<config>-<section>-
// <option>", else of the first form id "cbid.<config>.<section>.<option>" in it.
QString marked_option(const RefusalReader& reader, const Positions& ids, const Positions& cbids, const Marked& field, Span content) {
    const QString& text = reader.text();
    if (const auto id = reader.attribute(ids, 3, field.tag_begin, field.tag_end)) {
        const QStringView value = QStringView(text).mid(id->begin, id->end - id->begin);
        const qsizetype dash = value.lastIndexOf(u'-');
        if (value.startsWith(QLatin1String("cbi-")) && dash > 3 && dash + 1 < value.size()) return value.mid(dash + 1).toString();
    }
    const qsizetype cbid = first_from(cbids, content.begin);
    if (cbid == not_found || cbid >= content.end) return {};
    qsizetype end = cbid;
    while (end < content.end && (is_class_char(reader.lower()[end]) || text[end] == u'.')) ++end;
    const QStringView name = QStringView(text).mid(cbid, end - cbid);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 4 ? name.mid(dot + 1).toString() : QString();
}

// "A", "A and B", "A, B and C"; past a few names the rest are "other fields".
QString joined_names(QStringList names) {
    constexpr qsizetype most_named = 4;
    if (names.size() > most_named) {
        names.resize(most_named);
        names.append(Texts::tr("other fields"));
    }
    if (names.size() <= 1) return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + Texts::tr(" and ") + names.last();
}

bool ends_a_sentence(const QString& text) {
    return text.endsWith(u'.') || text.endsWith(u'!') || text.endsWith(u'?') || text.endsWith(u'\u2026');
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
        throw HttpFailure(
            Texts::tr("%1 answered with HTTP status %2.").arg(address_for_message(answer.final_url), QString::number(answer.status)));
    }
}

QString submission_refusal(const QString& text) {
    // A login page is a lapsed login, whatever box it shows.
    if (shows_luci_login_form(text)) return {};
    const RefusalReader reader(text);
    const std::vector<Marked> marked = reader.marked();
    if (marked.empty()) return {};
    const bool in_a_map = reader.lower().contains(QLatin1String("cbi-map"));
    const Positions ids = positions_of(reader.lower(), QLatin1String("id="));
    const Positions cbids = positions_of(reader.lower(), QLatin1String("cbid."));
    const QLatin1String description_class("cbi-value-description");
    const Positions description_hits = positions_of(reader.lower(), description_class);

    QStringList names;  // in page order
    QSet<QString> named;
    QStringList messages;      // the map's and the sections' own words
    QStringList descriptions;  // the refused fields' own
    bool refused = false;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const Marked& element = marked[i];
        // Each element's text stops where the next marked one begins: the texts never overlap.
        const qsizetype limit = i + 1 < marked.size() ? marked[i + 1].tag_begin : text.size();
        const Span content = reader.content(element.tag_begin, element.tag_end, limit);
        if (element.mark == Mark::box && !in_a_map) continue;
        refused = true;
        if (element.mark != Mark::field) {
            messages.append(reader.plain_text(content));
            continue;
        }
        const QString name = field_words(marked_option(reader, ids, cbids, element, content));
        if (!named.contains(name)) {
            named.insert(name);
            names.append(name);
        }
        for (auto it = std::lower_bound(description_hits.begin(), description_hits.end(), content.begin);
             it != description_hits.end() && *it < content.end; ++it) {
            const auto tag = reader.class_tag(*it, description_class.size());
            if (!tag || tag->begin < content.begin || tag->end >= content.end) continue;
            descriptions.append(reader.plain_text(reader.content(tag->begin, tag->end, content.end)));
            break;
        }
    }
    if (!refused) return {};

    QStringList details;
    for (const QString& detail : unique_nonempty(messages + descriptions)) {
        details.append(ends_a_sentence(detail) ? detail : detail + u'.');
    }
    QString detail = details.join(u' ');
    constexpr qsizetype longest_detail = 300;  // a hostile page's box is not worth more
    if (detail.size() > longest_detail) detail = detail.left(longest_detail - 1).trimmed() + u'\u2026';
    const QString what = names.isEmpty() ? Texts::tr("the settings") : joined_names(names);
    if (detail.isEmpty()) return Texts::tr("The RKV3MA's form refused %1.").arg(what);
    return Texts::tr("The RKV3MA's form refused %1: %2").arg(what, detail);
}

}  // namespace wifi_config
