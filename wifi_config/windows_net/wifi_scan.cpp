#include "windows_net/wifi_scan.h"

#include "clock.h"
#include "failures.h"
#include "platform/process_start.h"
#include "text.h"
#include "windows_net/command_runner.h"
#include "windows_net/wifi_scan_trigger.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::windows_net)
};

constexpr int network_list_timeout_seconds = 25;
constexpr int interface_list_timeout_seconds = 10;
const QString location_settings_uri = QStringLiteral("ms-settings:privacy-location");

// The result can equal line.size(), so a caller must check it before indexing.
qsizetype skip_whitespace(const QString& line, qsizetype at) {
    while (at < line.size() && line[at].isSpace()) ++at;
    return at;
}

// For a line "<ws>SSID<ws><digits><ws>:<ws><rest>" (numbered) or "<ws>SSID<ws>:<ws><rest>",
// the rest of the line; nothing for any other line.
std::optional<QString> ssid_line_value(const QString& line, bool numbered) {
    // Traced for "SSID 1 : Home" with numbered set: the word ends at 4, the digit is at 5, the
    // colon at 7, and the rest from 9 is "Home". A "BSSID 1 : ..." line fails at once because its
    // first letter is B.
    const QString word = QStringLiteral("SSID");
    qsizetype at = skip_whitespace(line, 0);
    if (!QStringView(line).mid(at).startsWith(word)) return std::nullopt;
    at += word.size();
    if (numbered) {
        const qsizetype after_word = at;
        at = skip_whitespace(line, at);
        if (at == after_word) return std::nullopt;
        const qsizetype digits = at;
        while (at < line.size() && line[at].isDigit()) ++at;
        if (at == digits) return std::nullopt;
    }
    at = skip_whitespace(line, at);
    // Without numbered, "SSID 1 : Home" stops here: the character after the white space is 1, not
    // a colon.
    if (at >= line.size() || line[at] != u':') return std::nullopt;
    // Only the first colon separates, so an SSID such as "a:b" stays whole. White space at the end
    // is kept, and callers compare or return the value only after trimming.
    return line.mid(skip_whitespace(line, at + 1));
}

}  // namespace

QStringList read_netsh_network_ssids(const QString& output) {
    QStringList ssids;
    for (const QString& line : output.split(u'\n')) {
        if (const auto value = ssid_line_value(line, true)) ssids.append(*value);
    }
    return unique_nonempty(ssids);
}

QString read_netsh_current_ssid(const QString& output) {
    for (const QString& line : output.split(u'\n')) {
        // The first matching line decides even when its value is empty; with several connected
        // adapters, the later ones are not looked at.
        if (const auto value = ssid_line_value(line, false)) return trim_whitespace(*value);
    }
    return {};
}

std::optional<WifiAdapter> read_netsh_adapter_on(const QString& output, const QString& ssid) {
    const QString wanted = trim_whitespace(ssid);
    WifiAdapter block;
    bool in_block = false;
    bool holds_ssid = false;
    const QStringList lines = output.split(u'\n');
    // Runs one step past the last line: that extra empty line closes a final block that has no
    // blank line after it.
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        const QString line = i < lines.size() ? lines[i] : QString();
        const qsizetype colon = line.indexOf(QLatin1String(" : "));
        // A line with text but without " : ", such as a heading, neither starts nor ends a block.
        if (colon < 0 || trim_whitespace(line).isEmpty()) {
            if (trim_whitespace(line).isEmpty()) {
                // The answer waits for the end of the block, so that a GUID line is picked up
                // wherever it stands in relation to the SSID line.
                if (in_block && holds_ssid) return block;
                block = {};
                in_block = holds_ssid = false;
            }
            continue;
        }
        const QString label = trim_whitespace(line.left(colon));
        const QString value = trim_whitespace(line.mid(colon + 3));
        if (!in_block) {
            in_block = true;
            block.name = value;
        }
        if (label == QLatin1String("GUID")) block.guid = value;
        // The SSID must match exactly, including letter case, once both sides are trimmed.
        if (const auto named = ssid_line_value(line, false); named && trim_whitespace(*named) == wanted) holds_ssid = true;
    }
    return std::nullopt;
}

