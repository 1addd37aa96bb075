// Runs a program with extra environment variables and returns its exit code:
//   wine_env.exe [--pid-file FILE] NAME=VALUE ... -- PROGRAM [ARGUMENTS ...]
//   wine_env.exe [--pid-file FILE] NAME=VALUE ... --raw "COMMAND LINE"
// Wine keeps every QT_ variable of the Unix environment from the programs it starts, but a
// Windows parent passes its own environment on unchanged: wine-run starts the test programs
// through this, so that they see QT_QPA_PLATFORM and the rest as they do on Linux.
// --raw hands over a command line exactly as given, as Windows runs an uninstall entry's command
// or a user types one: an installer's /D= and an uninstaller's _?= must stand unquoted, spaces and
// all, which Wine's own quoting of each argument does not allow.
// --pid-file writes the started program's process id (decimal) into FILE, so that wine-run can
// attach the debugger to that very process when it does not end, rather than to another run of
// the same program.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// One argument as CommandLineToArgvW reads it back: quoted when it holds white space or a quote
// or is empty; a quote escaped with a backslash; backslashes doubled before a quote or the end.
std::wstring quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, L'\\');
    out.push_back(L'"');
    return out;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    int i = 1;
    const wchar_t* pid_file = nullptr;
    if (i + 1 < argc && std::wcscmp(argv[i], L"--pid-file") == 0) {
        pid_file = argv[i + 1];
        i += 2;
    }
    for (; i < argc && std::wcscmp(argv[i], L"--") != 0 && std::wcscmp(argv[i], L"--raw") != 0; ++i) {
        std::wstring setting = argv[i];
        const std::size_t equals = setting.find(L'=');
        if (equals == std::wstring::npos) return 125;
        SetEnvironmentVariableW(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str());
    }
    if (i + 1 >= argc) return 125;
    std::wstring command_line;
    if (std::wcscmp(argv[i], L"--raw") == 0) {
        if (i + 2 != argc) return 125;
        command_line = argv[i + 1];
    } else {
        for (int j = i + 1; j < argc; ++j) command_line += (j > i + 1 ? L" " : L"") + quoted(argv[j]);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        return 126;
    }
    if (pid_file != nullptr) {
        if (FILE* file = _wfopen(pid_file, L"w")) {
            std::fprintf(file, "%lu\n", static_cast<unsigned long>(process.dwProcessId));
            std::fclose(file);
        }
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
