/*
 * Measures nesting on the raw bytes with a plain counter before nlohmann builds a tree, so an
 * over-deep document is refused without one.
 */
#include "http/device_json.h"

namespace wifi_config {

bool json_nesting_within(std::string_view utf8, int max_depth) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (in_string) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // The limit itself passes: with max_depth 2, "[[]]" is accepted and the third bracket
            // of "[[[" fails.
            if (++depth > max_depth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer leaves depth at zero; a negative count would hide later nesting.
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::ordered_json> read_device_json(std::string_view utf8) {
    if (!json_nesting_within(utf8)) return std::nullopt;
    // The false makes a syntax error yield a discarded value instead of an exception.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(utf8.begin(), utf8.end(), nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    return document;
}

QString json_string_text(const std::string& utf8) {
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // fromUtf8 drops these three bytes, U+FEFF in UTF-8, so it is put back.
    if (utf8.size() >= 3 && utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) text.prepend(QChar(0xFEFF));
    return text;
}

}  // namespace wifi_config
