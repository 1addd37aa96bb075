#include "ui/main_window.h"

#include "clock.h"
#include "failures.h"
#include "settings.h"
#include "text.h"
#include "windows_net/wifi_connection.h"
#include "windows_net/wifi_scan.h"
#include "workers/apply_and_verify_worker.h"
#include "workers/short_workers.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMoveEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace wifi_config {

namespace {

// How long closing waits for a worker that was asked to stop; every wait of a worker gives
// way within a fraction of a second, so this is only a bound on the unexpected.
constexpr int stop_wait_milliseconds = 10'000;

// Enough for hours of status lines; the oldest go first.
constexpr int details_entry_limit = 10'000;

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      dialogs_(
          this, [this](const QString& entry) { add_to_details(entry); }, [this] { return closing_; }) {
    setWindowTitle(QStringLiteral("RKV3MA Wi-Fi Config v%1").arg(QLatin1String(program_version)));
    resize(470, 600);

    auto* main_layout = new QVBoxLayout(this);
    status_label_ = new QLabel(QStringLiteral("Scanning for RKV3MA Wi-Fi..."), this);
    // SSIDs reach this line: a network's name must never become markup in the window.
    status_label_->setTextFormat(Qt::PlainText);
    status_label_->setAlignment(Qt::AlignCenter);
    status_label_->setWordWrap(true);
    // The label's name is its text, so that a screen reader announces every new status line.
    status_label_->setAccessibleDescription(QStringLiteral("Setup status"));
    // At the top and never taller than its text needs; two lines high at least, so that a line
    // that wraps moves nothing below it.
    status_label_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    status_label_->setMinimumHeight(2 * status_label_->fontMetrics().lineSpacing());
    scan_device_button_ = new QPushButton(QStringLiteral("Scan RKV-3MA Device Wi-Fi"), this);
    rescan_router_button_ = new QPushButton(QStringLiteral("Scan External Wi-Fi Again"), this);
    // Enter as well as Space presses the focused button, as on any Windows dialog.
    scan_device_button_->setAutoDefault(true);
    rescan_router_button_->setAutoDefault(true);
    // The room of whatever comes and goes is kept while it is hidden, so nothing jumps between steps.
    const auto keep_room_when_hidden = [](QWidget* widget) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    };
    keep_room_when_hidden(rescan_router_button_);
    rescan_router_button_->hide();
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    // The list's buttons take the focus; the area around them is no stop of its own.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_content_ = new QWidget(scroll_);
    scroll_layout_ = new QVBoxLayout(scroll_content_);
    scroll_layout_->setAlignment(Qt::AlignTop);
    scroll_->setWidget(scroll_content_);
    keep_room_when_hidden(scroll_);
    scroll_->hide();

    // Moves while a step runs, so that a long scan or wait does not look frozen.
    busy_indicator_ = new QProgressBar(this);
    busy_indicator_->setRange(0, 0);
    busy_indicator_->setTextVisible(false);
    busy_indicator_->setFixedHeight(6);
    busy_indicator_->setAccessibleName(QStringLiteral("Working"));
    keep_room_when_hidden(busy_indicator_);
    busy_indicator_->hide();

    // What happened in this run, for a user whose status lines flashed by or who writes to support.
    details_button_ = new QPushButton(QStringLiteral("Details"), this);
    details_button_->setCheckable(true);
    details_panel_ = new QWidget(this);
    auto* details_layout = new QVBoxLayout(details_panel_);
    details_layout->setContentsMargins(0, 0, 0, 0);
    // A rich text view: an entry's wrapped and later lines hang under its text, after the time.
    details_view_ = new QTextEdit(details_panel_);
    details_view_->setReadOnly(true);
    details_view_->setAcceptRichText(false);
    details_view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    details_view_->document()->setMaximumBlockCount(details_entry_limit);
    QScrollBar* details_bar = details_view_->verticalScrollBar();
    connect(details_bar, &QScrollBar::valueChanged, this,
            [this, details_bar](int value) { details_follow_end_ = value >= details_bar->maximum(); });
    // New entries, a wider or narrower view and the first show all change the range.
    connect(details_bar, &QScrollBar::rangeChanged, this, [this, details_bar](int, int maximum) {
        if (details_follow_end_) details_bar->setValue(maximum);
    });
    details_view_->setAccessibleName(QStringLiteral("Details of this run"));
    copy_button_ = new QPushButton(QStringLiteral("Copy"), details_panel_);
    auto* copy_row = new QHBoxLayout;
    copy_row->addStretch();
    copy_row->addWidget(copy_button_);
    details_layout->addWidget(details_view_);
    details_layout->addLayout(copy_row);
    details_panel_->hide();
    auto* details_row = new QHBoxLayout;
    details_row->addWidget(details_button_);
    details_row->addStretch();

