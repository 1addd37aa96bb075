#pragma once

// Helpers shared by the fuzz targets. Every target reads untrusted text the way the tool does
// and checks what must hold whatever the text is; a broken rule aborts with a message, which
// libFuzzer reports as a crash together with the input.

#include "http/http_session.h"
#include "text.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace wifi_config::fuzzing {

// Bytes as the tool reads a body without a declared charset: UTF-8, bad sequences replaced.
inline QString text_of(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A 200 answer whose body is the bytes, read as UTF-8.
inline Answer answer_of(const std::uint8_t* data, std::size_t size) {
    Answer answer;
    answer.status = 200;
    answer.body = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    answer.text = text_of(data, size);
    return answer;
}

// The first line (an address) and the rest (a page), for readers that look at both.
inline std::pair<QString, QString> address_and_page(const QString& input) {
    const qsizetype end = input.indexOf(u'\n');
    if (end < 0) return {input, {}};
    return {input.left(end), input.mid(end + 1)};
}

[[noreturn]] inline void broken(const char* rule, const QString& detail = {}) {
    std::fprintf(stderr, "broken rule: %s %s\n", rule, detail.toUtf8().constData());
    std::abort();
}

inline void require(bool holds, const char* rule, const QString& detail = {}) {
    if (!holds) broken(rule, detail);
}

// What a list of SSIDs shown to the user must be: each trimmed, none empty, none twice.
inline void require_clean_ssid_list(const QStringList& ssids) {
    QSet<QString> seen;
    for (const QString& ssid : ssids) {
        require(!ssid.isEmpty(), "SSID is empty");
        require(ssid == trim_whitespace(ssid), "SSID is not trimmed", ssid);
        require(!seen.contains(ssid), "SSID appears twice", ssid);
        seen.insert(ssid);
    }
}

}  // namespace wifi_config::fuzzing
