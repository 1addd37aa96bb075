#include "ui/main_window.h"

#include "ui/activity_bar.h"
#include "ui/shortcut_marks.h"

#include "clock.h"
#include "platform/private_file.h"
#include "settings.h"
#include "text.h"

#include <QAccessible>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmap>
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

// Enough for hours of status lines; the oldest go first.
constexpr int details_entry_limit = 10'000;

// A network's security in words, as the PC sees it; empty where it cannot tell.
bool secured(WifiSecurity security) {
    return security != WifiSecurity::unknown && security != WifiSecurity::open;
}

QString security_words(WifiSecurity security) {
    switch (security) {
    case WifiSecurity::open: return MainWindow::tr("open");
    case WifiSecurity::unknown: return {};
    default: return MainWindow::tr("secured");
    }
}

// Four bars filled by the signal (none drawn without one) and a lock for a secured network,
// drawn in the button's text colour.
QIcon network_icon(const NetworkLook& look, QColor color) {
    QPixmap pixmap(88, 40);  // twice the size it is shown at, for high-DPI screens
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (look.quality) {
        const int filled = *look.quality >= 80 ? 4 : *look.quality >= 55 ? 3 : *look.quality >= 30 ? 2 : 1;
        QColor faint = color;
        faint.setAlphaF(0.25);
        for (int bar = 0; bar < 4; ++bar) {
            const qreal height = 5 + 4 * bar;
            painter.setBrush(bar < filled ? color : faint);
            painter.drawRoundedRect(QRectF(2 + 6 * bar, 19 - height, 4, height), 1, 1);
        }
    }
    if (secured(look.security)) {
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(29, 10, 12, 9), 1.5, 1.5);
        painter.setPen(QPen(color, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(31, 3, 8, 12), 0, 180 * 16);
    }
    return QIcon(pixmap);
}

// The start of a worker's status line (up to its first placeholder) in the language installed,
// so that the line is recognised whichever language it came in.
bool starts_as(const QString& line, const char* source) {
    const QString text = QCoreApplication::translate("wifi_config::workers", source);
    const QString start = text.left(text.indexOf(u'%'));
    return !start.isEmpty() && line.startsWith(start);
}

// What a status line in the device's own terms means, in plain words (network: the chosen
// network's name); empty for a line that says it plainly itself.
QString plain_words(const QString& line, const QString& network) {
    const QString named = network.isEmpty() ? MainWindow::tr("the network") : QStringLiteral("\"%1\"").arg(network);
    // These records stay as the device names them, in every language.
    const auto starts = [&line](const char* prefix) { return line.startsWith(QLatin1String(prefix)); };
    const bool more_time = starts_as(line,
                                     QT_TRANSLATE_NOOP("wifi_config::workers", "Continuing to wait another %1 seconds for %2..."));
    if (starts_as(line, QT_TRANSLATE_NOOP("wifi_config::workers", "Waiting for servicectl/status = finish (maximum %1 seconds)...")))
        return MainWindow::tr("Waiting for the RKV3MA to take the new settings.");
    if (starts("servicectl/status: finish")) return MainWindow::tr("The RKV3MA took the new settings.");
    if (starts_as(line, QT_TRANSLATE_NOOP("wifi_config::workers", "Checking wifi0.network2 Tx/Rx Rate (maximum %1 seconds)...")) ||
        (more_time && line.contains(QLatin1String("TX/RX"))))
        return MainWindow::tr("Waiting for the RKV3MA to join %1.").arg(named);
    if (starts("AP connected:")) return MainWindow::tr("The RKV3MA joined %1.").arg(named);
    if (starts_as(line, QT_TRANSLATE_NOOP("wifi_config::workers", "Checking WWAN0 DHCP IPv4 address (maximum %1 seconds)...")) ||
        (more_time && line.contains(QLatin1String("WWAN0"))))
        return MainWindow::tr("Waiting for %1 to give the RKV3MA an address.").arg(named);
    if (starts("WWAN0 IP:")) return MainWindow::tr("The RKV3MA has an address from %1.").arg(named);
    if (starts_as(line, QT_TRANSLATE_NOOP("wifi_config::workers", "Waiting for original RKV3MA Wi-Fi \"%1\"... %2/%3 seconds")))
        return MainWindow::tr("Waiting for the RKV3MA's own Wi-Fi to come back after its restart.");
    return {};
}

}  // namespace

