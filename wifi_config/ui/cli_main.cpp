// rkv3ma-wifi-config-cli: the setup without a window, for technicians who set up many devices
// (rkv3ma-wifi-config-cli --help). A console program, so that a command prompt or a script
// waits for it, sees its lines and gets its exit status.
#include <cstdio>

#ifdef _WIN32
#include "flow/unattended.h"
#include "http/http_session.h"
#include "windows_net/wifi_connection.h"

#include <QCoreApplication>

#include <windows.h>
#endif

int main(int argc, char* argv[]) {
#ifndef _WIN32
    (void)argc;
    (void)argv;
    std::fputs("This program is the Windows version and must be run on Windows.\n", stderr);
    return 1;
#else
    wifi_config::init_http_library();  // before any thread that makes requests
    QCoreApplication application(argc, argv);
    // Its lines are UTF-8 (network names in any script); the console's page is given back after.
    const UINT console_page = GetConsoleOutputCP();
    if (console_page != 0) SetConsoleOutputCP(CP_UTF8);
    wifi_config::remove_leftover_windows_profile_files();  // a passphrase must not outlive a killed run
    const int status = wifi_config::run_unattended(QCoreApplication::arguments().mid(1), QStringLiteral("rkv3ma-wifi-config-cli"));
    if (console_page != 0) SetConsoleOutputCP(console_page);
    return status;
#endif
}
