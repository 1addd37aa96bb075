/*
 * Puts the setup's notices and questions on screen as modal dialogs and turns the button clicked
 * into a typed answer. Notices and button questions go through show_message, which answers with
 * the button's index in the caller's list; the password question builds its own input dialog along
 * the same path. Both run a nested event loop in exec(), during which the window may begin to
 * close, so they ask closing_ before opening and again afterwards. open_dialog_ points to the
 * dialog only while that loop runs, which lets close_open_dialog end it from outside.
 */
#include "ui/dialogs.h"

#include "ui/shortcut_marks.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace wifi_config {

namespace {

// The width a dialog needs for its whole title in the title bar: the text, at the larger or bold
// fonts that title bars often use, beside the icon and the three caption buttons of Windows 10/11.
int title_room(const QWidget& dialog, const QString& title) {
    // Multiplied before dividing, since 5 / 4 alone is 1 in integers: a title 200 pixels wide asks
    // for 200 * 5 / 4 + 180 = 430.
    return dialog.fontMetrics().horizontalAdvance(title) * 5 / 4 + 180;
}

// An eye in the text colour, struck through while the password shows: the field's show/hide
// control, for which Qt's styles have no icon.
QIcon eye_icon(const QColor& color, bool struck) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2.5));
    QPainterPath outline;
    outline.moveTo(3, 16);
    // A quadratic curve gets only halfway to its control point here: with y = 16 at both ends and
    // 3 between, the upper lid peaks at 9.5, and the lower one reaches 22.5.
    outline.quadTo(16, 3, 29, 16);
    outline.quadTo(16, 29, 3, 16);
    painter.drawPath(outline);
    // Set after the outline is drawn, so that the pupil is filled and the eye around it is not.
    painter.setBrush(color);
    painter.drawEllipse(QPointF(16, 16), 4.5, 4.5);
    if (struck) painter.drawLine(QPointF(6, 27), QPointF(26, 5));
    return QIcon(pixmap);
}

// A control at the end of the password field that shows what was typed and hides it again;
// hidden at first. The text itself never leaves the field.
void add_show_password_control(QLineEdit* field) {
    const QColor color = field->palette().color(QPalette::Text);
    QAction* toggle = field->addAction(eye_icon(color, false), QLineEdit::TrailingPosition);
    toggle->setCheckable(true);
    toggle->setText(QStringLiteral("Show password"));
    // The field is the context object, so the connection ends with it. The colour is captured by
    // value because the slot runs after this function has returned.
    QObject::connect(toggle, &QAction::toggled, field, [field, toggle, color](bool shown) {
        field->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        toggle->setText(shown ? QStringLiteral("Hide password") : QStringLiteral("Show password"));
        toggle->setIcon(eye_icon(color, shown));
    });
}

}  // namespace

// Stores the callbacks without calling them, so the window may pass lambdas that use members it
// has not built yet. closing is a function rather than a flag because its answer can change while
// a dialog is open.
Dialogs::Dialogs(QWidget* window, std::function<void(const QString&)> log, std::function<bool()> closing)
    : window_(window), log_(std::move(log)), closing_(std::move(closing)) {}

void Dialogs::close_open_dialog() {
    // reject() ends the dialog's exec(). The window must report closing before this call:
    // otherwise the waiting function takes the result for the user's own answer and logs it.
    if (open_dialog_) open_dialog_->reject();
}

