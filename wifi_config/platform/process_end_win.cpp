#include "platform/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <windows.h>

namespace wifi_config {

void end_process(int exit_code) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // Ends every thread of the process, this one included, with no DLL detach and no
    // static destructor.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exit_code));
    std::_Exit(exit_code);  // not reached: the call above does not return for its own process
}

}  // namespace wifi_config
