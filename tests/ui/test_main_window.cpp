#include "clock.h"
#include "http/http_session.h"
#include "platform/private_file.h"
#include "settings.h"
#include "settings_install.h"
#include "translations.h"
#include "ui/main_window.h"
#include "ui/shortcut_marks.h"
#include "ui/windowed_setup.h"
#include "workers/worker.h"

#include "dialog_script.h"
#include "expected_dialogs.h"
#include "fake_commands.h"
#include "fake_luci.h"
#include "fake_pc_wifi.h"
#include "netsh_text.h"
#include "quiet_qpa.h"
#include "setup_world.h"
#include "test_main.h"

#include "url_catcher.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

using namespace wifi_config;
using testing::DialogScript;
using testing::ExpectedDialog;
using testing::FakeCommands;
using testing::FakeLuci;
using testing::set_up_setup_world;
using testing::tear_down_setup_world;
using Page = FakeLuci::Page;
using Reply = FakeLuci::Reply;
using namespace wifi_config::testing::dialogs;
namespace netsh_text = wifi_config::testing::netsh_text;

namespace {

const QString device = QStringLiteral("RKV3MA-5F2A");
const QString networks = QStringLiteral("netsh-wlan-show-networks");
const QString interfaces = QStringLiteral("netsh-wlan-show-interfaces");
const QString disconnect_key = QStringLiteral("netsh-wlan-disconnect");
const QString external = QStringLiteral("Caf\u00e9 & <Bar>");

// What the window shows: the status, whether the controls work, the list and the rescan button.
struct View {
    QString status;
    bool enabled;
    QStringList list;  // empty when the list is hidden
    bool rescan;

    bool operator==(const View&) const = default;
};

QString text_of(const View& v) {
    return QStringLiteral("[%1 | %2 | %3 | %4]")
        .arg(v.status, v.enabled ? "enabled" : "disabled", v.list.join(u','), v.rescan ? "rescan" : "-");
}

// Whether the label looks exactly like a plain-text label of this text, drawn in the same place:
// no markup taken, no "&" taken as a shortcut mark.
bool shows_plainly(QLabel* label, const QString& text) {
    QLabel plain(label->parentWidget());
    plain.setTextFormat(Qt::PlainText);
    plain.setAlignment(label->alignment());
    plain.setWordWrap(label->wordWrap());
    plain.setFont(label->font());
    plain.setText(text);
    plain.resize(label->size());
    return plain.grab().toImage() == label->grab().toImage();
}

// The entries of the details view: each starts with its time, later lines are indented under it.
QStringList details_entries(const QString& details) {
    static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  "));
    QStringList entries;
    for (const QString& line : details.split(u'\n')) {
        if (time.match(line).hasMatch()) {
            entries.append(line.mid(10));
        } else if (!entries.isEmpty() && line.startsWith(QString(10, u' '))) {
            entries.last() += u'\n' + line.mid(10);
        } else {
            entries.append(QStringLiteral("<not an entry> ") + line);
        }
    }
    return entries;
}

}  // namespace

namespace QTest {
template <>
char* toString(const View& view) {
    return qstrdup(qPrintable(text_of(view)));
}
}  // namespace QTest

using wifi_config::testing::UrlCatcher;

class TestMainWindow : public QObject {
    Q_OBJECT

public:
    // libcurl's process-wide set-up, before the application and any thread exist.
    static void initMain() { wifi_config::init_http_library(); }

private:
    std::unique_ptr<FakeCommands> fakes;
    std::unique_ptr<FakeLuci> luci;
    std::unique_ptr<WindowedSetup> setup;
    MainWindow* window = nullptr;
    QStringList status_lines;  // every line the window showed, from its first

    View view() const {
        return View{window->status_text(), window->scan_device_button()->isEnabled() && window->scroll()->isEnabled(),
                    window->scroll()->isVisibleTo(window) ? window->listed_ssids() : QStringList(),
                    window->rescan_router_button()->isVisibleTo(window)};
    }
    QStringList scan_failures;
    bool worker_running() const {
        const QList<Worker*> workers = window->flow()->findChildren<Worker*>();
        return std::any_of(workers.begin(), workers.end(), [](const Worker* worker) { return worker->isRunning(); });
    }

    // Opens the window; on a given screen its frame is put a little below the area's top left.
    void open_window(QScreen* on = nullptr) {
        setup = std::make_unique<WindowedSetup>();
        window = &setup->window();
        connect(window->flow(), &SetupFlow::recorded, this, [this](const RunEntry& entry) {
            if (entry.kind == RunEntry::Kind::detail) scan_failures.append(entry.text);
        });
        status_lines = QStringList{window->status_text()};
        connect(window, &MainWindow::status_shown, window, [this](const QString& line) { status_lines.append(line); });
        if (on != nullptr) window->move(on->availableGeometry().topLeft() + QPoint(40, 120));
        window->show();
        setup->start();
    }
    bool busy_shown() const { return window->busy_indicator()->isVisibleTo(window); }
    // Runs the script to its end and fails the test with its report.
    static void run(DialogScript& script) { QVERIFY2(script.finish(), qPrintable(script.report())); }

    void click_listed(const QString& ssid) {
        for (QPushButton* button : window->list_buttons()) {
            if (button->property("ssid").toString() == ssid) return QTest::mouseClick(button, Qt::LeftButton);
        }
        QFAIL(qPrintable("no list button for " + ssid));
    }

    // From the start over the device's Wi-Fi to the list of external networks.
    void reach_network_choice() {
        open_window();
        QTRY_COMPARE(view(), (View{"Select the RKV-3MA device Wi-Fi to connect to:", true, {device}, false}));
        DialogScript script(window);
        script.expect(wifi_connected());
        click_listed(device);
        run(script);
        QTRY_COMPARE(view(), (View{"Select the external Wi-Fi for the RKV3MA STA connection:", true, {external, "Office"}, true}));
    }

