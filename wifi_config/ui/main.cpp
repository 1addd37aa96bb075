#include <cstdio>

#ifdef _WIN32
#include <QApplication>
#endif

int main(int argc, char* argv[]) {
#ifndef _WIN32
    (void)argc;
    (void)argv;
    // Only the Windows build can drive Windows' Wi-Fi; elsewhere refuse before any Qt object exists.
    std::fputs("This program is the Windows version and must be run on Windows.\n", stderr);
    return 1;
#else
    QApplication application(argc, argv);
    return 0;
#endif
}
