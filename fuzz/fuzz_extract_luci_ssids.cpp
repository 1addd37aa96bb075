/*
 * Reads fuzzer bytes as a scan page and checks the resulting SSID list.
 */
#include "fuzz_support.h"
#include "web_ui/scan_page.h"

using namespace wifi_config;
using namespace wifi_config::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    require_clean_ssid_list(extract_luci_ssids(text_of(data, size)));
    return 0;
}
