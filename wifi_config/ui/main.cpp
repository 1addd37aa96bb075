// The entry of both programs: the window (rkv3ma-wifi-config) and, built with
// WIFI_CONFIG_UNATTENDED, the console program of the unattended command line
// (rkv3ma-wifi-config-cli --help), which a command prompt or a script waits for, sees the lines
// of and gets the exit status from.
#include <cstdio>

#ifdef _WIN32
#include "http/http_session.h"
#include "windows_net/wifi_connection.h"

#ifdef WIFI_CONFIG_UNATTENDED
#include "flow/unattended.h"

#include <QCoreApplication>

#include <windows.h>
#else
#include "ui/windowed_setup.h"

#include <QApplication>
#endif
#endif

int main(int argc, char* argv[]) {
#ifndef _WIN32
    (void)argc;
    (void)argv;
    // Only the Windows build can drive Windows' Wi-Fi; elsewhere refuse before any Qt object exists.
    std::fputs("This program is the Windows version and must be run on Windows.\n", stderr);
    return 1;
#else
    wifi_config::init_http_library();  // before any thread that makes requests
#ifdef WIFI_CONFIG_UNATTENDED
    QCoreApplication application(argc, argv);
#else
    QApplication application(argc, argv);
#endif
    wifi_config::remove_leftover_windows_profile_files();  // a passphrase must not outlive a killed run
#ifdef WIFI_CONFIG_UNATTENDED
    // Its lines are UTF-8 (network names in any script); the console's page is given back after.
    const UINT console_page = GetConsoleOutputCP();
    if (console_page != 0) SetConsoleOutputCP(CP_UTF8);
    const int status = wifi_config::run_unattended(QCoreApplication::arguments().mid(1), QStringLiteral("rkv3ma-wifi-config-cli"));
    if (console_page != 0) SetConsoleOutputCP(console_page);
    return status;
#else
    wifi_config::WindowedSetup setup;
    setup.window().show();
    setup.start();
    return application.exec();  // 0 once the window has closed
#endif
#endif
}
