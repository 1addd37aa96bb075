#include "web_ui/html_entities.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace wifi_config {

namespace {

using html_entities_detail::named_references;

constexpr qsizetype longest_name = 32;  // "CounterClockwiseContourIntegral;"

bool is_ascii_alnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

int decimal_value(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') ? u - '0' : -1;
}

int hex_value(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

void append_code_point(QString& out, char32_t cp) {
    if (cp > 0xFFFF) {
        out.append(QChar(QChar::highSurrogate(cp)));
        out.append(QChar(QChar::lowSurrogate(cp)));
    } else {
        out.append(QChar(static_cast<char16_t>(cp)));
    }
}

using Reference = html_entities_detail::NamedReference;

// The table's entries by their first character, each run sorted as the table is; and the same
// for the legacy names alone (those without a closing semicolon), the only ones a reference
// without a semicolon can match. A look-up searches one short run instead of the whole table.
struct NameIndex {
    struct Run {
        std::vector<const Reference*> entries;
    };
    std::array<Run, 128> all;
    std::array<Run, 128> legacy;
    qsizetype longest_legacy = 0;

    NameIndex() {
        for (const Reference& entry : named_references) {
            const auto first = static_cast<unsigned char>(entry.name.front()) & 0x7F;
            all[first].entries.push_back(&entry);
            if (entry.name.back() != ';') {
                legacy[first].entries.push_back(&entry);
                longest_legacy = std::max(longest_legacy, static_cast<qsizetype>(entry.name.size()));
            }
        }
    }
};

const NameIndex& name_index() {
    static const NameIndex index;
    return index;
}

const Reference* find_in(const std::array<NameIndex::Run, 128>& runs, std::string_view name) {
    const auto& entries = runs[static_cast<unsigned char>(name.front()) & 0x7F].entries;
    const auto it = std::lower_bound(entries.begin(), entries.end(), name,
                                     [](const Reference* entry, std::string_view key) { return entry->name < key; });
    return (it != entries.end() && (*it)->name == name) ? *it : nullptr;
}

// The code points 0x80-0x9F that a numeric reference names are read as Windows-1252, as
// browsers have always done; 0 marks the five bytes that Windows-1252 leaves undefined.
constexpr char32_t windows_1252_c1[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

char32_t numeric_reference_value(char32_t value) {
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
    if (value >= 0x80 && value <= 0x9F && windows_1252_c1[value - 0x80] != 0) return windows_1252_c1[value - 0x80];
    return value;
}

// Tries a numeric reference at text[pos] == '&', text[pos + 1] == '#'. On success appends the
// character and returns the position behind the reference; otherwise returns pos.
qsizetype decode_numeric(const QString& text, qsizetype pos, QString& out) {
    qsizetype i = pos + 2;
    const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
    if (hex) ++i;
    const qsizetype digits_start = i;
    char32_t value = 0;
    while (i < text.size()) {
        const int digit = hex ? hex_value(text[i]) : decimal_value(text[i]);
        if (digit < 0) break;
        // Saturate above the Unicode range: every such value decodes to U+FFFD anyway.
        value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        ++i;
    }
    if (i == digits_start) return pos;  // "&#" or "&#x" without digits stays as written
    if (i < text.size() && text[i] == u';') ++i;
    append_code_point(out, numeric_reference_value(value));
    return i;
}

// Tries a named reference at text[pos] == '&'. Takes the longest name of the table that the
// text continues with; returns pos when there is none. Only the legacy names can match
// without a semicolon, so only their lengths are tried then: a page full of unknown names
// costs a few look-ups each.
qsizetype decode_named(const QString& text, qsizetype pos, QString& out) {
    char run[longest_name + 1];
    qsizetype length = 0;
    qsizetype i = pos + 1;
    while (i < text.size() && is_ascii_alnum(text[i]) && length < longest_name) {
        run[length++] = static_cast<char>(text[i].unicode());
        ++i;
    }
    if (length == 0) return pos;
    const NameIndex& index = name_index();
    const Reference* found = nullptr;
    qsizetype taken = 0;
    if (i < text.size() && text[i] == u';') {
        run[length] = ';';
        found = find_in(index.all, std::string_view(run, static_cast<std::size_t>(length) + 1));
        taken = length + 1;
    }
    for (qsizetype n = std::min(length, index.longest_legacy); !found && n > 0; --n) {
        found = find_in(index.legacy, std::string_view(run, static_cast<std::size_t>(n)));
        taken = n;
    }
    if (!found) return pos;
    append_code_point(out, found->first);
    if (found->second != 0) append_code_point(out, found->second);
    return pos + 1 + taken;
}

}  // namespace

QString decode_html_entities(const QString& text) {
    const qsizetype first = text.indexOf(u'&');
    if (first < 0) return text;
    QString out;
    out.reserve(text.size());
    out.append(QStringView(text).left(first));
    qsizetype pos = first;
    while (pos < text.size()) {
        if (text[pos] != u'&') {
            const qsizetype next = text.indexOf(u'&', pos);
            const qsizetype end = next < 0 ? text.size() : next;
            out.append(QStringView(text).mid(pos, end - pos));
            pos = end;
            continue;
        }
        qsizetype after = pos;
        if (pos + 1 < text.size() && text[pos + 1] == u'#') {
            after = decode_numeric(text, pos, out);
        } else if (pos + 1 < text.size() && is_ascii_alnum(text[pos + 1])) {
            after = decode_named(text, pos, out);
        }
        if (after == pos) {
            out.append(u'&');
            ++pos;
        } else {
            pos = after;
        }
    }
    return out;
}

}  // namespace wifi_config