    main_layout->addWidget(status_label_);
    main_layout->addWidget(busy_indicator_);
    main_layout->addWidget(scan_device_button_);
    main_layout->addWidget(rescan_router_button_);
    main_layout->addWidget(scroll_, 3);
    main_layout->addLayout(details_row);
    main_layout->addWidget(details_panel_, 2);

    connect(scan_device_button_, &QPushButton::clicked, this, [this] { start_device_scan(); });
    connect(rescan_router_button_, &QPushButton::clicked, this, [this] { start_router_scan(); });
    connect(details_button_, &QPushButton::toggled, details_panel_, &QWidget::setVisible);
    connect(copy_button_, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(details_text()); });

    add_to_details(status_label_->text());
    start_device_scan();
}

MainWindow::~MainWindow() {
    closing_ = true;
    stop_workers();
}

// ---- building blocks -------------------------------------------------------------------------

void MainWindow::update_status(const QString& message) {
    const QString line = trim_whitespace(message);
    if (line.isEmpty()) return;
    status_label_->setText(line);
    add_to_details(line);
    emit status_shown(line);
}

void MainWindow::show_activity(bool active) {
    busy_indicator_->setVisible(active);
}

void MainWindow::add_to_details(const QString& text) {
    const QString time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(wall_now() * 1000.0)).toString(QStringLiteral("HH:mm:ss"));
    QStringList lines;
    for (const QString& line :
         QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').split(u'\n')) {
        if (!line.trimmed().isEmpty()) lines.append(line);
    }
    // The time, a tab to the text's column, and the entry's lines as one paragraph whose later and
    // wrapped lines start in that column.
    const qreal column = details_view_->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00   "));
    QTextBlockFormat format;
    format.setLeftMargin(column);
    format.setTextIndent(-column);
    format.setTabPositions({QTextOption::Tab(column, QTextOption::LeftTab)});
    QTextCursor end(details_view_->document());
    end.movePosition(QTextCursor::End);
    if (details_view_->document()->isEmpty()) {
        end.setBlockFormat(format);
    } else {
        end.insertBlock(format);
    }
    end.insertText(time + u'\t' + lines.join(QChar::LineSeparator));
}

QString MainWindow::details_text() const {
    QStringList entries;
    for (QTextBlock block = details_view_->document()->begin(); block.isValid(); block = block.next()) {
        QString entry = block.text();
        entry.replace(entry.indexOf(u'\t'), 1, QStringLiteral("  "));
        entries.append(entry.replace(QChar::LineSeparator, QStringLiteral("\n          ")));
    }
    return entries.join(u'\n');
}

void MainWindow::set_busy(bool busy) {
    scan_device_button_->setEnabled(!busy);
    rescan_router_button_->setEnabled(!busy);
    scroll_->setEnabled(!busy);
}

void MainWindow::clear_list() {
    while (QLayoutItem* item = scroll_layout_->takeAt(0)) {
        if (QWidget* button = item->widget()) {
            button->hide();
            button->deleteLater();
        }
        delete item;
    }
}

QList<QPushButton*> MainWindow::list_buttons() const {
    QList<QPushButton*> buttons;
    for (int i = 0; i < scroll_layout_->count(); ++i) {
        if (auto* button = qobject_cast<QPushButton*>(scroll_layout_->itemAt(i)->widget())) buttons.append(button);
    }
    return buttons;
}

QStringList MainWindow::listed_ssids() const {
    QStringList ssids;
    for (QPushButton* button : list_buttons()) ssids.append(button->property("ssid").toString());
    return ssids;
}

QString MainWindow::status_text() const {
    return status_label_->text();
}

void MainWindow::fill_list(const QStringList& ssids, const std::function<void(const QString&)>& handler) {
    for (const QString& ssid : ssids) {
        // "&&" shows one "&" instead of making the next letter a shortcut; the handler gets the
        // SSID itself, never the label.
        auto* button = new QPushButton(QString(ssid).replace(u'&', QStringLiteral("&&")), scroll_content_);
        button->setProperty("ssid", ssid);
        button->setAccessibleName(QStringLiteral("Wi-Fi network %1").arg(ssid));
        button->setAutoDefault(true);  // Enter presses it, as Space does
        connect(button, &QPushButton::clicked, this, [handler, ssid] { handler(ssid); });
        scroll_layout_->addWidget(button);
    }
    scroll_->show();
    // Tab goes down the window as it reads: the scan buttons, the networks, then Details.
    const QList<QPushButton*> buttons = list_buttons();
    QWidget* previous = rescan_router_button_;
    for (QPushButton* button : buttons) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, details_button_);
    // The first network takes the focus, shown as a keyboard focus, so that arrows, Tab and
    // Enter go on from there.
    if (!buttons.isEmpty()) {
        buttons.first()->setFocus(Qt::TabFocusReason);
        setAttribute(Qt::WA_KeyboardFocusChange);  // what a Tab press sets: the focus is drawn
    }
}

