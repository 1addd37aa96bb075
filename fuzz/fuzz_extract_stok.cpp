/*
 * Splits the input into address and page, extracts a token from the two, and requires that it
 * holds no separator and occurs in one of them.
 */
#include "fuzz_support.h"
#include "web_ui/luci_answers.h"

using namespace wifi_config;
using namespace wifi_config::fuzzing;

// Input: an address on the first line, the page after it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [url, page] = address_and_page(text_of(data, size));
    const QString token = extract_stok(url, page);
    for (const QChar c : token) {
        require(c != u'/' && c != u'?' && c != u';' && c != u'"' && c != u'\'', "token holds a separator", token);
    }
    // An empty token passes: it means none was found.
    require(token.isEmpty() || url.contains(token) || page.contains(token), "token is not from the input", token);
    return 0;
}