MainWindow::MainWindow(SetupFlow& flow, QWidget* parent) : QWidget(parent), flow_(&flow) {
    setWindowTitle(QStringLiteral("RKV3MA Wi-Fi Config v%1").arg(QLatin1String(program_version)));
    resize(470, 600);

    auto* main_layout = new QVBoxLayout(this);
    status_label_ = new QLabel(tr("Scanning for RKV3MA Wi-Fi..."), this);
    // SSIDs reach this line: a network's name must never become markup in the window.
    status_label_->setTextFormat(Qt::PlainText);
    status_label_->setAlignment(Qt::AlignCenter);
    status_label_->setWordWrap(true);
    // The label's name is its text, so that a screen reader announces every new status line.
    status_label_->setAccessibleDescription(tr("Setup status"));
    // At the top and never taller than its text needs; two lines high at least, so that a line
    // that wraps moves nothing below it.
    status_label_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    status_label_->setMinimumHeight(2 * status_label_->fontMetrics().lineSpacing());
    scan_device_button_ = new QPushButton(tr("Scan RKV-3MA Device Wi-Fi"), this);
    rescan_router_button_ = new QPushButton(tr("Scan External Wi-Fi Again"), this);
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

    // Moves while a step runs, so that a long scan or wait does not look frozen; fills during a
    // wait with a deadline, the seconds left beside it.
    busy_indicator_ = new ActivityBar(this);
    busy_indicator_->setFixedHeight(6);
    busy_indicator_->setAccessibleName(tr("Working"));
    keep_room_when_hidden(busy_indicator_);
    busy_indicator_->hide();
    time_left_ = new QLabel(this);
    time_left_->setTextFormat(Qt::PlainText);
    // As wide as the longest count, so that the bar does not jump as it counts down.
    time_left_->setMinimumWidth(time_left_->fontMetrics().horizontalAdvance(tr("000 s left")));
    time_left_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    keep_room_when_hidden(time_left_);
    time_left_->hide();
    connect(busy_indicator_, &ActivityBar::seconds_left_changed, this, &MainWindow::show_time_left);
    step_note_ = new QLabel(this);
    step_note_->setTextFormat(Qt::PlainText);  // SSIDs reach it too
    step_note_->setAlignment(Qt::AlignCenter);
    step_note_->setWordWrap(true);
    step_note_->setAccessibleDescription(tr("Setup progress"));
    keep_room_when_hidden(step_note_);
    step_note_->hide();

    // What happened in this run, for a user whose status lines flashed by or who writes to support.
    details_button_ = new QPushButton(tr("Details"), this);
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
    details_view_->setAccessibleName(tr("Details of this run"));
    copy_button_ = new QPushButton(tr("Copy"), details_panel_);
    save_button_ = new QPushButton(tr("Save to File"), details_panel_);
    auto* copy_row = new QHBoxLayout;
    copy_row->addStretch();
    copy_row->addWidget(save_button_);
    copy_row->addWidget(copy_button_);
    setTabOrder(save_button_, copy_button_);  // as they stand
    details_layout->addWidget(details_view_);
    details_layout->addLayout(copy_row);
    details_panel_->hide();
    auto* details_row = new QHBoxLayout;
    details_row->addWidget(details_button_);
    details_row->addStretch();

    auto* bar_row = new QHBoxLayout;
    bar_row->addWidget(busy_indicator_, 1);
    bar_row->addWidget(time_left_);
    main_layout->addWidget(status_label_);
    main_layout->addWidget(step_note_);
    main_layout->addLayout(bar_row);
    main_layout->addWidget(scan_device_button_);
    main_layout->addWidget(rescan_router_button_);
    main_layout->addWidget(scroll_, 3);
    main_layout->addLayout(details_row);
    main_layout->addWidget(details_panel_, 2);

    connect(scan_device_button_, &QPushButton::clicked, flow_, &SetupFlow::scan_device_wifi);
    connect(rescan_router_button_, &QPushButton::clicked, flow_, &SetupFlow::scan_external_wifi);
    connect(details_button_, &QPushButton::toggled, details_panel_, &QWidget::setVisible);
    connect(copy_button_, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(details_text()); });
    connect(save_button_, &QPushButton::clicked, this, [this] { save_details(); });

    // Every entry of the run's record goes to the details: status lines (on the label too),
    // notices and questions with their answers, and what the flow went past.
    connect(flow_, &SetupFlow::recorded, this, [this](const RunEntry& entry) {
        if (entry.kind == RunEntry::Kind::status) return update_status(entry.text);
        add_to_details(entry.kind == RunEntry::Kind::answer ? tr("Answer: ") + entry.text : entry.text);
    });
    connect(flow_, &SetupFlow::busy_changed, this, &MainWindow::set_busy);
    connect(flow_, &SetupFlow::activity_changed, this, &MainWindow::show_activity);
    connect(flow_, &SetupFlow::wait_started, this, [this](int seconds) {
        busy_indicator_->start_wait(seconds);
        show_time_left();
    });
    connect(flow_, &SetupFlow::wait_ended, this, [this] {
        busy_indicator_->end_wait();
        show_time_left();
    });
    connect(flow_, &SetupFlow::progress_note, this, [this](const QString& line) { show_step_note(line); });
    connect(flow_, &SetupFlow::lists_withdrawn, this, [this] {
        clear_list();
        scroll_->hide();
        rescan_router_button_->hide();
    });
    connect(flow_, &SetupFlow::device_ssids_offered, this, [this](const QStringList& ssids) {
        clear_list();
        fill_list(ssids, [this](const QString& ssid) { flow_->choose_device_ssid(ssid); });
    });
    connect(flow_, &SetupFlow::network_notes, this, [this](const QHash<QString, QString>& notes) { network_notes_ = notes; });
    connect(flow_, &SetupFlow::external_networks_offered, this, [this](const QStringList& ssids) {
        clear_list();
        rescan_router_button_->show();
        // A network that the list does not show (hidden, or not seen by the device) is typed.
        fill_list(
            ssids, [this](const QString& ssid) { flow_->choose_external_network(ssid); }, network_notes_,
            [this] { flow_->choose_other_network(); }, [this](const QString& ssid) { return flow_->network_look(ssid); });
    });
    // The run is over: after success, or when the user ended it after a failed verification.
    connect(flow_, &SetupFlow::finished, this, &QWidget::close);

    add_to_details(status_label_->text());
}

