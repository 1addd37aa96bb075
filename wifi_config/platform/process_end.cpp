// The portable counterpart of process_end_win.cpp.
#include "platform/process_end.h"

#include <cstdlib>

namespace wifi_config {

void end_process(int exit_code) {
    std::exit(exit_code);
}

}  // namespace wifi_config
