// The smallest program seen to hang at its exit the way the Windows program did under Wine:
//   exit_race.exe CHILDREN runtime|direct
// starts itself CHILDREN times, one after the other; each child starts threads that end while it
// ends, each thread with a thread_local object that has a destructor, and then ends through the
// runtime's exit (runtime) or through end_process (direct). The parent prints how many children
// did not end within 10 s, ends them, and exits with that number.
//
// A thread of the MinGW runtime (std::thread, winpthreads) runs its thread_local destructors
// under winpthreads' key lock when it ends. The process's exit ends every other thread wherever it
// stands, then calls the DLLs' detach: libstdc++'s static destructor deletes its key and waits
// for that lock, which a thread that the exit ended may still hold (seen in the program: one
// reader that never let go, no other thread left). Under Wine 8 "runtime" leaves about a third of
// its children hanging there; "direct" none.
#include "platform/process_end.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>

namespace {

thread_local std::string per_thread;

int child(bool direct) {
    per_thread = "main";
    for (int i = 0; i < 16; ++i) {
        std::thread([] {
            per_thread.assign(100, 'x');
            Sleep(GetTickCount() % 3);
        }).detach();
    }
    Sleep(GetTickCount() % 4);
    if (direct) wifi_config::end_process(0);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc == 3 && std::wcscmp(argv[1], L"--child") == 0) return child(std::wcscmp(argv[2], L"direct") == 0);
    if (argc != 3) {
        std::fputs("usage: exit_race CHILDREN runtime|direct\n", stderr);
        return 125;
    }
    const int children = _wtoi(argv[1]);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    int hung = 0;
    for (int i = 0; i < children; ++i) {
        std::wstring command_line = L"\"" + std::wstring(self) + L"\" --child " + argv[2];
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            return 126;
        }
        if (WaitForSingleObject(process.hProcess, 10'000) != WAIT_OBJECT_0) {
            ++hung;
            TerminateProcess(process.hProcess, 1);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    std::printf("%d of %d children did not end within 10 s\n", hung, children);
    return hung;
}
