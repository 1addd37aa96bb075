// Run under Wine, in a folder that holds a planted netsh.exe: starts "netsh" by the tool's full
// path and, for contrast, by Windows' own search for the bare name. Prints which one each start
// reached ("planted" or "system") and the full path used.
#include "platform/system_folder_win.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// 42 is what the planted program exits with.
const char* started(const wchar_t* application, std::wstring command_line) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application, command_line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process)) {
        return "nothing";
    }
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return code == 42 ? "planted" : "system";
}

}  // namespace

int main() {
    const std::wstring path = wifi_config::system_program_path(L"netsh");
    std::printf("path: %ls\n", path.c_str());
    std::printf("full path: %s\n", started(path.c_str(), L"netsh wlan show interfaces"));
    std::printf("bare name: %s\n", started(nullptr, L"netsh wlan show interfaces"));
    return 0;
}
