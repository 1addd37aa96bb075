#include "fuzz_support.h"
#include "web_ui/luci_answers.h"

using namespace wifi_config;
using namespace wifi_config::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Answer answer = answer_of(data, size);
    const bool finished = status_is_finish(answer);
    // The word anywhere in the body, in any letter case, always counts.
    if (case_fold(answer.text).contains(QLatin1String("finish"))) require(finished, "\"finish\" in the body was missed");
    return 0;
}
