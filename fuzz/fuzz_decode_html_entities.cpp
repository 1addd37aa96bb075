#include "fuzz_support.h"
#include "web_ui/html_entities.h"

using namespace wifi_config;
using namespace wifi_config::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = text_of(data, size);
    const QString decoded = decode_html_entities(input);
    // Every reference is at least as long as what it stands for.
    require(decoded.size() <= input.size(), "decoding made the text longer");
    require(decoded.isValidUtf16(), "decoding made broken UTF-16", decoded);
    if (!input.contains(u'&')) require(decoded == input, "text without references changed");
    return 0;
}
