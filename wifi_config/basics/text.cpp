#include "text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <QSet>

#include <algorithm>

namespace wifi_config {

QString trim_whitespace(const QString& text) {
    // QString::trimmed removes exactly the White_Space characters.
    return text.trimmed();
}

QString case_fold(const QString& text) {
    if (text.isEmpty()) return text;
    static_assert(sizeof(UChar) == sizeof(char16_t));
    const auto* source = reinterpret_cast<const UChar*>(text.utf16());
    const auto source_length = static_cast<int32_t>(text.size());
    // Full folding can grow a text (one "ß" becomes "ss"); a first try with room to spare
    // almost always fits, and ICU reports the exact size when it does not.
    QString folded(text.size() * 2 + 8, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), static_cast<int32_t>(folded.size()), source, source_length,
                                   U_FOLD_CASE_DEFAULT, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        folded.resize(length);
        status = U_ZERO_ERROR;
        length = u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), static_cast<int32_t>(folded.size()), source, source_length,
                               U_FOLD_CASE_DEFAULT, &status);
    }
    if (U_FAILURE(status)) return text.toCaseFolded();  // only on exhausted memory; simple folding is the best left
    folded.resize(length);
    return folded;
}

bool equal_ignoring_case(const QString& a, const QString& b) {
    return case_fold(a) == case_fold(b);
}

bool contains_ignoring_case(const QString& haystack, const QString& needle) {
    return case_fold(haystack).contains(case_fold(needle));
}

int compare_code_points(const QString& a, const QString& b) {
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    const auto [l, r] = std::mismatch(left.begin(), left.end(), right.begin(), right.end());
    if (l == left.end()) return r == right.end() ? 0 : -1;
    if (r == right.end()) return 1;
    return *l < *r ? -1 : 1;
}

QStringList unique_nonempty(const QStringList& texts) {
    QStringList result;
    QSet<QString> seen;
    for (const QString& text : texts) {
        const QString trimmed = trim_whitespace(text);
        if (trimmed.isEmpty() || seen.contains(trimmed)) continue;
        seen.insert(trimmed);
        result.append(trimmed);
    }
    return result;
}

QString seconds_text(int seconds) {
    return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

}  // namespace wifi_config
