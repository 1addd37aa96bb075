#include "failures.h"
#include "fuzz_support.h"
#include "web_ui/status_documents.h"

using namespace wifi_config;
using namespace wifi_config::fuzzing;

// From the raw body through the JSON reader, as the wireless status arrives.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Answer answer = answer_of(data, size);
    try {
        const auto record = parse_ap_client_status(answer.json());
        if (!record) return 0;
        require(record->rx_rate > 0 && record->tx_rate > 0, "link without both rates");
        require(!record->bssid.isEmpty(), "link without BSSID");
        require(record->bssid == trim_whitespace(record->bssid), "BSSID not trimmed", record->bssid);
        bool all_zero = true;
        for (const QChar c : record->bssid) all_zero = all_zero && (c == u'0' || c == u':');
        require(!all_zero, "all-zero BSSID", record->bssid);
    } catch (const DecodeFailure&) {
        // not JSON, or a rate that is no number: the tool reports it
    } catch (const OperationFailure&) {
        // a rate in a form that cannot be read: the tool reports it
    }
    return 0;
}
