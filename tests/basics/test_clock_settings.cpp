#include "clock.h"
#include "failures.h"
#include "settings.h"
#include "settings_install.h"

#include "failure_of.h"
#include "test_main.h"
#include "thread_stop.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace wifi_config;
using namespace std::chrono_literals;

class TestClockSettings : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        install_clock(std::make_shared<RealClock>());
        install_settings(Settings{});
    }

    void virtual_clock_moves_both_times_on_a_pause() {
        auto clock = std::make_shared<VirtualClock>(1000.0);
        std::chrono::milliseconds seen{0};
        clock->set_on_pause([&](std::chrono::milliseconds d) { seen += d; });
        const auto previous = install_clock(clock);
        QVERIFY(std::dynamic_pointer_cast<RealClock>(previous) != nullptr);

        const auto start = monotonic_now();
        pause(120s);
        pause(1500ms);
        QCOMPARE(monotonic_now() - start, std::chrono::nanoseconds(121500ms));
        QCOMPARE(wall_now(), 1121.5);
        QCOMPARE(seen, 121500ms);
    }

    void a_real_pause_ends_promptly_with_cancelled_when_its_thread_is_asked_to_stop() {
        QElapsedTimer started;
        started.start();
        const auto outcome = testing::stop_when_ready([] { pause(30s); }, [&] { return started.elapsed() >= 100; });
        QVERIFY(outcome.cancelled);
        QVERIFY2(outcome.milliseconds < 1000, qPrintable(QString::number(outcome.milliseconds)));
    }

    void virtual_pause_after_a_stop_request_throws() {
        install_clock(std::make_shared<VirtualClock>());
        std::atomic<bool> cancelled{false};
        QThread* thread = QThread::create([&] {
            QThread::currentThread()->requestInterruption();
            try {
                pause(2s);
            } catch (const Cancelled&) {
                cancelled = true;
            }
        });
        thread->start();
        thread->wait();
        delete thread;
        QVERIFY(cancelled);
    }

    void device_url_has_exactly_one_slash_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << QStringLiteral("http://192.168.1.1") << QStringLiteral("/cgi-bin/luci/")
                                 << QStringLiteral("http://192.168.1.1/cgi-bin/luci/");
        QTest::newRow("base with slash")
            << QStringLiteral("http://127.0.0.1:8080/") << QStringLiteral("/a") << QStringLiteral("http://127.0.0.1:8080/a");
        QTest::newRow("path without slash")
            << QStringLiteral("http://h") << QStringLiteral("a?b=c") << QStringLiteral("http://h/a?b=c");
    }
    void device_url_has_exactly_one_slash() {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        Settings s;
        s.BASE_URL = base;
        install_settings(s);
        QCOMPARE(device_url(path), expected);
    }

    void defaults_point_at_the_device() {
        QCOMPARE(settings().BASE_URL, QStringLiteral("http://192.168.1.1"));
        QVERIFY(settings().INTERNET_TEST_URL.startsWith(QStringLiteral("https://")));
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestClockSettings)
#include "test_clock_settings.moc"
