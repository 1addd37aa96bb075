#pragma once

#include <QString>
#include <QStringList>

namespace wifi_config {

// The SSIDs of "netsh wlan show networks mode=bssid" output: every line "SSID <number> : <ssid>"
// (the word in capitals, at the start but for white space), trimmed, empty ones and repeats
// dropped, in first-seen order.
QStringList read_netsh_network_ssids(const QString& output);

// The SSID of the first "SSID : <ssid>" line of "netsh wlan show interfaces" output, trimmed;
// empty when there is none.
QString read_netsh_current_ssid(const QString& output);

// The SSIDs that Windows sees. With refresh, asks for a fresh scan and pauses 1.5 s first.
// A non-zero exit status of netsh is an operation failure that carries netsh's own words.
QStringList scan_windows_ssids(bool refresh = true);

// The SSID Windows is connected to; empty when it is connected to none or netsh fails.
QString current_windows_ssid();

// Whether the message of a failed scan says that Windows refused it for want of location
// access (its words, the settings address, or the elevation request), in any letter case.
bool is_location_refusal(const QString& message);

// Opens the Settings page where location access is granted, falling back to "cmd /c start".
void open_windows_location_settings();

}  // namespace wifi_config
