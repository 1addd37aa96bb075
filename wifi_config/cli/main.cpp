// rkv3ma-wifi-config-cli: the unattended command line (rkv3ma-wifi-config-cli --help), a console
// program that a command prompt or a script waits for, sees the lines of and gets the exit
// status from.
#include "platform/process_end.h"

#include <cstdio>

#ifdef _WIN32
#include "cli/run.h"
#include "http/http_session.h"
#include "translations.h"
#include "windows_net/wifi_connection.h"

#include <QCoreApplication>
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
    QCoreApplication application(argc, argv);
    wifi_config::install_translations();                   // the user's display language, English where none
    wifi_config::remove_leftover_windows_profile_files();  // a passphrase must not outlive a killed run
    return wifi_config::run_unattended(QCoreApplication::arguments().mid(1), QStringLiteral("rkv3ma-wifi-config-cli"));
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    // Everything of the program's own has ended once run() has returned.
    wifi_config::end_process(run(argc, argv));
}
