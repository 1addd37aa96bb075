// A stand-in for a Windows command ("netsh", "ping") on a system that has none. Built once
// per command name; the name it was started under picks its part.
//
// With RKV3MA_SIM_URL set it asks the simulator (tools/sim/rkv3ma-sim) what to print: it posts
// {"program", "args", "file"} (the file a "filename=" argument names) to <url>/sim/command and
// prints the "stdout" and "stderr" it gets back, ending with "exit".
//
// Otherwise it plays from a scenario folder named by RKV3MA_FAKE_COMMANDS. A call's key is the program
// name followed by its leading words, up to the first argument that starts with "-" or holds
// "=", joined by "-": "netsh wlan show networks mode=bssid" is "netsh-wlan-show-networks",
// "ping -n 4 ..." is "ping". For the n-th call of a key (counting from 1) each of these files
// is read from "<key>.<n>.<field>" if it exists, else from "<key>.<field>":
//   stdout, stderr   bytes written as they are (default: nothing)
//   exit             the exit code (default 0)
//   delay_ms         milliseconds to wait before writing; "hang" waits for an hour
//   linger           (present) first start a child that keeps the standard output and error open
//                    for an hour, as a program that leaves a background process behind; its
//                    process id is written to "<key>.<n>.child"
//   ignore_stop      (present) ignore the polite ways of being asked to end (SIGTERM, SIGINT and
//                    SIGHUP; on Windows the console's control events): only a kill ends it
// Every call is appended to "calls.log" as a JSON array (program, then arguments), its process id
// is written to "<key>.<n>.pid", and the names of the variables in its environment (never their
// values) go to "<key>.<n>.environment", one a line. For a key whose arguments name a file
// ("filename=<path>"), that file's bytes and permission bits at the moment of the call are saved as
// "<key>.<n>.file" and "<key>.<n>.mode" (octal).
//
// Built for Windows, it is installed as netsh.exe, ping.exe and cmd.exe in the system folder of
// a Wine prefix, where the tool starts them by full path, and plays the same parts, as the
// real commands would be seen there:
// - its arguments are what CommandLineToArgvW makes of the raw command line (the rules that
//   Windows programs built with the usual C runtimes follow), and that raw line is appended to
//   "command_lines.log" (one JSON string a line) in the scenario folder;
// - what it prints is written in the console's (OEM) code page, as netsh and ping write into a
//   pipe: text that is valid UTF-8 is converted (characters the page lacks become '?'), other
//   bytes go out as they are;
// - "<key>.<n>.mode" holds the file's owner and access list in SDDL ("sddl:O:...D:...");
// - started with the single argument --rkv3ma-fake-identify it prints "rkv3ma fake <name>", so
//   that tests and the demo can make sure the system's commands are the fakes before they run.
// Started with the arguments --rkv3ma-fake-linger MILLISECONDS it only waits that long: the
// lingering child.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>
#include <shellapi.h>
#else
#include <csignal>

#include <unistd.h>  // environ
#endif

namespace fs = std::filesystem;

namespace {

// Paths and arguments travel as UTF-8 here.
fs::path utf8_path(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

#ifdef _WIN32
std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::optional<std::string> environment(const char* name) {
    const std::wstring wide_name(name, name + std::strlen(name));
    const wchar_t* value = _wgetenv(wide_name.c_str());
    if (value == nullptr) return std::nullopt;
    return utf8(value);
}

// Text for the console's code page, as netsh writes it into a pipe.
std::string console_text(const std::string& bytes) {
    if (bytes.empty()) return bytes;
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (length == 0) return bytes;  // not UTF-8: as given
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
    const int size = WideCharToMultiByte(CP_OEMCP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_OEMCP, 0, wide.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

// The names of the variables in this process's environment.
std::string environment_names() {
    std::string names;
    wchar_t* block = GetEnvironmentStringsW();
    if (block == nullptr) return names;
    for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        const std::wstring text(entry);
        // Windows' per-drive folders are kept as "=C:=C:\...": the name starts after the first "=".
        names += utf8(text.substr(0, text.find(L'=', 1))) + "\n";
    }
    FreeEnvironmentStringsW(block);
    return names;
}

// The file's owner and access list, as SDDL.
std::string file_security(const fs::path& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, parts, nullptr, nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return "missing";
    }
    wchar_t* text = nullptr;
    std::string out = "unreadable";
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, parts, &text, nullptr)) {
        out = "sddl:" + utf8(text);
        LocalFree(text);
    }
    LocalFree(descriptor);
    return out;
}
#else
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::string console_text(const std::string& bytes) {
    return bytes;
}

std::string environment_names() {
    std::string names;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        names += text.substr(0, text.find('=')) + "\n";
    }
    return names;
}

std::string file_security(const fs::path& path) {
    std::error_code error;
    const auto permissions = static_cast<unsigned>(fs::status(path, error).permissions() & fs::perms::mask);
    if (error) return "missing";
    std::ostringstream octal;
    octal << std::oct << permissions;
    return octal.str();
}
#endif

