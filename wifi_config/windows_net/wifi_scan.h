#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace wifi_config {

// The SSIDs of "netsh wlan show networks mode=bssid" output: every line "SSID <number> : <ssid>"
// (the word in capitals, at the start but for white space), trimmed, empty ones and repeats
// dropped, in first-seen order.
QStringList read_netsh_network_ssids(const QString& output);

// The SSID of the first "SSID : <ssid>" line of "netsh wlan show interfaces" output, trimmed;
// empty when there is none.
QString read_netsh_current_ssid(const QString& output);

// A Wi-Fi adapter as "netsh wlan show interfaces" names it.
struct WifiAdapter {
    QString name;  // the connection name ("Wi-Fi"): the value of the first line of its block
    QString guid;  // the value of its "GUID" line
};

// The adapter of "netsh wlan show interfaces" output whose "SSID : <ssid>" line holds ssid
// (trimmed, exactly). Each adapter is a block of "<label> : <value>" lines between blank lines,
// its name first whatever the language of the labels.
std::optional<WifiAdapter> read_netsh_adapter_on(const QString& output, const QString& ssid);

// The profile of the current connection in "netsh wlan show interfaces" output, trimmed; empty
// when there is no current SSID or the line cannot be told. Its label is translated, so it is
// found by where netsh puts it in the block of the first SSID line: after the signal line (the
// block's last value that is a percentage), past an Rssi line (a negative number) where Windows
// 11 prints one. What follows it (Windows 11's QoS lines) holds bare numbers, which no profile
// line is taken to be.
QString read_netsh_current_profile(const QString& output);

// The SSIDs that Windows sees. With refresh, asks for a fresh scan and pauses 1.5 s first.
// A non-zero exit status of netsh is an operation failure that carries netsh's own words.
QStringList scan_windows_ssids(bool refresh = true);

// The SSID Windows is connected to; empty when it is connected to none or netsh fails.
QString current_windows_ssid();
// The whole "netsh wlan show interfaces" output; empty when netsh fails.
QString windows_interfaces_output();

// Whether the message of a failed scan says that Windows refused it for want of location
// access (its words, the settings address, or the elevation request), in any letter case.
bool is_location_refusal(const QString& message);

// Opens the Settings page where location access is granted, falling back to "cmd /c start".
void open_windows_location_settings();

}  // namespace wifi_config
