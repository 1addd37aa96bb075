#include "fuzz_support.h"
#include "web_ui/luci_answers.h"

using namespace wifi_config;
using namespace wifi_config::fuzzing;

// Input: the final address on the first line, the body after it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [url, page] = address_and_page(text_of(data, size));
    Answer answer;
    answer.status = 200;
    answer.final_url = url;
    answer.text = page;
    answer.body = page.toUtf8();
    if (luci_session_expired(answer)) {
        // The specified test, or the login form's password input (stock LuCI shows the form at
        // the lapsed address, token and all).
        const bool password_input = page.contains(QLatin1String("luci_password"));
        require(page.contains(QLatin1String("luci_username")) || password_input, "expired without the login form");
        require(extract_stok(url, page).isEmpty() || password_input, "expired although a token is there");
    }
    return 0;
}
