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
// Every call is appended to "calls.log" as a JSON array (program, then arguments). For a key
// whose arguments name a file ("filename=<path>"), that file's bytes and permission bits at
// the moment of the call are saved as "<key>.<n>.file" and "<key>.<n>.mode" (octal).
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

int ask_simulator(const std::string& url, const std::string& program, const std::vector<std::string>& args) {
    nlohmann::json call = {{"program", program}, {"args", args}, {"file", ""}};
    for (const std::string& arg : args) {
        if (arg.rfind("filename=", 0) == 0) call["file"] = read_file(fs::path(arg.substr(9))).value_or("");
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
    const std::string out = result.value("stdout", "");
    const std::string err = result.value("stderr", "");
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    return result.value("exit", 1);
}

int main(int argc, char* argv[]) {
    const std::string program = fs::path(argv[0]).stem().string();
    if (const char* simulator = std::getenv("RKV3MA_SIM_URL")) {
        return ask_simulator(simulator, program, std::vector<std::string>(argv + 1, argv + argc));
    }
    const char* folder = std::getenv("RKV3MA_FAKE_COMMANDS");
    if (folder == nullptr) {
        std::cerr << "fake " << program << ": RKV3MA_FAKE_COMMANDS names no scenario folder\n";
        return 127;
    }
    const fs::path dir(folder);
    const std::vector<std::string> args(argv + 1, argv + argc);

    std::string key = program;
    for (const std::string& arg : args) {
        if (arg.rfind('-', 0) == 0 || arg.find('=') != std::string::npos) break;
        key += "-" + arg;
    }
    const fs::path counter = dir / (key + ".calls");
    const int call = std::atoi(read_file(counter).value_or("0").c_str()) + 1;
    write_file(counter, std::to_string(call));

    nlohmann::json logged = nlohmann::json::array({program});
    for (const std::string& arg : args) logged.push_back(arg);
    std::ofstream(dir / "calls.log", std::ios::binary | std::ios::app) << logged.dump() << "\n";

    for (const std::string& arg : args) {
        if (arg.rfind("filename=", 0) != 0) continue;
        const fs::path named(arg.substr(9));
        write_file(dir / (key + "." + std::to_string(call) + ".file"), read_file(named).value_or(""));
        std::error_code error;
        const auto permissions = static_cast<unsigned>(fs::status(named, error).permissions() & fs::perms::mask);
        std::ostringstream octal;
        octal << std::oct << permissions;
        write_file(dir / (key + "." + std::to_string(call) + ".mode"), error ? "missing" : octal.str());
    }

    auto field = [&](const std::string& name) {
        if (auto value = read_file(dir / (key + "." + std::to_string(call) + "." + name))) return value;
        return read_file(dir / (key + "." + name));
    };
    if (const auto delay = field("delay_ms")) {
        const auto wait = delay->rfind("hang", 0) == 0 ? std::chrono::milliseconds(3'600'000)
                                                       : std::chrono::milliseconds(std::atoll(delay->c_str()));
        std::this_thread::sleep_for(wait);
    }
    const std::string out = field("stdout").value_or("");
    const std::string err = field("stderr").value_or("");
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    return std::atoi(field("exit").value_or("0").c_str());
}
