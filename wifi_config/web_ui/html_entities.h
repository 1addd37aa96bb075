#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <string_view>

namespace wifi_config {

// Decodes the character references of a piece of HTML text by the HTML5 rules for text
// content (no attribute-value exception): named references by the longest name in the
// standard's table (legacy names also without their semicolon), decimal and hexadecimal
// references with the standard's replacements. Anything that is not a reference stays as written.
QString decode_html_entities(const QString& text);

namespace html_entities_detail {

struct NamedReference {
    std::string_view name;  // without the leading "&"; ends in ";" unless it is a legacy form
    char32_t first;
    char32_t second;  // 0 when the reference stands for one code point
};

constexpr std::size_t named_reference_count = 2231;
extern const std::array<NamedReference, named_reference_count> named_references;

}  // namespace html_entities_detail

}  // namespace wifi_config
