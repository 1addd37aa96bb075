#include "ui/main_window.h"
#include "ui/windowed_setup.h"

#include "fake_commands.h"
#include "test_main.h"

#include <QApplication>
#include <QDebug>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace wifi_config;
using testing::FakeCommands;

// The window on an X screen under a real window manager (tests/ui/with-window-manager runs this
// inside Xvfb with openbox): a 1280x800 laptop screen at 150 %, where the window manager frames
// the window only once it is on the screen.
class TestWindowManager : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeCommands> fakes;
    std::unique_ptr<WindowedSetup> setup;
    MainWindow* window = nullptr;

    QRect area() const { return window->screen()->availableGeometry(); }
    bool framed() const { return !window->windowHandle()->frameMargins().isNull(); }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X screen (tests/ui/with-window-manager)");
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init() {
        fakes = std::make_unique<FakeCommands>();
        fakes->hang(QStringLiteral("netsh-wlan-show-networks"));  // the window stays at its first step
    }

    void cleanup() {
        setup.reset();
        window = nullptr;
        fakes.reset();
    }

    // Its whole frame on the screen once the frame is known: "Details" and "Copy" reachable.
    void fits_once_the_frame_is_known() {
        setup = std::make_unique<WindowedSetup>();
        window = &setup->window();
        window->show();
        setup->start();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(framed());
        QTRY_VERIFY2(area().contains(window->frameGeometry()),
                     qPrintable(QDebug::toString(window->frameGeometry()) + " on " + QDebug::toString(area())));
        QVERIFY(window->height() < 600);  // shrunk: the list scrolls
    }

    // Fitted once: where the user then puts or sizes the window is where it stays.
    void leaves_the_user_s_place_alone() {
        setup = std::make_unique<WindowedSetup>();
        window = &setup->window();
        window->show();
        setup->start();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(framed());
        QTRY_VERIFY(area().contains(window->frameGeometry()));
        const QPoint dragged = area().topLeft() + QPoint(area().width() / 2, 40);  // half off the right edge
        window->move(dragged);
        window->resize(window->width(), window->height() - 50);
        QTRY_COMPARE(window->pos(), dragged);
        const QRect placed = window->geometry();
        QTest::qWait(300);
        QCOMPARE(window->geometry(), placed);
    }
};

WIFI_CONFIG_TEST_MAIN(TestWindowManager)
#include "test_window_manager.moc"
