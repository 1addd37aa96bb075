#pragma once

#include "windows_net/wifi_scan.h"

#include <QString>

namespace wifi_config {

// The WLAN profile document (Windows' WLAN profile schema v1, WPA2-PSK) for ssid and
// password, both XML-escaped; 26 lines, each ending in LF.
QString build_wlan_profile_xml(const QString& ssid, const QString& password);

// Adds a profile for ssid through a temporary file, which exists only while netsh reads it and
// is removed however that ends, asks Windows to connect with the profile, and waits up to
// WIFI_CONNECT_TIMEOUT seconds until Windows reports exactly ssid as its current SSID.
// The password is never put in a message or on a command line. Gives the adapter that reported
// the SSID (its fields empty where netsh's output did not say).
WifiAdapter connect_windows_wifi(const QString& ssid, const QString& password);

// Takes Windows off Wi-Fi and waits up to 15 seconds until it reports no current SSID. A
// disconnect command that fails is a failure only while Windows still reports an SSID.
void disconnect_windows_wifi_for_ethernet();

// Asks Windows to leave its current Wi-Fi and returns: neither waits nor judges the outcome,
// which the caller sees in its next look at the current SSID (a refusal goes to the Details).
void request_windows_wifi_disconnect();

// The name of the profile that Windows' current Wi-Fi connection uses; empty when Windows is on
// no Wi-Fi, netsh fails or its output does not tell (read_netsh_current_profile).
QString current_windows_wifi_profile();

// Deletes the Windows Wi-Fi profile name (from every interface). Gives true when it went, false
// when Windows holds no profile of that name: a missing profile is no failure. A delete that
// netsh refuses while the profile is still there is an operation failure with netsh's words.
bool remove_windows_wifi_profile(const QString& name);

// Asks Windows to connect with its stored profile, which names its own network; neither waits
// for the join nor judges it. A connect that netsh refuses is an operation failure.
void reconnect_windows_wifi(const QString& profile);

// Removes profile files that a run which was killed, crashed or logged off during a connect
// left in the temporary folder (they hold the device passphrase): this user's regular files
// named like the tool's own, older than a minute: a younger one may belong to another run of the
// tool that is adding its profile right now (a profile file lives for seconds). Called at program
// start; gives how many went.
int remove_leftover_windows_profile_files();

}  // namespace wifi_config
