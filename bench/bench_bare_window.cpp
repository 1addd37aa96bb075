// A bare Qt window of the tool's size, built like the tool, for the start measurement of
// bench_window: prints "shown PEAK_KB" at its first paint and ends.
#include "first_paint_report.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(470, 600);
    FirstPaintReport first_paint;
    window.installEventFilter(&first_paint);
    window.show();
    return application.exec();
}