QString read_netsh_current_profile(const QString& output) {
    static const QRegularExpression percentage(QStringLiteral("^\\d{1,3}\\s*%$"));
    static const QRegularExpression negative_number(QStringLiteral("^-\\d+$"));
    static const QRegularExpression bare_number(QStringLiteral("^\\d+$"));
    const QStringList lines = output.split(u'\n');
    qsizetype at = 0;
    while (at < lines.size() && !ssid_line_value(lines[at], false)) ++at;
    if (at == lines.size() || trim_whitespace(*ssid_line_value(lines[at], false)).isEmpty()) return {};
    // The values of the connection's lines, from its SSID line to the end of its block.
    QStringList values;
    for (; at < lines.size() && !trim_whitespace(lines[at]).isEmpty(); ++at) {
        const qsizetype colon = lines[at].indexOf(QLatin1String(" : "));
        if (colon >= 0) values.append(trim_whitespace(lines[at].mid(colon + 3)));
    }
    qsizetype signal = -1;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (percentage.match(values[i]).hasMatch()) signal = i;
    }
    if (signal < 0) return {};
    qsizetype profile = signal + 1;
    while (profile < values.size() && negative_number.match(values[profile]).hasMatch()) ++profile;
    if (profile >= values.size() || values[profile].isEmpty() || bare_number.match(values[profile]).hasMatch()) return {};
    return values[profile];
}

QStringList scan_windows_ssids(bool refresh) {
    if (refresh) {
        trigger_windows_wifi_scan();
        pause(std::chrono::milliseconds(1500));
    }
    const CommandResult result = run_command({QStringLiteral("netsh"), QStringLiteral("wlan"), QStringLiteral("show"),
                                              QStringLiteral("networks"), QStringLiteral("mode=bssid")},
                                             network_list_timeout_seconds);
    // Windows 11 24H2 refuses the listing while location access is off, printing the address of
    // the location settings; whether it then exits with an error is not documented.
    const bool location_refused = result.std_out.contains(location_settings_uri) || result.std_err.contains(location_settings_uri);
    if (result.returncode != 0 || location_refused) {
        throw OperationFailure(Texts::tr("Windows Wi-Fi scan failed.\n") + failure_detail(result));
    }
    return read_netsh_network_ssids(result.std_out);
}

QString windows_interfaces_output() {
    const CommandResult result = run_command(
        {QStringLiteral("netsh"), QStringLiteral("wlan"), QStringLiteral("show"), QStringLiteral("interfaces")},
        interface_list_timeout_seconds);
    // A caller cannot tell this failure from output without an SSID: current_windows_ssid is empty
    // in both cases.
    if (result.returncode != 0) return {};
    return result.std_out;
}

QString current_windows_ssid() {
    return read_netsh_current_ssid(windows_interfaces_output());
}

bool is_location_refusal(const QString& message) {
    // Only the message is case-folded, so each entry here must itself be in lower case to match.
    static const QStringList refusal_words = {QStringLiteral("location permission"), QStringLiteral("location services"),
                                              location_settings_uri, QStringLiteral("requires elevation")};
    const QString folded = case_fold(message);
    return std::any_of(refusal_words.begin(), refusal_words.end(), [&](const QString& words) { return folded.contains(words); });
}

void open_windows_location_settings() {
    if (QDesktopServices::openUrl(QUrl(location_settings_uri))) return;
    // "start" takes a window title before its target: the empty argument, quoted as "".
    QProcess fallback;
    prepare_windows_process(fallback);
    fallback.setProcessEnvironment(command_environment());
    fallback.setProgram(windows_program(QStringLiteral("cmd")));
    fallback.setArguments({QStringLiteral("/c"), QStringLiteral("start"), QString(), location_settings_uri});
    if (!fallback.startDetached()) {
        throw OperationFailure(Texts::tr("The Windows location settings could not be opened: %1").arg(fallback.errorString()));
    }
}

}  // namespace wifi_config