void write_out(const std::string& out, const std::string& err) {
    const std::string console_out = console_text(out);
    const std::string console_err = console_text(err);
    std::fwrite(console_out.data(), 1, console_out.size(), stdout);
    std::fwrite(console_err.data(), 1, console_err.size(), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
}

std::optional<std::string> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

constexpr int linger_milliseconds = 3'600'000;

// A child that holds this process's standard output and error; its process id, or 0.
long start_lingering_child() {
#ifdef _WIN32
    wchar_t self[MAX_PATH];
    if (GetModuleFileNameW(nullptr, self, MAX_PATH) == 0) return 0;
    std::wstring command_line = L"\"" + std::wstring(self) + L"\" --rkv3ma-fake-linger " + std::to_wstring(linger_milliseconds);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process)) {
        return 0;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<long>(process.dwProcessId);
#else
    const pid_t child = fork();
    if (child == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(linger_milliseconds));
        _exit(0);
    }
    return child > 0 ? static_cast<long>(child) : 0;
#endif
}

void ignore_polite_stops() {
#ifdef _WIN32
    SetConsoleCtrlHandler(nullptr, TRUE);
#else
    std::signal(SIGTERM, SIG_IGN);
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
#endif
}

}  // namespace

int ask_simulator(const std::string& url, const std::string& program, const std::vector<std::string>& args) {
    nlohmann::json call = {{"program", program}, {"args", args}, {"file", ""}};
    for (const std::string& arg : args) {
        if (arg.rfind("filename=", 0) == 0) call["file"] = read_file(utf8_path(arg.substr(9))).value_or("");
    }
    httplib::Client simulator(url);
    simulator.set_read_timeout(30, 0);
    const auto answer = simulator.Post("/sim/command", call.dump(), "application/json");
    if (!answer || answer->status != 200) {
        std::cerr << "fake " << program << ": the simulator at " << url << " does not answer\n";
        return 1;
    }
    const nlohmann::json result = nlohmann::json::parse(answer->body, nullptr, false);
    if (!result.is_object()) return 1;
    write_out(result.value("stdout", ""), result.value("stderr", ""));
    return result.value("exit", 1);
}

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // Bytes go out as given: no CR added before LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The arguments as a Windows program sees them; argv would have gone through the ANSI page.
    (void)argc;
    (void)argv;
    const std::wstring raw_line = GetCommandLineW();
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(raw_line.c_str(), &count);
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) words.push_back(utf8(wide[i]));
    LocalFree(wide);
    const std::string raw_command_line = utf8(raw_line);
#else
    const std::vector<std::string> words(argv, argv + argc);
#endif
    if (words.empty()) return 127;
    std::string program = utf8_path(words[0]).stem().string();
    for (char& c : program) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (args.size() == 2 && args[0] == "--rkv3ma-fake-linger") {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoll(args[1].c_str())));
        return 0;
    }
    if (args.size() == 1 && args[0] == "--rkv3ma-fake-identify") {
        std::cout << "rkv3ma fake " << program << "\n";
        return 0;
    }
    if (const auto simulator = environment("RKV3MA_SIM_URL")) return ask_simulator(*simulator, program, args);
    const auto folder = environment("RKV3MA_FAKE_COMMANDS");
    if (!folder) {
        std::cerr << "fake " << program << ": RKV3MA_FAKE_COMMANDS names no scenario folder\n";
        return 127;
    }
    const fs::path dir = utf8_path(*folder);

    std::string key = program;
    for (const std::string& arg : args) {
        if (arg.rfind('-', 0) == 0 || arg.find('=') != std::string::npos) break;
        key += "-" + arg;
    }
    const fs::path counter = dir / (key + ".calls");
    const int call = std::atoi(read_file(counter).value_or("0").c_str()) + 1;
    write_file(counter, std::to_string(call));

#ifdef _WIN32
    const long own_pid = static_cast<long>(GetCurrentProcessId());
#else
    const long own_pid = static_cast<long>(getpid());
#endif
    write_file(dir / (key + "." + std::to_string(call) + ".pid"), std::to_string(own_pid));

    nlohmann::json logged = nlohmann::json::array({program});
    for (const std::string& arg : args) logged.push_back(arg);
    std::ofstream(dir / "calls.log", std::ios::binary | std::ios::app) << logged.dump() << "\n";
#ifdef _WIN32
    std::ofstream(dir / "command_lines.log", std::ios::binary | std::ios::app) << nlohmann::json(raw_command_line).dump() << "\n";
#endif
    write_file(dir / (key + "." + std::to_string(call) + ".environment"), environment_names());

    for (const std::string& arg : args) {
        if (arg.rfind("filename=", 0) != 0) continue;
        const fs::path named = utf8_path(arg.substr(9));
        write_file(dir / (key + "." + std::to_string(call) + ".file"), read_file(named).value_or(""));
        write_file(dir / (key + "." + std::to_string(call) + ".mode"), file_security(named));
    }

    auto field = [&](const std::string& name) {
        if (auto value = read_file(dir / (key + "." + std::to_string(call) + "." + name))) return value;
        return read_file(dir / (key + "." + name));
    };
    if (field("ignore_stop")) ignore_polite_stops();
    if (field("linger")) write_file(dir / (key + "." + std::to_string(call) + ".child"), std::to_string(start_lingering_child()));
    if (const auto delay = field("delay_ms")) {
        const auto wait = delay->rfind("hang", 0) == 0 ? std::chrono::milliseconds(3'600'000)
                                                       : std::chrono::milliseconds(std::atoll(delay->c_str()));
        std::this_thread::sleep_for(wait);
    }
    write_out(field("stdout").value_or(""), field("stderr").value_or(""));
    return std::atoi(field("exit").value_or("0").c_str());
}
