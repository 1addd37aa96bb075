#pragma once

namespace wifi_config {

// Ends the program with exit_code once everything of its own has stopped (its window and flow
// destroyed, their workers waited for) and nothing is left for the runtime's teardown to do.
//
// On Windows the process ends at once after standard output and error are flushed: the MinGW
// runtime's own teardown at exit (the DLL detach of libstdc++, whose static destructor waits
// for winpthreads' key lock) can wait forever for a thread that the exit has already ended
// while it held that lock. Elsewhere the program exits as usual.
[[noreturn]] void end_process(int exit_code);

}  // namespace wifi_config