MainWindow::~MainWindow() {
    flow_->stop();
}

// ---- building blocks -------------------------------------------------------------------------

void MainWindow::update_status(const QString& message) {
    const QString line = trim_whitespace(message);
    if (line.isEmpty()) return;
    status_label_->setText(line);
    show_step_note(plain_words(line, flow_->chosen_network()));  // the note before belonged to the line before
    // A label tells assistive technology nothing when its text changes: the new line is
    // announced as the label's new name.
    QAccessibleEvent changed(status_label_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    add_to_details(line);
    emit status_shown(line);
}

void MainWindow::show_activity(bool active) {
    busy_indicator_->setVisible(active);
    show_time_left();
}

void MainWindow::show_time_left() {
    const bool shown = busy_indicator_->waiting() && busy_indicator_->isVisibleTo(this);
    time_left_->setText(shown ? tr("%1 s left").arg(busy_indicator_->seconds_left()) : QString());
    time_left_->setVisible(shown);
}

void MainWindow::show_step_note(const QString& line) {
    step_note_->setText(line);
    step_note_->setVisible(!line.isEmpty());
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

QString MainWindow::save_details() {
    // A new file each time, readable by this user alone (it names networks and addresses).
    const QString stamp =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(wall_now() * 1000.0)).toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QDir folder(QDir::tempPath());
    QString path = folder.filePath(QStringLiteral("RKV3MA Wi-Fi Config %1.txt").arg(stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("RKV3MA Wi-Fi Config %1 (%2).txt").arg(stamp).arg(n));
    const QByteArray text = details_text().toUtf8() + '\n';
    if (!write_private_file(path, text)) {
        add_to_details(tr("The details could not be saved to %1.").arg(QDir::toNativeSeparators(path)));
        return {};
    }
    add_to_details(tr("Details saved to %1").arg(QDir::toNativeSeparators(path)));
    return path;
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
        auto* button = qobject_cast<QPushButton*>(scroll_layout_->itemAt(i)->widget());
        if (button != nullptr && !button->property("other").toBool()) buttons.append(button);
    }
    return buttons;
}

QPushButton* MainWindow::other_network_button() const {
    for (int i = 0; i < scroll_layout_->count(); ++i) {
        auto* button = qobject_cast<QPushButton*>(scroll_layout_->itemAt(i)->widget());
        if (button != nullptr && button->property("other").toBool()) return button;
    }
    return nullptr;
}

QStringList MainWindow::listed_ssids() const {
    QStringList ssids;
    for (QPushButton* button : list_buttons()) ssids.append(button->property("ssid").toString());
    return ssids;
}

QString MainWindow::status_text() const {
    return status_label_->text();
}

void MainWindow::fill_list(const QStringList& ssids, const std::function<void(const QString&)>& handler,
                           const QHash<QString, QString>& notes, const std::function<void()>& other,
                           const std::function<NetworkLook(const QString&)>& look) {
    for (const QString& ssid : ssids) {
        // "&&" shows one "&" instead of making the next letter a shortcut; the handler gets the
        // SSID itself, never the label.
        const QString note = notes.value(ssid);
        auto* button = new QPushButton(without_shortcut_marks(ssid) + (note.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(note)),
                                       scroll_content_);
        button->setProperty("ssid", ssid);
        QString name = tr("Wi-Fi network %1").arg(ssid) + (note.isEmpty() ? QString() : QStringLiteral(", ") + note);
        if (look) {
            // Its signal and its lock beside the name, and the same in words.
            const NetworkLook seen = look(ssid);
            const QString security = security_words(seen.security);
            if (seen.quality) name += tr(", signal %1%").arg(*seen.quality);
            // (A note already names an unusual security: "WPA3 only", "open".)
            if (!security.isEmpty() && note.isEmpty()) name += QStringLiteral(", ") + security;
            if (seen.quality || secured(seen.security)) {
                button->setIcon(network_icon(seen, button->palette().color(QPalette::ButtonText)));
                button->setIconSize(QSize(44, 20));
            }
        }
        button->setAccessibleName(name);
        button->setAutoDefault(true);  // Enter presses it, as Space does
        connect(button, &QPushButton::clicked, this, [handler, ssid] { handler(ssid); });
        scroll_layout_->addWidget(button);
    }
    QPushButton* other_button = nullptr;
    if (other) {
        other_button = new QPushButton(tr("Other Network..."), scroll_content_);
        other_button->setProperty("other", true);
        other_button->setAutoDefault(true);
        connect(other_button, &QPushButton::clicked, this, [other] { other(); });
        scroll_layout_->addWidget(other_button);
    }
    scroll_->show();
    // Tab goes down the window as it reads: the scan buttons, the networks, then Details.
    const QList<QPushButton*> buttons = list_buttons();
    QWidget* previous = rescan_router_button_;
    for (QPushButton* button : buttons) {
        setTabOrder(previous, button);
        previous = button;
    }
    if (other_button != nullptr) {
        setTabOrder(previous, other_button);
        previous = other_button;
    }
    setTabOrder(previous, details_button_);
    // The first network takes the focus, shown as a keyboard focus, so that arrows, Tab and
    // Enter go on from there.
    if (!buttons.isEmpty()) {
        buttons.first()->setFocus(Qt::TabFocusReason);
        setAttribute(Qt::WA_KeyboardFocusChange);  // what a Tab press sets: the focus is drawn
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
    flow_->stop();  // ends the worker and withdraws an open question
    event->accept();
}

}  // namespace wifi_config
