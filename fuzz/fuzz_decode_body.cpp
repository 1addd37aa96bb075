#include "fuzz_support.h"
#include "http/http_session.h"

using namespace wifi_config;
using namespace wifi_config::fuzzing;

// Input: the charset a device declares, one line, then the body's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype end = input.indexOf('\n');
    const QByteArray charset = end < 0 ? input : input.left(end);
    const QByteArray body = end < 0 ? QByteArray() : input.mid(end + 1);
    const QString text = decode_body(body, charset);
    require(!body.isEmpty() || text.isEmpty(), "an empty body gave text");
    // Whatever the charset, the text is well-formed UTF-16: later readers take it as it is.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) {
            require(i + 1 < text.size() && text[i + 1].isLowSurrogate(), "lone high surrogate", charset);
            ++i;
        } else {
            require(!text[i].isLowSurrogate(), "lone low surrogate", charset);
        }
    }
    return 0;
}
