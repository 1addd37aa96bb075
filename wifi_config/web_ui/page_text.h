#pragma once

// What the readers of device pages share: spans of a page, and the quotes of attribute values.

#include <QString>

namespace wifi_config {

constexpr qsizetype not_found = -1;

inline bool is_quote(QChar c) {
    return c == u'"' || c == u'\'';
}

struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

}  // namespace wifi_config
