// rkv3ma-wifi-config: the window. The unattended command line has its own entry (cli/main.cpp).
#include "platform/process_end.h"

#include <cstdio>

#ifdef _WIN32
#include "http/http_session.h"
#include "translations.h"
#include "ui/windowed_setup.h"
#include "windows_net/wifi_connection.h"

#include <QApplication>
#endif

namespace {

int run(int argc, char* argv[]) {
#ifndef _WIN32
    (void)argc;
    (void)argv;
    // Only the Windows build can drive Windows' Wi-Fi; elsewhere refuse before any Qt object exists.
    std::fputs("This program is the Windows version and must be run on Windows.\n", stderr);
    return 1;
#else
    wifi_config::init_http_library();  // before any thread that makes requests
    QApplication application(argc, argv);
    wifi_config::install_translations();                   // the user's display language, English where none
    wifi_config::remove_leftover_windows_profile_files();  // a passphrase must not outlive a killed run
    wifi_config::WindowedSetup setup;
    setup.window().show();
    setup.start();
    return application.exec();  // 0 once the window has closed
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    // Everything of the program's own has ended once run() has returned.
    wifi_config::end_process(run(argc, argv));
}