    void choose_external(DialogScript& script, const QString& password = "sim-pass") {
        script.expect(password_entry(external, password)).expect(confirmation(external, "Yes"));
        click_listed(external);
    }

private slots:
    void initTestCase() {
        install_quiet_qpa_messages();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init() {
        fakes = std::make_unique<FakeCommands>();
        luci = std::make_unique<FakeLuci>();
        set_up_setup_world(*fakes, *luci, device, external);
    }
    void cleanup() {
        // Why the first scan failed where a test did not expect it: the window shows no reason.
        if (QTest::currentTestFailed()) {
            for (const QString& failure : std::as_const(scan_failures)) qWarning("the first scan failed: %s", qPrintable(failure));
        }
        scan_failures.clear();
        setup.reset();
        window = nullptr;
        tear_down_setup_world();
        luci.reset();
        fakes.reset();
    }

    // ---- the window itself ----------------------------------------------------------------

    void builds_the_window_and_starts_scanning() {
        fakes->hang(networks);
        open_window();
        QCOMPARE(window->windowTitle(), QStringLiteral("RKV3MA Wi-Fi Config v2.6.10"));
        QCOMPARE(window->size(), QSize(470, 600));
        QCOMPARE(view(), (View{"Scanning for RKV3MA Wi-Fi...", false, {}, false}));
        QCOMPARE(window->scan_device_button()->text(), QStringLiteral("Scan RKV-3MA Device Wi-Fi"));
        QCOMPARE(window->rescan_router_button()->text(), QStringLiteral("Scan External Wi-Fi Again"));
        QVERIFY(window->status_label()->wordWrap());
        QCOMPARE(window->status_label()->alignment(), Qt::Alignment(Qt::AlignCenter));
        QVERIFY(window->scroll()->widgetResizable());
        QVERIFY(worker_running());  // started once the window was shown
    }

    void status_lines_are_trimmed_and_announced() {
        fakes->hang(networks);
        open_window();
        window->update_status(QStringLiteral("  Waiting\t"));
        QCOMPARE(window->status_text(), QStringLiteral("Waiting"));
        window->update_status(QStringLiteral(" \n "));
        QCOMPARE(window->status_text(), QStringLiteral("Waiting"));
        // A screen reader reads the label's text as its name.
        QCOMPARE(QAccessible::queryAccessibleInterface(window->status_label())->text(QAccessible::Name), QStringLiteral("Waiting"));
    }

    // Nothing moves between the steps: the status line stays at the top, and the list and the
    // second scan button keep their room while they are hidden.
    void the_layout_stays_put_between_steps() {
        const auto places = [this] {
            QApplication::processEvents();
            return QList<QRect>{window->status_label()->geometry(), window->scan_device_button()->geometry(),
                                window->rescan_router_button()->geometry(), window->scroll()->geometry(),
                                window->details_button()->geometry()};
        };
        fakes->hang(networks);
        open_window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QList<QRect> scanning = places();
        QVERIFY(scanning[0].top() < 20);                       // the status line at the top
        QVERIFY(scanning[3].height() > window->height() / 2);  // the list's room, empty
        window->update_status(QStringLiteral("A status line long enough to wrap onto a second line of the window's width"));
        QCOMPARE(places(), scanning);

        setup.reset();
        window = nullptr;
        fakes->delay(networks, 0);
        reach_network_choice();
        QCOMPARE(places(), scanning);
        fakes->hang(networks);
        QTest::mouseClick(window->scan_device_button(), Qt::LeftButton);  // back to an empty list
        QCOMPARE(places(), scanning);
    }

    // A nearby network's name never changes what the window shows: no markup, no shortcut marks.
    void ssids_show_as_written_data() {
        QTest::addColumn<QString>("ssid");
        QTest::newRow("markup") << "RKV3MA <b>Lab</b> & <i>Bench</i>";
        QTest::newRow("ampersand") << "RKV3MA Caf\u00e9 & Bar";
        QTest::newRow("double ampersand") << "RKV3MA && Co";
        QTest::newRow("less-than") << "RKV3MA <";
#ifndef _WIN32
        // netsh writes its output in the console code page: under the test prefix's 437, as on a
        // Western Windows, Hebrew and Arabic letters arrive as '?' and never reach the window.
        QTest::newRow("right to left") << "RKV3MA \u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627";
#endif
    }
    void ssids_show_as_written() {
        QFETCH(QString, ssid);
        fakes->set(networks, netsh_text::networks({ssid}));
        fakes->hang(QStringLiteral("netsh-wlan-add-profile"));
        open_window();
        QTRY_COMPARE(window->listed_ssids(), QStringList{ssid});
        QCOMPARE(shown_label_text(window->list_buttons().value(0)->text()), ssid);
        click_listed(ssid);
        const QString status = QStringLiteral("Selected RKV3MA SSID: \"%1\"").arg(ssid);
        QCOMPARE(window->status_text(), status);
        QVERIFY(shows_plainly(window->status_label(), status));

        // The same name as an external network: its password entry.
        setup.reset();
        window = nullptr;
        cleanup();
        init();
        luci->set_default(Page::scan, FakeLuci::scan_page({ssid}));
        open_window();
        QTRY_COMPARE(window->listed_ssids(), QStringList{device});
        DialogScript connected(window);
        connected.expect(wifi_connected());
        click_listed(device);
        run(connected);
        QTRY_COMPARE(window->listed_ssids(), QStringList{ssid});
        DialogScript script(window);
        ExpectedDialog entry = password_entry(ssid, "<cancel>");
        bool plain = false;
        entry.before_answer = [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QLabel* label = dialog != nullptr ? dialog->findChild<QLabel*>() : nullptr;
            plain = label != nullptr && shows_plainly(label, "Enter the password for:\n" + ssid);
            // A screen reader names the password field after its label, with the SSID as written.
            auto* field = dialog != nullptr ? dialog->findChild<QLineEdit*>() : nullptr;
            plain = plain && field != nullptr &&
                    QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name) == "Enter the password for:\n" + ssid;
        };
        script.expect(entry);
        click_listed(ssid);
        run(script);
        QVERIFY(plain);
    }

    void list_buttons_show_and_pass_ssids_exactly() {
        fakes->set(networks, netsh_text::networks({"RKV3MA & Co", "rkv3ma-&x"}));
        open_window();
        QTRY_COMPARE(window->listed_ssids(), (QStringList{"RKV3MA & Co", "rkv3ma-&x"}));
        const QList<QPushButton*> buttons = window->list_buttons();
        QCOMPARE(buttons[0]->text(), QStringLiteral("RKV3MA && Co"));  // shown as "RKV3MA & Co"
        QCOMPARE(buttons[0]->accessibleName(), QStringLiteral("Wi-Fi network RKV3MA & Co"));
        fakes->hang(QStringLiteral("netsh-wlan-add-profile"));
        click_listed("rkv3ma-&x");
        QCOMPARE(window->flow()->selected_device_ssid(), QStringLiteral("rkv3ma-&x"));
        QCOMPARE(view(), (View{"Selected RKV3MA SSID: \"rkv3ma-&x\"", false, {"RKV3MA & Co", "rkv3ma-&x"}, false}));
    }

    // ---- finding the device ---------------------------------------------------------------

