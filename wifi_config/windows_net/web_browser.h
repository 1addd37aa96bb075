#pragma once

#include <QUrl>

#include <functional>

namespace wifi_config {

// Whether address is an http or https address with a host: the only kind the tool opens.
bool is_web_address(const QUrl& address);

// Opens a web address (http or https only) in the user's browser: through the desktop in a window
// program, through Windows' default browser in the command line, which has no desktop of Qt's.
// False when it is no web address or nothing could open it.
bool open_in_browser(const QUrl& address);

// What opens the pages instead (the demo's stand-in browser against the simulator); returns the
// one it replaces. Nothing: the system's again.
using Browser = std::function<bool(const QUrl&)>;
Browser install_browser(Browser browser);

// Windows' default browser for the address, without a shell between (nothing in an address can
// become a command); false elsewhere.
bool open_in_system_browser(const QUrl& address);

}  // namespace wifi_config
