#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>
#include <string_view>

namespace wifi_config {

// Deepest nesting of arrays and objects that a device document may have. Real status
// documents use four levels; reading, copying and freeing nested values recurse, so a
// document nested far deeper would exhaust a worker thread's stack (1 MB on Windows).
constexpr int device_json_max_depth = 64;

// Whether the arrays and objects of a JSON text (outside its strings) nest no deeper than
// the limit. Exact for well-formed JSON; malformed text fails the parse anyway.
bool json_nesting_within(std::string_view utf8, int max_depth = device_json_max_depth);

// The JSON text read by the rules every device document gets: nothing when it is not JSON or
// is nested too deeply.
std::optional<nlohmann::ordered_json> read_device_json(std::string_view utf8);

// A string of a device document as text. Unlike QString::fromUtf8, a leading U+FEFF stays:
// in a JSON string it is a character of the value, not a byte-order mark.
QString json_string_text(const std::string& utf8);

}  // namespace wifi_config