    void device_scan_outcomes_data() {
        QTest::addColumn<QByteArray>("netsh_output");
        QTest::addColumn<int>("netsh_exit");
        QTest::addColumn<QString>("reason");  // of the Ethernet question; empty: the location notice
        QTest::newRow("no device") << netsh_text::networks({"Office"}) << 0 << "No RKV3MA Wi-Fi was found.";
        QTest::newRow("Wi-Fi off") << QByteArray("The Wireless AutoConfig Service (wlansvc) is not running.") << 1
                                   << "Wi-Fi is turned off, unavailable, or could not be scanned.";
        QTest::newRow("location services, any case") << QByteArray("Turn on LOCATION Services to use this command.") << 1 << "";
        QTest::newRow("elevation") << QByteArray("The requested operation requires elevation (Run as administrator).") << 1 << "";
    }
    void device_scan_outcomes() {
        QFETCH(QByteArray, netsh_output);
        QFETCH(int, netsh_exit);
        QFETCH(QString, reason);
        fakes->set(networks, netsh_output, netsh_exit);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("ms-settings"), &catcher, "open");
        open_window();
        DialogScript script(window);
        if (reason.isEmpty()) {
            script.expect(location_notice("Open Location Settings"));
        } else {
            script.expect(ethernet_question(reason, "No"));
        }
        run(script);
        QDesktopServices::unsetUrlHandler(QStringLiteral("ms-settings"));
        if (reason.isEmpty()) {
            QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("ms-settings:privacy-location"))});
            QCOMPARE(view(), (View{"Windows Wi-Fi scan failed.", true, {}, false}));
        } else {
            QCOMPARE(view(), (View{"Scan for RKV3MA Wi-Fi.", true, {}, false}));
        }
        QVERIFY(!worker_running());
        // What netsh said reaches the Details, though no dialog shows it.
        if (netsh_exit != 0)
            QVERIFY2(window->details_text().contains(QString::fromUtf8(netsh_output)), qPrintable(window->details_text()));
    }

    void location_page_failure_is_absorbed() {
        fakes->set(networks, "Network shell commands need location permission to access WLAN information.", 1);
        open_window();
        DialogScript script(window);
        ExpectedDialog notice = location_notice("Open Location Settings");
        // Neither the desktop nor "cmd" can open the page (the scan has run by now).
        notice.before_answer = [] { qputenv("PATH", "/nonexistent"); };
        script.expect(notice);
        run(script);
        QCOMPARE(view(), (View{"Windows Wi-Fi scan failed.", true, {}, false}));
        QVERIFY(window->isVisible());
    }

    // The disconnect before Ethernet runs off the window's thread: while a netsh that takes 5 s
    // runs, the window's event loop keeps turning (timers, the user's clicks) and a worker waits.
    void window_turns_during_a_slow_disconnect() {
        fakes->set(networks, netsh_text::networks({"Office"}));
        fakes->set(interfaces, netsh_text::disconnected);
        fakes->delay(disconnect_key, 5000);
        open_window();
        int ticks = 0;
        bool in_a_worker = false;
        bool details_opened = false;
        QObject scope;  // ends the connections with the test
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, &scope, [&] {
            if (window->status_text() != QLatin1String("Disconnecting Windows Wi-Fi...")) return;
            ++ticks;
            // Half a second into the 5 s command. (Not at every tick: the status line stays until
            // the worker's result is handled, a moment after its thread has ended.)
            if (ticks == 10) {
                in_a_worker = worker_running();
                QTest::mouseClick(window->details_button(), Qt::LeftButton);
                details_opened = window->details_view()->isVisibleTo(window);
            }
        });
        ticker.start(50);
        DialogScript script(window);
        script.expect(ethernet_question("No RKV3MA Wi-Fi was found.", "Yes")).expect(ethernet_notice()).expect(ethernet_connected());
        run(script);
        QCOMPARE(fakes->call_count(disconnect_key), 1);
        QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
        QVERIFY(in_a_worker);
        QVERIFY(details_opened);
    }

    // ---- the external network -------------------------------------------------------------

    void router_scan_outcomes() {
        reach_network_choice();
        QCOMPARE(window->flow()->device_login().stok, QStringLiteral("tok1"));

        // No SSIDs: the session is taken all the same, the rescan button stays.
        luci->set_default(Page::scan, FakeLuci::scan_page({}));
        DialogScript empty(window);
        empty.expect(no_external_wifi());
        QTest::mouseClick(window->rescan_router_button(), Qt::LeftButton);
        run(empty);
        QCOMPARE(view(), (View{"RKV3MA scan completed, but no SSIDs were parsed.", true, {}, true}));
        QCOMPARE(window->flow()->device_login().stok, QStringLiteral("tok2"));

        // A failed scan keeps the last session and hides the rescan button.
        luci->refuse_logins(1, 500);
        DialogScript failed(window);
        failed.expect(error_box(luci->base_url() + "/cgi-bin/luci/ answered with HTTP status 500."));
        QTest::mouseClick(window->rescan_router_button(), Qt::LeftButton);
        run(failed);
        QCOMPARE(view(), (View{"Operation failed.", true, {}, false}));
        QCOMPARE(window->flow()->device_login().stok, QStringLiteral("tok2"));
    }

    void rescans_leave_one_device_session() {
        reach_network_choice();
        std::vector<std::weak_ptr<HttpSession>> sessions{window->flow()->device_login().session};
        for (int scan = 2; scan <= 11; ++scan) {
            QTest::mouseClick(window->rescan_router_button(), Qt::LeftButton);
            QTRY_COMPARE(window->flow()->device_login().stok, QStringLiteral("tok%1").arg(scan));
            QTRY_VERIFY(!worker_running());
            sessions.push_back(window->flow()->device_login().session);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto live = std::count_if(sessions.begin(), sessions.end(), [](const auto& session) { return !session.expired(); });
        QCOMPARE(live, std::ptrdiff_t(1));
        QVERIFY(window->findChildren<Worker*>().isEmpty());  // every finished worker went
    }

    // Each external network with what people choose by: its signal in the device's scan and its
    // security as the PC sees it, drawn beside the name and read out; the button's text and what a
    // click hands on stay the SSID.
    void networks_show_their_signal_and_security() {
        testing::ScopedFakePcWifi pc_wifi;
        pc_wifi->add_network(external, WifiSecurity::personal, 80);
        pc_wifi->add_network(QStringLiteral("Office"), WifiSecurity::open, 40);
        luci->set_default(Page::scan, FakeLuci::scan_page_with({{external, 84}, {QStringLiteral("Office"), 20}}, {"psk2", "none"}));
        reach_network_choice();
        const QList<QPushButton*> buttons = window->list_buttons();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0]->text(), without_shortcut_marks(external));
        QCOMPARE(buttons[0]->accessibleName(), QStringLiteral("Wi-Fi network %1, signal 84%, secured").arg(external));
        QCOMPARE(buttons[1]->text(), QStringLiteral("Office (open)"));
        QCOMPARE(buttons[1]->accessibleName(), QStringLiteral("Wi-Fi network Office, open, signal 20%"));
        for (QPushButton* button : buttons) QVERIFY(!button->icon().isNull());
        // The device's list stays names alone.
        QVERIFY(window->flow()->network_look(QStringLiteral("Unknown")).security == WifiSecurity::unknown);
    }

    // In German: the window's texts and Qt's own standard buttons, and nothing cut (each button's
    // text fits it). English again once the translation is taken out.
    void the_window_in_german() {
        QVERIFY(install_translations(QLocale(QLocale::German, QLocale::Germany)));
        auto english = qScopeGuard([] { remove_translations(); });
        open_window();
        QTRY_COMPARE(window->listed_ssids(), QStringList{device});
        click_listed(device);
        // The notice that the device's Wi-Fi is joined, in German.
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr);
        auto* joined = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QCOMPARE(joined->windowTitle(), QStringLiteral("Verbunden"));
        QCOMPARE(joined->text(), QStringLiteral("Windows ist mit dem gew\u00e4hlten RKV-3MA-WLAN verbunden."));
        joined->accept();
        QTRY_COMPARE(window->listed_ssids(), (QStringList{external, "Office"}));
        // The flow's own status line too.
        QCOMPARE(window->status_text(), QStringLiteral("W\u00e4hlen Sie das externe WLAN f\u00fcr die STA-Verbindung des RKV3MA:"));
        QCOMPARE(window->scan_device_button()->text(), QStringLiteral("RKV-3MA-Ger\u00e4te-WLAN suchen"));
        QCOMPARE(window->rescan_router_button()->text(), QStringLiteral("Externes WLAN erneut suchen"));
        QCOMPARE(window->other_network_button()->text(), QStringLiteral("Anderes Netzwerk..."));
        QCOMPARE(window->details_button()->text(), QStringLiteral("Details"));
        QCOMPARE(window->list_buttons().first()->accessibleName(), QStringLiteral("WLAN-Netzwerk ") + external);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        QTest::mouseClick(window->details_button(), Qt::LeftButton);
        // A button as wide as its text needs at least (the style draws the text whole then).
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (!button->isVisible()) continue;
            QVERIFY2(
                button->width() >= button->sizeHint().width(),
                qPrintable(
                    QStringLiteral("%1: %2 wide, needs %3").arg(button->text()).arg(button->width()).arg(button->sizeHint().width())));
        }
        // A dialog with its own texts and Qt's buttons.
        click_listed(external);
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        auto* entry = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(entry != nullptr);
        QCOMPARE(entry->windowTitle(), QStringLiteral("Passwort des externen WLANs"));
        QVERIFY2(entry->labelText().startsWith(QStringLiteral("Geben Sie das Passwort ein f\u00fcr:")),
                 qPrintable(entry->labelText()));
        QStringList buttons;
        for (QPushButton* button : entry->findChildren<QPushButton*>()) buttons.append(button->text().remove(u'&'));
        QVERIFY2(buttons.contains(QStringLiteral("Abbrechen")), qPrintable(buttons.join(u',')));
        entry->reject();
        english.dismiss();
        remove_translations();
        QCOMPARE(QCoreApplication::translate("wifi_config::MainWindow", "Scan RKV-3MA Device Wi-Fi"),
                 QStringLiteral("Scan RKV-3MA Device Wi-Fi"));
    }

    // Hidden at first; the control at the field's end shows what was typed and hides it again.
    void the_password_can_be_shown() {
        reach_network_choice();
        QStringList names;
        QList<QLineEdit::EchoMode> modes;
        DialogScript script(window);
        ExpectedDialog entry = password_entry(external, "<cancel>");
        entry.before_answer = [&] {
            auto* field = QApplication::activeModalWidget()->findChild<QLineEdit*>();
            QAction* toggle = field->actions().value(0);
            if (toggle == nullptr) return;
            modes << field->echoMode();
            for (int press = 0; press < 2; ++press) {
                names << toggle->text();
                toggle->trigger();
                modes << field->echoMode();
            }
        };
        script.expect(entry);
        click_listed(external);
        run(script);
        QCOMPARE(names, (QStringList{"Show password", "Hide password"}));
        QCOMPARE(modes, (QList<QLineEdit::EchoMode>{QLineEdit::Password, QLineEdit::Normal, QLineEdit::Password}));
    }

    // The keyboard reaches the control right after the field, Space toggles it, and a screen
    // reader reads its name and state; the next Tab goes on to the dialog's buttons.
    void the_password_control_is_within_reach_of_the_keyboard() {
        reach_network_choice();
        QStringList focused;  // the focus after each Tab: the field, the control, a button
        QStringList read;     // the control as a screen reader reads it, before and after Space
        QLineEdit::EchoMode mode = QLineEdit::Password;
        DialogScript script(window);
        ExpectedDialog entry = password_entry(external, "<cancel>");
        entry.before_answer = [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* field = dialog->findChild<QLineEdit*>();
            field->setFocus(Qt::OtherFocusReason);
            const auto kind = [field](QWidget* widget) {
                if (widget == field) return QStringLiteral("field");
                if (qobject_cast<QToolButton*>(widget) != nullptr) return QStringLiteral("control");
                if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
                return QStringLiteral("other");
            };
            focused << kind(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* control = QApplication::focusWidget();
            focused << kind(control);
            const auto as_read = [control] {
                QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(control);
                return shown->text(QAccessible::Name) + (shown->state().checked ? QStringLiteral(", on") : QStringLiteral(", off"));
            };
            read << as_read();
            QTest::keyClick(control, Qt::Key_Space);
            read << as_read();
            mode = field->echoMode();
            QTest::keyClick(control, Qt::Key_Space);  // hidden again before the answer
            QTest::keyClick(control, Qt::Key_Tab);
            focused << kind(QApplication::focusWidget());
        };
        script.expect(entry);
        click_listed(external);
        run(script);
        QCOMPARE(focused, (QStringList{"field", "control", "OK"}));
        QCOMPARE(read, (QStringList{"Show password, off", "Hide password, on"}));
        QCOMPARE(mode, QLineEdit::Normal);
    }

    void password_answers_that_start_nothing_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("asks_confirmation");
        QTest::newRow("cancel") << "<cancel>" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces, then No") << "        " << true;
        QTest::newRow("too short for the device's form") << "abcde" << false;
    }
    void password_answers_that_start_nothing() {
        QFETCH(QString, password);
        QFETCH(bool, asks_confirmation);
        reach_network_choice();
        const View before = view();
        DialogScript script(window);
        script.expect(password_entry(external, password));
        if (password.isEmpty()) {
            script.expect(password_required());
        } else if (password.size() < 8) {
            script.expect(error_box("The password for \"" + external +
                                    "\" cannot be used. A Wi-Fi password (WPA/WPA2) has 8 to 63 "
                                    "characters, or 64 hexadecimal digits; this one has 5. Nothing was sent to the RKV3MA."));
        }
        if (asks_confirmation) script.expect(confirmation(external, "No"));
        click_listed(external);
        run(script);
        QCOMPARE(view(), before);
        QVERIFY(!worker_running());
        QVERIFY(luci->targets(Page::submit).empty());
    }

    // ---- apply and verify -----------------------------------------------------------------

    void success_closes_the_window() {
        reach_network_choice();
        DialogScript script(window);
        choose_external(script, "  spaces kept  ");
        script.expect(success_box());
        run(script);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(window->status_text(), QStringLiteral("Connected to INTERNET"));
        // The password went out exactly as typed.
        const auto submitted = luci->device().requests();
        bool found = false;
        for (const auto& r : submitted) {
            for (const auto& [name, value] : r.form_fields())
                found |= name == "cbid.wireless.wifi0.sta0_key" && value == "  spaces kept  ";
        }
        QVERIFY(found);
    }

    void apply_and_verify_while_running() {
        reach_network_choice();
        luci->set_default(Page::service, Reply{.body = R"({"status":"running"})", .delay_ms = 60000});
        DialogScript script(window);
        choose_external(script);
        run(script);
        QTRY_COMPARE(view().enabled, false);
        QCOMPARE(view().list, (QStringList{external, "Office"}));
        QVERIFY(view().rescan);
        QTRY_COMPARE(window->status_text(), QStringLiteral("Waiting for servicectl/status = finish (maximum 120 seconds)..."));
    }

    void decisions_reach_the_worker() {
        reach_network_choice();
        // The device is silent after the submission, then the link takes one full wait.
        for (int i = 0; i < 90; ++i) luci->queue(Page::probe, Reply{.status = 503, .body = "restarting"});
        for (int i = 0; i < 60; ++i) luci->queue(Page::wireless, FakeLuci::no_link());
        for (int i = 0; i < 60; ++i) luci->queue(Page::interfaces, FakeLuci::no_wwan());
        DialogScript script(window);
        choose_external(script);
        script.expect(reconnect_decision("Continue Waiting for Wi-Fi Connection"))
            .expect(verification_decision("TX/RX Rate", "Valid TX/RX Rate was not received within 120 seconds.", "Continue Waiting"))
            .expect(verification_decision("WWAN0 IP", "WWAN0 DHCP IPv4 address was not received within 120 seconds.",
                                          "Reconnect Wi-Fi Hotspot (Re-Apply)"))
            .expect(success_box());
        run(script);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(luci->targets(Page::submit).size(), std::size_t(2));
    }

    void escape_means_end_and_failure_offers_a_retry() {
        reach_network_choice();
        luci->set_default(Page::wireless, FakeLuci::no_link());
        DialogScript script(window);
        choose_external(script);
        script.expect(verification_decision("TX/RX Rate", "Valid TX/RX Rate was not received within 120 seconds.", "<esc>"))
            .expect(verification_failure("Setup ended while waiting for TX/RX Rate.", "Continue waiting to reconnect to RKV-3MA"))
            // The retry verifies again without a submission; closing the box answers "end".
            .expect(verification_decision("TX/RX Rate", "Valid TX/RX Rate was not received within 120 seconds.", "<close>"))
            .expect(verification_failure("Setup ended while waiting for TX/RX Rate.", "End Setup"));
        run(script);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(luci->targets(Page::submit).size(), std::size_t(1));
        QCOMPARE(window->status_text(), QStringLiteral("Configuration verification failed."));
    }

    // What assistive technology reads of the window: the controls that Tab visits, in its order,
    // each with its role and name, in the main states; the busy bar while a step runs; and every
    // new status line announced as the status label's new name.
    void the_window_as_a_screen_reader_reads_it() {
        QAccessible::setActive(true);
        static QStringList announced;
        announced.clear();
        const auto previous = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::NameChanged && event->accessibleInterface() != nullptr &&
                event->accessibleInterface()->role() == QAccessible::StaticText) {
                announced.append(event->accessibleInterface()->text(QAccessible::Name));
            }
        });
        const auto restore = qScopeGuard([previous] {
            QAccessible::installUpdateHandler(previous);
            QAccessible::setActive(false);
        });
        const auto role_name = [](QAccessible::Role role) {
            switch (role) {
            case QAccessible::PushButton: return QStringLiteral("button");
            case QAccessible::CheckBox: return QStringLiteral("check box");
            case QAccessible::StaticText: return QStringLiteral("text");
            case QAccessible::ProgressBar: return QStringLiteral("progress bar");
            case QAccessible::EditableText: return QStringLiteral("text field");
            default: return QStringLiteral("role %1").arg(int(role));
            }
        };
        const auto read = [&role_name](QWidget* widget) {
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(widget);
            return role_name(shown->role()) + QStringLiteral(": ") + shown->text(QAccessible::Name);
        };
        // The controls that Tab reaches, from the first scan button round to it again.
        const auto tab_stops = [this, &read] {
            QStringList stops;
            QWidget* first = window->scan_device_button();
            for (QWidget* at = first;;) {
                if (at->isVisible() && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus) && at->window() == window)
                    stops.append(read(at));
                at = at->nextInFocusChain();
                if (at == first || stops.size() > 20) break;
            }
            return stops;
        };
        open_window();
        QTRY_VERIFY(window->busy_indicator()->isVisible());
        QCOMPARE(read(window->busy_indicator()), QStringLiteral("progress bar: Working"));
        QCOMPARE(read(window->status_label()), QStringLiteral("text: ") + window->status_text());
        reach_network_choice();
        QCOMPARE(tab_stops(), (QStringList{"button: Scan RKV-3MA Device Wi-Fi", "button: Scan External Wi-Fi Again",
                                           "button: Wi-Fi network " + external, "button: Wi-Fi network Office",
                                           "button: Other Network...", "check box: Details"}));
        QCOMPARE(read(window->status_label()), QStringLiteral("text: Select the external Wi-Fi for the RKV3MA STA connection:"));
        // Every status line of the way there, as it came, where the platform hands accessibility
        // events on at all (Windows; the offscreen platform has no accessibility of its own).
        if (QAccessible::isActive()) {
            QVERIFY2(announced.contains(QLatin1String("Select the RKV-3MA device Wi-Fi to connect to:")),
                     qPrintable(announced.join(u'|')));
            QCOMPARE(announced.last(), QStringLiteral("Select the external Wi-Fi for the RKV3MA STA connection:"));
        } else {
            qInfo("The platform %s delivers no accessibility events: the announcements are not checked here.",
                  qPrintable(QGuiApplication::platformName()));
        }
        // With Details open, its view and Copy come after it.
        QTest::mouseClick(window->details_button(), Qt::LeftButton);
        const QStringList with_details = tab_stops();
        QCOMPARE(with_details.mid(5),
                 (QStringList{"check box: Details", "text field: Details of this run", "button: Save to File", "button: Copy"}));
    }

    // The last dialog of a failed run, before the window closes, copies Details for support and
    // stays open; the answer after it ends the run as before.
    void the_failure_dialog_copies_the_details() {
        reach_network_choice();
        luci->set_default(Page::wireless, FakeLuci::no_link());
        QGuiApplication::clipboard()->clear();
        QString copied;
        bool still_open = false;
        DialogScript script(window);
        choose_external(script);
        ExpectedDialog failure = verification_failure("Setup ended while waiting for TX/RX Rate.", "End Setup");
        failure.buttons.last().first = QStringLiteral("Details Copied");  // as the button says once clicked
        failure.before_answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QPushButton* copy = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QLatin1String("Copy Details")) copy = qobject_cast<QPushButton*>(button);
            }
            QVERIFY(copy != nullptr);
            copy->click();
            QCoreApplication::processEvents();
            copied = QGuiApplication::clipboard()->text();
            still_open = box->isVisible() && QApplication::activeModalWidget() == box;
        };
        script.expect(verification_decision("TX/RX Rate", "Valid TX/RX Rate was not received within 120 seconds.", "End Setup"))
            .expect(failure);
        run(script);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(still_open);
        QVERIFY2(copied.contains(QLatin1String("Valid TX/RX Rate was not received within 120 seconds.")), qPrintable(copied));
        QCOMPARE(copied, window->details_text().section(u'\n', 0, int(copied.count(u'\n'))));
        QVERIFY(!copied.contains(QLatin1String("sim-")));  // no password in what support gets
    }

    // The sign-in page's box: opening the page hands it to the browser and the run goes on to
    // success once the page lets the device through; Esc ends there.
    void a_sign_in_page_is_asked_about_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("opened") << "Open Sign-in Page";
        QTest::newRow("Esc") << "<esc>";
    }
    void a_sign_in_page_is_asked_about() {
        QFETCH(QString, answer);
        reach_network_choice();
        for (int i = 0; i < 2; ++i) luci->queue(Page::portal_probe, Reply{.status = 302, .location = "http://portal.example/login"});
        testing::UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); });
        DialogScript script(window);
        choose_external(script);
        script.expect(sign_in_decision("The external Wi-Fi \"" + external +
                                           "\" shows a sign-in page (as hotels, cafés, airports and trains do) and lets the RKV3MA "
                                           "reach the Internet only after someone signs in there in a browser.\n\nSign-in page: "
                                           "http://portal.example/login",
                                       answer));
        const bool opened = answer != QLatin1String("<esc>");
        if (opened) {
            script.expect(success_box());
        } else {
            script.expect(verification_failure("Setup ended at the sign-in page of the external Wi-Fi. The RKV3MA holds the new "
                                               "settings; it reaches the Internet once someone signs in on that page in a browser.",
                                               "End Setup"));
        }
        run(script);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(catcher.opened, opened ? QList<QUrl>{QUrl(QStringLiteral("http://portal.example/login"))} : QList<QUrl>{});
    }

    // A link that does not come up on a network seen well: the question names the likely cause,
    // and its default button takes the password again in the same masked entry.
    void a_wrong_password_is_typed_again() {
        luci->set_default(Page::scan, FakeLuci::scan_page_with({{external, 80}, {"Office", 40}}, {"none", "mixed-psk"}));
        for (int i = 0; i < 61; ++i) luci->queue(Page::wireless, FakeLuci::no_link());
        reach_network_choice();
        DialogScript script(window);
        choose_external(script, "wrong-pass");
        script
            .expect(likely_wrong_password("Valid TX/RX Rate was not received within 120 seconds.\n\nThe RKV3MA saw \"" + external +
                                              "\" with a usable signal (80%), so the password is probably wrong.",
                                          "Type the Password Again"))
            .expect(password_entry(external, "right-pass-1"))
            .expect(success_box());
        run(script);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(luci->targets(Page::submit).size(), std::size_t(2));
    }

    // ---- fitting the screen, the busy bar, the details ---------------------------------------

    // Run through ctest, the offscreen platform has the screens of ui/offscreen_screens.json:
    // a desktop, and laptops at 150 % and 125 % scaling whose free area is lower than the window.
    void fits_the_screen_it_opens_on_data() {
        QTest::addColumn<int>("screen");
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (int i = 0; i < screens.size(); ++i) QTest::newRow(qPrintable(screens[i]->name())) << i;
    }
    void fits_the_screen_it_opens_on() {
        QFETCH(int, screen);
        QScreen* on = QGuiApplication::screens().value(screen);
        fakes->set(networks, netsh_text::networks({device}));
        luci->set_default(Page::scan, FakeLuci::scan_page([] {
                              QStringList many;
                              for (int i = 1; i <= 40; ++i) many.append(QStringLiteral("Network %1").arg(i));
                              return many;
                          }()));
        open_window(on);
        QCOMPARE(window->screen(), on);
        const QRect area = on->availableGeometry();
        QVERIFY2(area.contains(window->frameGeometry()), qPrintable(QStringLiteral("frame %1,%2 %3x%4 in %5,%6 %7x%8")
                                                                        .arg(window->frameGeometry().x())
                                                                        .arg(window->frameGeometry().y())
                                                                        .arg(window->frameGeometry().width())
                                                                        .arg(window->frameGeometry().height())
                                                                        .arg(area.x())
                                                                        .arg(area.y())
                                                                        .arg(area.width())
                                                                        .arg(area.height())));
        const QMargins frame = window->windowHandle()->frameMargins();
        QCOMPARE(window->size(), QSize(470, 600).boundedTo(area.size().shrunkBy(frame)));
        // The list scrolls, down to its last network.
        DialogScript script(window);
        script.expect(wifi_connected());
        QTRY_COMPARE(window->listed_ssids(), QStringList{device});
        click_listed(device);
        run(script);
        QTRY_COMPARE(window->listed_ssids().size(), 40);
        QTRY_VERIFY(window->scroll()->verticalScrollBar()->isVisible());
        QPushButton* last = window->list_buttons().last();
        window->scroll()->ensureWidgetVisible(last);
        QVERIFY(window->scroll()->viewport()->rect().contains(
            QRect(last->mapTo(window->scroll()->viewport(), QPoint(0, 0)), last->size())));
    }

    // The busy bar moves exactly while a step runs: a worker, or the disconnect before Ethernet;
    // not while a worker's question waits for the user.
    // A wait with a deadline fills the bar and counts its seconds down beside it; under the
    // status line the client link's wait says in plain words what it waits for, and the Internet
    // test each round's outcome as it comes.
    void waits_show_how_far_they_are_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("status");  // the status line of the wait
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("note");  // the note under it, where the wait has rounds
        QTest::addColumn<QString>("left");  // the seconds left beside the bar
        QTest::addColumn<bool>("german");
        QTest::newRow("the client link") << "link"
                                         << "Checking wifi0.network2 Tx/Rx Rate (maximum 120 seconds)..." << 120 << ""
                                         << "^(\\d+) s left$" << false;
        QTest::newRow("the Internet test") << "internet"
                                           << "Testing Internet..." << 90 << "Round 1: ping failed, website failed (HTTP 503)"
                                           << "^(\\d+) s left$" << false;
        // The plain words follow the device's line in the language it comes in.
        QTest::newRow("the client link in German")
            << "link" << QStringLiteral("Pr\u00fcfen von wifi0.network2 Tx/Rx Rate (h\u00f6chstens 120 Sekunden)...") << 120
            << QStringLiteral("Warten, bis sich der RKV3MA mit \"%1\" verbindet.").arg(external) << "^noch (\\d+) s$" << true;
        QTest::newRow("the Internet test in German") << "internet"
                                                     << "Internet wird getestet..." << 90 << "Runde 1:"
                                                     << "^noch (\\d+) s$" << true;
    }
    void waits_show_how_far_they_are() {
        QFETCH(QString, stage);
        QFETCH(QString, status);
        QFETCH(int, seconds);
        QFETCH(QString, note);
        QFETCH(QString, left);
        QFETCH(bool, german);
        auto english = qScopeGuard([] { remove_translations(); });
        reach_network_choice();
        // Each answer takes a moment, so that the wait is seen while it runs.
        if (stage == QLatin1String("link")) {
            luci->set_default(Page::wireless, Reply{.status = 200, .body = FakeLuci::no_link().body, .delay_ms = 150});
        } else {
            luci->set_default(Page::website, Reply{.status = 503, .body = "busy", .delay_ms = 150});
        }
        DialogScript script(window);
        ExpectedDialog confirm = confirmation(external, "Yes");
        // Every line from the submission on in German.
        if (german) confirm.before_answer = [] { install_translations(QLocale(QLocale::German, QLocale::Germany)); };
        script.expect(password_entry(external, "sim-pass")).expect(confirm);
        click_listed(external);
        run(script);
        QTRY_COMPARE(window->status_text(), status);
        QTRY_VERIFY(window->busy_indicator()->waiting());
        QCOMPARE(window->busy_indicator()->maximum(), seconds * 1000);
        QTRY_VERIFY(window->time_left_label()->isVisible());
        const QRegularExpressionMatch counted = QRegularExpression(left).match(window->time_left_label()->text());
        QVERIFY2(counted.hasMatch(), qPrintable(window->time_left_label()->text()));
        QVERIFY(counted.captured(1).toInt() <= seconds);
        QTRY_VERIFY2(window->step_note_label()->text().contains(note), qPrintable(window->step_note_label()->text()));
        QVERIFY(window->step_note_label()->isVisible());
        if (stage == QLatin1String("internet") && !german) {
            // "Round N: …", N counting up while the window is watched.
            static const QRegularExpression round(QStringLiteral("^Round \\d+: "));
            QVERIFY(round.match(window->step_note_label()->text()).hasMatch());
        }
        window->close();
        // A stopped run leaves no countdown behind.
        QVERIFY(!window->busy_indicator()->waiting());
        QTRY_VERIFY(!worker_running());
    }

    void busy_bar_shows_while_a_step_runs() {
        fakes->set(networks, netsh_text::networks({"Office"}));
        fakes->set(interfaces, netsh_text::disconnected);
        fakes->delay(networks, 300);
        fakes->delay(disconnect_key, 500);
        open_window();
        QVERIFY(busy_shown());                           // the device scan
        QVERIFY(window->details_button()->isEnabled());  // never part of the busy state

        bool during_question = true;
        bool during_disconnect = false;
        DialogScript script(window);
        ExpectedDialog question = ethernet_question("No RKV3MA Wi-Fi was found.", "Yes");
        question.before_answer = [&] { during_question = busy_shown(); };
        ExpectedDialog notice = ethernet_notice();
        notice.after_answer = [&] { QTimer::singleShot(250, window, [&] { during_disconnect = busy_shown(); }); };
        script.expect(question).expect(notice).expect(ethernet_connected());
        run(script);
        QVERIFY(!during_question);
        QVERIFY(during_disconnect);
        QTRY_COMPARE(view().list, (QStringList{external, "Office"}));
        QTRY_VERIFY(!busy_shown());  // the network choice

        luci->set_default(Page::wireless, FakeLuci::no_link());
        bool while_asking = true;
        bool after_answer = false;
        bool hidden_after_failure = false;
        DialogScript apply(window);
        choose_external(apply);
        ExpectedDialog waiting = verification_decision("TX/RX Rate", "Valid TX/RX Rate was not received within 120 seconds.",
                                                       "Continue Waiting");
        waiting.before_answer = [&] { while_asking = busy_shown(); };  // the worker waits for the answer
        connect(window, &MainWindow::status_shown, window, [&](const QString& line) {
            if (line.startsWith(QLatin1String("Continuing to wait"))) after_answer = busy_shown();  // and goes on
        });
        ExpectedDialog decision = verification_decision("TX/RX Rate", "Valid TX/RX Rate was not received within 120 seconds.",
                                                        "End Setup");
        ExpectedDialog failure = verification_failure("Setup ended while waiting for TX/RX Rate.", "End Setup");
        failure.before_answer = [&] {
            QTRY_VERIFY(!busy_shown());  // the worker's thread ends just after its last signal
            hidden_after_failure = true;
        };
        apply.expect(waiting).expect(decision).expect(failure);
        run(apply);
        QVERIFY(!while_asking);
        QVERIFY(after_answer);
        QVERIFY(hidden_after_failure);
    }

    // Every status line and every dialog of the run, in order and with its time; no password.
    void details_tell_the_whole_run_data() {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("success") << true;
        QTest::newRow("failure") << false;
    }
    void details_tell_the_whole_run() {
        QFETCH(bool, succeeds);
        const QString typed = QStringLiteral("Typed-Secret-9");
        reach_network_choice();
        QVERIFY(!window->details_view()->isVisibleTo(window));
        if (!succeeds) luci->set_default(Page::wireless, FakeLuci::no_link());
        DialogScript script(window);
        choose_external(script, typed);
        if (succeeds) {
            script.expect(success_box());
        } else {
            script.expect(verification_decision("TX/RX Rate", "Valid TX/RX Rate was not received within 120 seconds.", "<esc>"))
                .expect(verification_failure("Setup ended while waiting for TX/RX Rate.", "End Setup"));
        }
        run(script);
        QTRY_VERIFY(!window->isVisible());

        const QString details = window->details_text();
        const QStringList entries = details_entries(details);
        QStringList shown_lines;
        QStringList dialogs;
        QStringList noted;  // the reasons and facts that no status line shows
        for (const QString& entry : entries) {
            if (entry.startsWith(u'"')) {
                dialogs.append(entry);
            } else if (status_lines.contains(entry)) {
                shown_lines.append(entry);
            } else if (!entry.startsWith(QStringLiteral("Answer: "))) {
                noted.append(entry);
            }
        }
        QCOMPARE(shown_lines, status_lines);
        // No link to the device is known here (no adapter address, no route), and the ping fails.
        const QStringList expected_notes =
            succeeds ? QStringList{"No address of the PC on its link to the RKV3MA was found; the Internet checks go the way Windows "
                                   "routes them.",
                                   "Ping 127.0.0.1 failed: exit status 1, \"Request timed out.\""}
                     : QStringList{};
        QCOMPARE(noted, expected_notes);
        QVERIFY(status_lines.contains(succeeds ? "Connected to INTERNET" : "Configuration verification failed."));
        QVERIFY(entries.contains(QStringLiteral("\"External Wi-Fi Password\": Enter the password for:\n") + external));
        QVERIFY(entries.contains(QStringLiteral("Answer: Yes")));  // the confirmation
        QCOMPARE(dialogs.size(), succeeds ? 4 : 5);                // the Wi-Fi connected box, the entry, the confirmation, ...
        QVERIFY(dialogs.last().startsWith(succeeds ? "\"INTERNET Connected\"" : "\"Connection Verification Failed\""));
        for (const QByteArray& secret : {QByteArray("sim-device-pass"), QByteArray("sim-router-pass"), typed.toUtf8()}) {
            QVERIFY2(!details.contains(QString::fromUtf8(secret)), secret.constData());
        }

        // Shown and hidden by its toggle; "Copy" hands over the whole text.
        QTest::mouseClick(window->details_button(), Qt::LeftButton);
        QVERIFY(window->details_view()->isVisibleTo(window) && window->copy_button()->isVisibleTo(window));
        QVERIFY(window->details_view()->isReadOnly());
        QTest::mouseClick(window->copy_button(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), details);
        QTest::mouseClick(window->details_button(), Qt::LeftButton);
        QVERIFY(!window->details_view()->isVisibleTo(window));
    }

    // Only when asked: "Save to File" writes the details to a new file of the temporary folder
    // (nothing is written before), and Details names it; a second save makes another file.
    void details_are_saved_only_when_asked() {
        const QTemporaryDir temp;
        // The temporary folder as each system names it (Windows reads TMP, then TEMP).
        const QList<const char*> names{"TMPDIR", "TMP", "TEMP"};
        QList<QByteArray> before;
        for (const char* name : names) {
            before.append(qgetenv(name));
            qputenv(name, QFile::encodeName(QDir::toNativeSeparators(temp.path())));
        }
        const auto restore = qScopeGuard([names, before] {
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (before[i].isNull()) {
                    qunsetenv(names[i]);
                } else {
                    qputenv(names[i], before[i]);
                }
            }
        });
        QCOMPARE(QDir(QDir::tempPath()).canonicalPath(), QDir(temp.path()).canonicalPath());
        reach_network_choice();
        const auto saved = [&temp] { return QDir(temp.path()).entryList({QStringLiteral("RKV3MA Wi-Fi Config *.txt")}, QDir::Files); };
        QVERIFY(saved().isEmpty());
        QTest::mouseClick(window->details_button(), Qt::LeftButton);
        const QString shown = window->details_text();
        QTest::mouseClick(window->save_button(), Qt::LeftButton);
        QCOMPARE(saved().size(), 1);
        QFile file(QDir(temp.path()).filePath(saved().first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), shown + u'\n');
        QVERIFY(owned_by_current_user(file.fileName()));
        QVERIFY2(window->details_text().endsWith(QStringLiteral("Details saved to ") + QDir::toNativeSeparators(file.fileName())),
                 qPrintable(window->details_text()));
        QTest::mouseClick(window->save_button(), Qt::LeftButton);
        QCOMPARE(saved().size(), 2);
    }

    // While the view is at its end it follows new entries, whether it was opened early, late or
    // resized; once the user scrolls up it stays where they put it.
    void details_follow_the_run_until_scrolled_up_data() {
        QTest::addColumn<bool>("opened_early");
        QTest::newRow("opened before the entries") << true;
        QTest::newRow("opened after them") << false;
    }
    void details_follow_the_run_until_scrolled_up() {
        QFETCH(bool, opened_early);
        fakes->hang(networks);
        open_window();
        QTextEdit* view = window->details_view();
        QScrollBar* bar = view->verticalScrollBar();
        int added = 0;
        const auto add_entries = [&](int count) {
            for (int i = 0; i < count; ++i) window->update_status(QStringLiteral("Status line number %1").arg(++added));
            QCoreApplication::processEvents();
        };
        // The entries at the view's top and bottom edges, as the user sees them.
        const auto top_entry = [&] { return view->cursorForPosition(QPoint(8, 2)).block().text().mid(9); };
        const auto bottom_entry = [&] {
            return view->cursorForPosition(QPoint(8, view->viewport()->height() - 2)).block().text().mid(9);
        };
        const auto last = [&] { return view->document()->lastBlock().text().mid(9); };

        if (opened_early) QTest::mouseClick(window->details_button(), Qt::LeftButton);
        add_entries(80);
        if (!opened_early) QTest::mouseClick(window->details_button(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(bottom_entry(), last());
        QVERIFY(top_entry() != QStringLiteral("Scanning for RKV3MA Wi-Fi..."));
        add_entries(5);
        QCOMPARE(bottom_entry(), last());
        window->resize(window->width() - 120, window->height());  // narrower: more wrapped lines
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(bottom_entry(), last());

        bar->triggerAction(QAbstractSlider::SliderPageStepSub);  // the user scrolls up to read
        const int position = bar->value();
        const QString reading = top_entry();
        QVERIFY(position < bar->maximum());
        add_entries(20);
        QCOMPARE(bar->value(), position);
        QCOMPARE(top_entry(), reading);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);  // back at the end: following again
        add_entries(3);
        QCOMPARE(bottom_entry(), last());
    }

    // An entry's later lines and its wrapped lines start under its text, after the time; blank
    // lines are left out, in the view and in what "Copy" hands over.
    void details_continuation_lines_hang_under_the_text() {
        fakes->hang(networks);
        open_window();
        QTest::mouseClick(window->details_button(), Qt::LeftButton);
        const QString long_line =
            QStringLiteral("A long explanation that needs more than one line of the view to be read in full. ").repeated(3);
        window->update_status(QStringLiteral("First line\n\n   \r\nSecond line\n") + long_line.trimmed());
        QCoreApplication::processEvents();

        const QString entry = QStringLiteral("First line\nSecond line\n") + long_line.trimmed();
        QVERIFY(details_entries(window->details_text()).contains(entry));
        QTextBlock block = window->details_view()->document()->begin();
        while (block.isValid() && !block.text().contains(QStringLiteral("First line"))) block = block.next();
        QTextLayout* layout = block.layout();
        QVERIFY(layout->lineCount() >= 4);  // the long line wraps
        const qreal text_column = layout->lineAt(0).cursorToX(block.text().indexOf(u'F'));
        QVERIFY(text_column > layout->lineAt(0).x());
        for (int i = 1; i < layout->lineCount(); ++i) QCOMPARE(layout->lineAt(i).x(), text_column);
    }

    // As on any Windows dialog: the first network takes a visible focus when a list appears,
    // Enter and Space press the focused button, and Tab goes down the window with no invisible stop.
    void the_keyboard_alone_reaches_the_networks() {
        open_window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(view(), (View{"Select the RKV-3MA device Wi-Fi to connect to:", true, {device}, false}));
        QCOMPARE(QApplication::focusWidget(), window->list_buttons().value(0));
        QVERIFY(window->testAttribute(Qt::WA_KeyboardFocusChange));  // drawn as a keyboard focus
        QCOMPARE(window->scroll()->focusPolicy(), Qt::NoFocus);

        DialogScript script(window);
        script.expect(wifi_connected());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        run(script);
        QTRY_COMPARE(view(), (View{"Select the external Wi-Fi for the RKV3MA STA connection:", true, {external, "Office"}, true}));
        const QList<QPushButton*> networks = window->list_buttons();
        window->activateWindow();  // as Windows does when the dialog closes; the offscreen platform does not
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(QApplication::focusWidget(), networks.first());

        // Tab order: the scan buttons, the networks, "Other Network...", then Details.
        window->rescan_router_button()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), networks.first());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), networks.last());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(window->other_network_button() != nullptr);
        QCOMPARE(QApplication::focusWidget(), window->other_network_button());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->details_button());

        // Enter and Space both press the rescan button: each starts a new login and scan.
        for (const Qt::Key key : {Qt::Key_Enter, Qt::Key_Space}) {
            const QString before = window->flow()->device_login().stok;
            window->rescan_router_button()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window->rescan_router_button(), key);
            QTRY_VERIFY(window->flow()->device_login().stok != before);
            QTRY_VERIFY(!worker_running());
        }
    }

    // ---- pictures -------------------------------------------------------------------------

    // Grabs the window in its main states into build/screenshots, for a person to look at.
    void screenshots_of_the_main_states() {
        QDir().mkpath(QStringLiteral(WIFI_CONFIG_SCREENSHOT_DIR));
        auto save = [&](const QString& name) {
            QTest::qWait(50);  // let the layout settle
            const QImage picture = window->grab().toImage();
            QVERIFY(!picture.isNull() && picture.size() == window->size());
            QVERIFY(picture.save(QStringLiteral(WIFI_CONFIG_SCREENSHOT_DIR "/%1.png").arg(name)));
        };
        fakes->hang(networks);
        open_window();
        save(QStringLiteral("1-device-scan"));
        setup.reset();
        window = nullptr;

        fakes->set(networks, netsh_text::networks({device, "RKV3MA-Lab & Test", "Office"}));
        fakes->delay(networks, 0);
        fakes->hang(QStringLiteral("netsh-wlan-add-profile"));
        open_window();
        QTRY_COMPARE(window->listed_ssids().size(), 2);
        save(QStringLiteral("2-device-choice"));
        click_listed(device);
        save(QStringLiteral("3-device-connect"));
        setup.reset();
        window = nullptr;

        fakes->set(networks, netsh_text::networks({device, "Office"}));
        fakes->delay(QStringLiteral("netsh-wlan-add-profile"), 0);
        // The networks with their signal and security, as a real scan shows them.
        testing::ScopedFakePcWifi pc_wifi;
        pc_wifi->add_network(external, WifiSecurity::personal, 80);
        pc_wifi->add_network(QStringLiteral("Office"), WifiSecurity::personal, 40);
        luci->set_default(Page::scan, FakeLuci::scan_page_with({{external, 84}, {QStringLiteral("Office"), 35}}, {"psk2"}));
        reach_network_choice();
        save(QStringLiteral("4-network-choice"));
        luci->set_default(Page::service, Reply{.body = R"({"status":"running"})", .delay_ms = 60000});
        DialogScript script(window);
        choose_external(script);
        run(script);
        QTRY_COMPARE(window->status_text(), QStringLiteral("Waiting for servicectl/status = finish (maximum 120 seconds)..."));
        save(QStringLiteral("5-apply-and-verify"));
        QTest::mouseClick(window->details_button(), Qt::LeftButton);
        save(QStringLiteral("6-details"));
    }

    // ---- closing at any moment ------------------------------------------------------------

    void closing_ends_promptly_data() {
        QTest::addColumn<QString>("moment");
        QTest::newRow("a worker running a command") << "worker";
        QTest::newRow("a question open") << "question";
        QTest::newRow("a dialog open") << "dialog";
        QTest::newRow("the Ethernet disconnect") << "disconnect";
    }
    void closing_ends_promptly() {
        QFETCH(QString, moment);
        QElapsedTimer timer;
        auto close_now = [&] {
            timer.start();
            window->close();
        };
        if (moment == "worker") {
            fakes->hang(networks);
            open_window();
            QTRY_COMPARE(fakes->call_count(networks), 1);
            close_now();
        } else if (moment == "question") {
            reach_network_choice();
            luci->set_default(Page::probe, Reply{.status = 503, .body = "restarting"});
            DialogScript script(window);
            choose_external(script);
            ExpectedDialog question = reconnect_decision("<close-window>");
            question.before_answer = [&] { timer.start(); };
            script.expect(question);
            run(script);
        } else {
            fakes->set(networks, netsh_text::networks({"Office"}));
            if (moment == "disconnect") fakes->hang(disconnect_key);
            open_window();
            DialogScript script(window);
            if (moment == "dialog") {
                ExpectedDialog question = ethernet_question("No RKV3MA Wi-Fi was found.", "<close-window>");
                question.before_answer = [&] { timer.start(); };
                script.expect(question);
            } else {
                // The disconnect is under way (its worker waits on netsh) when the window closes.
                ExpectedDialog notice = ethernet_notice();
                notice.after_answer = [&] { QTimer::singleShot(300, window, close_now); };
                script.expect(ethernet_question("No RKV3MA Wi-Fi was found.", "Yes")).expect(notice);
            }
            run(script);
        }
        QTRY_VERIFY(!window->isVisible());
        for (Worker* worker : window->findChildren<Worker*>()) QVERIFY(worker->wait(QDeadlineTimer(2000)));
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        const QString status = window->status_text();
        QTest::qWait(50);
        QCOMPARE(window->status_text(), status);  // no signal handled after the close
        if (moment == "disconnect") QVERIFY(window->flow()->connection_mode() == ConnectionMode::none);
    }
};

WIFI_CONFIG_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
