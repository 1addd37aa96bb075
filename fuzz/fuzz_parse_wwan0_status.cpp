#include "failures.h"
#include "fuzz_support.h"
#include "web_ui/status_documents.h"

using namespace wifi_config;
using namespace wifi_config::fuzzing;

// From the raw body through the JSON reader, as the interface status arrives.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Answer answer = answer_of(data, size);
    try {
        const auto record = parse_wwan0_status(answer.json());
        if (!record) return 0;
        require(!record->ip.isEmpty(), "WWAN record without address");
        require(record->ip == trim_whitespace(record->ip), "WWAN address not trimmed", record->ip);
    } catch (const DecodeFailure&) {
        // not JSON: the tool reports it
    }
    return 0;
}
