#include "fuzz_support.h"
#include "windows_net/wifi_scan.h"

using namespace wifi_config;
using namespace wifi_config::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString ssid = read_netsh_current_ssid(text_of(data, size));
    require(ssid == trim_whitespace(ssid), "SSID not trimmed", ssid);
    require(!ssid.contains(u'\n'), "SSID runs over a line end", ssid);
    return 0;
}