int Dialogs::show_message(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& informative,
                          const QList<Button>& buttons, int default_index) {
    if (closing_()) return -1;
    QMessageBox box(window_);
    box.setIcon(icon);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);  // device and netsh texts are shown as written, never as markup
    box.setText(text);
    if (!informative.isEmpty()) box.setInformativeText(informative);
    QList<QAbstractButton*> added;
    for (const Button& button : buttons) {
        // A standard button brings its own text and role from Qt, so those in Button are ignored
        // for it. The order of added matches buttons, which makes an index in one valid in the
        // other.
        added.append(button.standard != QMessageBox::NoButton ? box.addButton(button.standard)
                                                              : box.addButton(button.text, button.role));
    }
    if (default_index >= 0) box.setDefaultButton(qobject_cast<QPushButton*>(added.value(default_index)));
    // A message box fixes its own size from its layout: a strut across the layout widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // Row rowCount() is the first one below the existing content, and the spacer spans all
        // columns there. The layout takes ownership of it.
        grid->addItem(new QSpacerItem(title_room(box, title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    // The two-argument arg() fills both places in one pass, so a "%2" inside the title is not
    // replaced.
    log_(QStringLiteral("\"%1\": %2").arg(title, text) + (informative.isEmpty() ? QString() : u'\n' + informative));
    open_dialog_ = &box;
    box.exec();
    open_dialog_ = nullptr;
    // The window can have closed inside exec(); the click is then neither logged nor returned.
    if (closing_()) return -1;
    QAbstractButton* clicked = box.clickedButton();
    // clickedButton() is null when no button ended the box; indexOf then gives -1, and the next
    // line does not touch the null pointer.
    const int answer = static_cast<int>(added.indexOf(clicked));
    log_(answer >= 0 ? QStringLiteral("Answer: %1").arg(shown_label_text(clicked->text())) : QStringLiteral("Answer: closed"));
    return answer;
}

void Dialogs::show_notice(QMessageBox::Icon icon, const QString& title, const QString& text) {
    show_message(icon, title, text, {}, {Button{{}, QMessageBox::AcceptRole, QMessageBox::Ok}}, 0);
}

bool Dialogs::ask_yes_no(const QString& title, const QString& text) {
    // Yes is index 0. No (1) and a box that was closed (-1) both come out as false.
    return show_message(QMessageBox::Question, title, text, {},
                        {Button{{}, QMessageBox::YesRole, QMessageBox::Yes}, Button{{}, QMessageBox::NoRole, QMessageBox::No}},
                        0) == 0;
}

// ---- notices ---------------------------------------------------------------------------------

void Dialogs::show_error(const QString& message) {
    show_notice(QMessageBox::Critical, QStringLiteral("Error"), message);
}

void Dialogs::show_ethernet_instructions() {
    show_notice(QMessageBox::Information, QStringLiteral("Ethernet Connection"),
                QStringLiteral("Windows Wi-Fi will be disconnected to prevent an IP conflict.\n\n"
                               "Connect the Ethernet cable to any available network port on the blue BOX."));
}

void Dialogs::show_connected_by_ethernet() {
    show_notice(QMessageBox::Information, QStringLiteral("Connected"), QStringLiteral("RKV3MA connected by Ethernet."));
}

void Dialogs::show_connected_by_wifi() {
    show_notice(QMessageBox::Information, QStringLiteral("Connected"),
                QStringLiteral("Windows is connected to the selected RKV-3MA Wi-Fi."));
}

void Dialogs::show_no_external_wifi() {
    show_notice(QMessageBox::Warning, QStringLiteral("No External Wi-Fi Found"),
                QStringLiteral("Use 'Scan External Wi-Fi Again' to retry."));
}

void Dialogs::show_password_required() {
    show_notice(QMessageBox::Warning, QStringLiteral("Password Required"),
                QStringLiteral("The external Wi-Fi password cannot be empty."));
}

void Dialogs::show_internet_connected() {
    show_notice(QMessageBox::Information, QStringLiteral("INTERNET Connected"), QStringLiteral("Connected to INTERNET"));
}

// ---- questions -------------------------------------------------------------------------------

bool Dialogs::ask_use_ethernet(const QString& reason) {
    return ask_yes_no(QStringLiteral("Use Ethernet Connection"), reason + QStringLiteral("\n\nUse Ethernet connection?"));
}

LocationAnswer Dialogs::ask_location_permission() {
    const int answer = show_message(QMessageBox::Warning, QStringLiteral("Windows Location Permission Required"),
                                    QStringLiteral("Turn on:\n1. Location services\n2. Let apps access your location\n"
                                                   "3. Let desktop apps access your location"),
                                    {},
                                    {Button{QStringLiteral("Open Location Settings"), QMessageBox::ActionRole},
                                     Button{{}, QMessageBox::RejectRole, QMessageBox::Close}},
                                    -1);
    // Close (1) and -1 both mean close, so the answer is open_settings only after a click on that
    // button.
    return answer == 0 ? LocationAnswer::open_settings : LocationAnswer::close;
}

std::optional<QString> Dialogs::ask_password(const QString& ssid) {
    if (closing_()) return std::nullopt;
    QInputDialog entry(window_);
    entry.setInputMode(QInputDialog::TextInput);
    entry.setWindowTitle(QStringLiteral("External Wi-Fi Password"));
    const QString label = QStringLiteral("Enter the password for:\n%1").arg(ssid);
    // The label names the password field, so Qt reads "&" in it as a shortcut mark even in plain
    // text: "&&" shows the SSID's "&" as it is, and a screen reader still reads the one "&".
    entry.setLabelText(without_shortcut_marks(label));
    entry.setTextEchoMode(QLineEdit::Password);
    entry.setTextValue(QString());
    if (auto* field = entry.findChild<QLineEdit*>()) add_show_password_control(field);
    // The dialog's layout (made on demand) fixes its size; a strut in it widens it.
    entry.sizeHint();
    if (auto* column = qobject_cast<QBoxLayout*>(entry.layout())) column->addStrut(title_room(entry, entry.windowTitle()));
    // A label left on its automatic format would render an SSID that looks like HTML.
    for (QLabel* text : entry.findChildren<QLabel*>()) text->setTextFormat(Qt::PlainText);
    // Logs the plain label, not the one with doubled marks: the SSID "A&B" is logged as it is,
    // though the dialog was given "A&&B".
    log_(QStringLiteral("\"External Wi-Fi Password\": ") + label);
    open_dialog_ = &entry;
    const bool confirmed = entry.exec() == QDialog::Accepted;
    open_dialog_ = nullptr;
    if (closing_()) return std::nullopt;
    log_(confirmed ? QStringLiteral("Answer: OK") : QStringLiteral("Answer: Cancel"));  // never the text
    // Cancel gives nothing at all, whereas OK on an empty field gives an empty string, so the
    // caller can tell the two apart.
    if (!confirmed) return std::nullopt;
    return entry.textValue();  // exactly as typed: spaces are part of it
}

bool Dialogs::confirm_settings(const QString& ssid) {
    return ask_yes_no(QStringLiteral("Confirm STA Settings"),
                      QStringLiteral("SSID: %1\nApply these settings and restart wireless?").arg(ssid));
}

UserChoice Dialogs::ask_reconnect(const QString& message) {
    const int answer = show_message(
        QMessageBox::Warning, QStringLiteral("RKV3MA Wi-Fi Connection"), message,
        QStringLiteral("Continue waiting for the original RKV3MA Wi-Fi connection. This does not send Apply again."),
        {Button{QStringLiteral("Continue Waiting for Wi-Fi Connection"), QMessageBox::AcceptRole},
         Button{QStringLiteral("End Setup"), QMessageBox::RejectRole}},
        0);
    return answer == 0 ? UserChoice::retry : UserChoice::end;
}

UserChoice Dialogs::ask_verification(const QString& stage, const QString& message) {
    const int answer = show_message(
        QMessageBox::Warning, stage + QStringLiteral(" Not Ready"), message,
        QStringLiteral("Choose whether to continue waiting, end setup, or reconnect the Wi-Fi hotspot by sending Apply again."),
        {Button{QStringLiteral("Continue Waiting"), QMessageBox::AcceptRole},
         Button{QStringLiteral("End Setup"), QMessageBox::RejectRole},
         Button{QStringLiteral("Reconnect Wi-Fi Hotspot (Re-Apply)"), QMessageBox::ActionRole}},
        0);
    // The numbers are positions in the list above: 0 waits, 2 re-applies, and 1 or -1 ends.
    // Reordering the buttons means changing this line and checking the default index too.
    return answer == 0 ? UserChoice::wait : answer == 2 ? UserChoice::reapply : UserChoice::end;
}

AfterFailure Dialogs::ask_after_failure(const QString& message) {
    const int answer = show_message(QMessageBox::Warning, QStringLiteral("Connection Verification Failed"), message, {},
                                    {Button{QStringLiteral("End Setup"), QMessageBox::RejectRole},
                                     Button{QStringLiteral("Continue waiting to reconnect to RKV-3MA"), QMessageBox::AcceptRole}},
                                    1);
    // End Setup stands first here, so keeping on waiting is index 1, which is also the default; 0
    // and -1 end the setup.
    return answer == 1 ? AfterFailure::keep_waiting : AfterFailure::end_setup;
}

}  // namespace wifi_config
