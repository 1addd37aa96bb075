#include "test_main.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace wifi_config::testing {

void end_test_process(int exit_code) {
#ifdef _WIN32
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exit_code));
#endif
    std::exit(exit_code);
}

}  // namespace wifi_config::testing