void MainWindow::show_error(const QString& message) {
    set_busy(false);
    update_status(QStringLiteral("Operation failed."));
    dialogs_.show_error(message);
}

// ---- workers ---------------------------------------------------------------------------------

template <typename Sender, typename... Args, typename Slot>
void MainWindow::route(Worker* worker, void (Sender::*signal)(Args...), Slot slot) {
    // Queued to this thread; a signal that arrives after the window began to close is dropped.
    connect(
        static_cast<Sender*>(worker), signal, this,
        [this, slot](Args... args) {
            if (!closing_) slot(args...);
        },
        Qt::QueuedConnection);
}

void MainWindow::start_worker(Worker* worker) {
    route(worker, &Worker::status, [this](const QString& line) { update_status(line); });
    route(worker, &Worker::detail, [this](const QString& entry) { add_to_details(entry); });
    // Its end arrives after its last signal; a worker that a newer one replaced has no say.
    connect(worker, &QThread::finished, this, [this, worker] {
        if (worker == worker_ && !closing_) show_activity(false);
    });
    // Its signals were queued before its end, so they have all been handled when this runs; a
    // finished worker holds nothing the flow needs (a router scan's login was taken over).
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker_ = worker;
    show_activity(true);
    worker->start();
}

void MainWindow::stop_workers() {
    const QList<Worker*> workers = findChildren<Worker*>(Qt::FindDirectChildrenOnly);
    for (Worker* worker : workers) {
        disconnect(worker, nullptr, this, nullptr);
        worker->request_stop();
    }
    for (Worker* worker : workers) {
        if (!worker->wait(QDeadlineTimer(stop_wait_milliseconds))) {
            // Never expected: leave the thread to the ending process rather than destroy it running.
            worker->setParent(nullptr);
        }
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    // Before the first show the native window exists, so its frame is known, but it is not yet
    // on the screen.
    if (!fitted_to_screen_ && !event->spontaneous()) {
        fitted_to_screen_ = true;
        // Without a frame yet, the window manager adds one once the window is on the screen.
        awaiting_frame_ = windowHandle() != nullptr && windowHandle()->frameMargins().isNull();
        fit_to_screen();
    }
    QWidget::showEvent(event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    refit_when_frame_known();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refit_when_frame_known();
}

void MainWindow::refit_when_frame_known() {
    if (!awaiting_frame_ || windowHandle() == nullptr || windowHandle()->frameMargins().isNull()) return;
    awaiting_frame_ = false;  // once only: a window the user moves later is left where they put it
    // A pixel off is the scaling's rounding (150 %), not a user's resize.
    const QSize change = size() - fitted_size_;
    if (std::abs(change.width()) <= 2 && std::abs(change.height()) <= 2) fit_to_screen();
}

void MainWindow::fit_to_screen() {
    const QScreen* where = screen();
    if (where == nullptr) return;
    const QRect area = where->availableGeometry();
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QSize wanted = size();
    resize(wanted.boundedTo(area.size().shrunkBy(frame)));
    const QSize outer = size().grownBy(frame);
    const QPoint at = frameGeometry().topLeft();
    const QPoint inside(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    // A shrunk window fills the area's height, so it is placed rather than left to the system.
    if (inside != at || size() != wanted) move(inside);
    fitted_size_ = size();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    closing_ = true;
    dialogs_.close_open_dialog();  // its handler sees closing_ and does nothing more
    stop_workers();
    event->accept();
}

// ---- the device --------------------------------------------------------------------------------

void MainWindow::start_device_scan() {
    set_busy(true);
    clear_list();
    scroll_->hide();
    rescan_router_button_->hide();
    auto* scan = new DeviceScanWorker(this);
    route(scan, &DeviceScanWorker::completed, [this](const QStringList& ssids) { display_device_ssids(ssids); });
    route(scan, &DeviceScanWorker::failed, [this](const QString& message) { show_device_scan_error(message); });
    start_worker(scan);
}

void MainWindow::display_device_ssids(const QStringList& ssids) {
    set_busy(false);
    clear_list();
    if (ssids.isEmpty()) {
        ask_use_ethernet(QStringLiteral("No RKV3MA Wi-Fi was found."));
        return;
    }
    update_status(QStringLiteral("Select the RKV-3MA device Wi-Fi to connect to:"));
    fill_list(ssids, [this](const QString& ssid) { start_device_connect(ssid); });
}

void MainWindow::show_device_scan_error(const QString& message) {
    set_busy(false);
    update_status(QStringLiteral("Windows Wi-Fi scan failed."));
    add_to_details(message);  // netsh's own words: no dialog below shows them
    if (!is_location_refusal(message)) {
        ask_use_ethernet(QStringLiteral("Wi-Fi is turned off, unavailable, or could not be scanned."));
        return;
    }
    if (dialogs_.ask_location_permission() != LocationAnswer::open_settings || closing_) return;
    try {
        open_windows_location_settings();
    } catch (const Failure&) {
        // Nothing more to offer: the user can open the page by hand, and the window stays usable.
    }
}

void MainWindow::ask_use_ethernet(const QString& reason) {
    set_busy(false);
    update_status(QStringLiteral("RKV3MA Wi-Fi is unavailable."));
    const bool yes = dialogs_.ask_use_ethernet(reason);
    if (closing_) return;
    if (!yes) {
        update_status(QStringLiteral("Scan for RKV3MA Wi-Fi."));
        return;
    }
    dialogs_.show_ethernet_instructions();
    if (closing_) return;
    start_ethernet_connection();
}

void MainWindow::start_ethernet_connection() {
    update_status(QStringLiteral("Disconnecting Windows Wi-Fi..."));
    show_activity(true);                // the close check below keeps painting while the commands run
    QCoreApplication::processEvents();  // paint the line before this thread blocks

    QString failure;
    try {
        // The window blocks for the disconnect; only a close request gets through meanwhile.
        const ScopedWaitCheck close_check([this] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return closing_;
        });
        disconnect_windows_wifi_for_ethernet();
    } catch (const Cancelled&) {
        return;  // the window is closing
    } catch (const Failure& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (closing_) return;
    show_activity(false);
    if (!failure.isEmpty()) {
        show_error(failure);
        if (!closing_) update_status(QStringLiteral("Disconnect Windows Wi-Fi before using Ethernet."));
        return;
    }

    rkv3ma_connection_mode_ = ConnectionMode::ethernet;
    update_status(QStringLiteral("Connection mode: Ethernet"));
    selected_rkv3ma_ssid_.clear();
    set_busy(true);
    auto* wait = new EthernetConnectWorker(this);
    route(wait, &EthernetConnectWorker::completed, [this] { on_ethernet_connected(); });
    route(wait, &EthernetConnectWorker::failed, [this](const QString& message) { show_error(message); });
    start_worker(wait);
}

void MainWindow::on_ethernet_connected() {
    set_busy(false);
    update_status(QStringLiteral("RKV3MA connected by Ethernet."));
    dialogs_.show_connected_by_ethernet();
    if (!closing_) start_router_scan();
}

void MainWindow::start_device_connect(const QString& ssid) {
    rkv3ma_connection_mode_ = ConnectionMode::wifi;
    selected_rkv3ma_ssid_ = ssid;
    update_status(QStringLiteral("Selected RKV3MA SSID: \"%1\"").arg(ssid));
    set_busy(true);
    auto* join = new DeviceConnectWorker(ssid, this);
    route(join, &DeviceConnectWorker::completed, [this] { on_device_connected(); });
    route(join, &DeviceConnectWorker::failed, [this](const QString& message) { show_error(message); });
    start_worker(join);
}

void MainWindow::on_device_connected() {
    dialogs_.show_connected_by_wifi();
    if (!closing_) start_router_scan();
}

// ---- the external network ----------------------------------------------------------------------

void MainWindow::start_router_scan() {
    set_busy(true);
    clear_list();
    scroll_->hide();
    rescan_router_button_->hide();
    auto* scan = new RouterScanWorker(this);
    route(scan, &RouterScanWorker::completed, [this, scan](const QStringList& ssids) {
        // The login travels on: this worker is done with it.
        router_session_ = scan->session();
        router_stok_ = scan->stok();
        display_router_ssids(ssids);
    });
    route(scan, &RouterScanWorker::failed, [this](const QString& message) { show_error(message); });
    start_worker(scan);
}

void MainWindow::display_router_ssids(const QStringList& ssids) {
    set_busy(false);
    clear_list();
    rescan_router_button_->show();
    if (ssids.isEmpty()) {
        update_status(QStringLiteral("RKV3MA scan completed, but no SSIDs were parsed."));
        dialogs_.show_no_external_wifi();
        return;
    }
    update_status(QStringLiteral("Select the external Wi-Fi for the RKV3MA STA connection:"));
    fill_list(ssids, [this](const QString& ssid) { request_target_password(ssid); });
}

void MainWindow::request_target_password(const QString& ssid) {
    const std::optional<QString> password = dialogs_.ask_password(ssid);
    if (closing_ || !password) return;
    if (password->isEmpty()) {
        dialogs_.show_password_required();
        return;
    }
    if (!dialogs_.confirm_settings(ssid) || closing_) return;
    start_apply_settings(ssid, *password);
}

void MainWindow::start_apply_settings(const QString& ssid, const QString& password) {
    if (!router_session_ || router_stok_.isEmpty()) {
        show_error(QStringLiteral("No valid LuCI session is available. Scan the external Wi-Fi again."));
        return;
    }
    if (rkv3ma_connection_mode_ == ConnectionMode::wifi && selected_rkv3ma_ssid_.isEmpty()) {
        show_error(QStringLiteral("No RKV3MA Wi-Fi SSID is available for reconnection."));
        return;
    }
    target_external_ssid_ = ssid;
    update_status(QStringLiteral("External hotspot selected: \"%1\"").arg(ssid));
    target_external_password_ = password;
    start_apply_worker(true);
}

// ---- decisions and outcome ---------------------------------------------------------------------

void MainWindow::start_apply_worker(bool apply_first) {
    set_busy(true);
    auto* worker = new ApplyAndVerifyWorker({.session = router_session_,
                                             .stok = router_stok_,
                                             .target_ssid = target_external_ssid_,
                                             .target_key = target_external_password_,
                                             .connection_mode = rkv3ma_connection_mode_,
                                             .rkv3ma_ssid = selected_rkv3ma_ssid_,
                                             .apply_first = apply_first},
                                            this);
    route(worker, &ApplyAndVerifyWorker::completed, [this](const InternetCheck& result) { on_internet_verified(result); });
    route(worker, &ApplyAndVerifyWorker::failed, [this](const QString& message) { on_internet_check_failed(message); });
    route(worker, &ApplyAndVerifyWorker::reconnect_choice_required,
          [this](const QString& message) { on_reconnect_choice_required(message); });
    route(worker, &ApplyAndVerifyWorker::verification_choice_required,
          [this](const QString& stage, const QString& message) { on_verification_choice_required(stage, message); });
    start_worker(worker);
}

void MainWindow::on_reconnect_choice_required(const QString& message) {
    // Only the running apply-and-verify worker asks, and while it runs no other can start.
    QPointer<ApplyAndVerifyWorker> asking = qobject_cast<ApplyAndVerifyWorker*>(worker_);
    show_activity(false);  // nothing moves while the tool waits for the user
    const UserChoice answer = dialogs_.ask_reconnect(message);
    if (closing_ || !asking) return;
    show_activity(true);
    asking->set_user_choice(answer);
}

void MainWindow::on_verification_choice_required(const QString& stage, const QString& message) {
    QPointer<ApplyAndVerifyWorker> asking = qobject_cast<ApplyAndVerifyWorker*>(worker_);
    show_activity(false);
    const UserChoice answer = dialogs_.ask_verification(stage, message);
    if (closing_ || !asking) return;
    show_activity(true);
    asking->set_user_choice(answer);
}

void MainWindow::on_internet_verified(const InternetCheck&) {
    set_busy(false);
    update_status(QStringLiteral("Connected to INTERNET"));
    dialogs_.show_internet_connected();
    if (!closing_) close();
}

void MainWindow::on_internet_check_failed(const QString& message) {
    set_busy(false);
    update_status(QStringLiteral("Configuration verification failed."));
    const AfterFailure answer = dialogs_.ask_after_failure(message);
    if (closing_) return;
    if (answer == AfterFailure::keep_waiting) {
        retry_connection_and_verification();
    } else {
        close();
    }
}

void MainWindow::retry_connection_and_verification() {
    if (target_external_ssid_.isEmpty() || target_external_password_.isEmpty()) {
        show_error(QStringLiteral("No external Wi-Fi settings are available for retry."));
        return;
    }
    if (!router_session_ || router_stok_.isEmpty()) {
        show_error(QStringLiteral("No valid LuCI session is available for retry."));
        return;
    }
    start_apply_worker(false);
}

}  // namespace wifi_config
