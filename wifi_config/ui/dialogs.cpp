#include "ui/dialogs.h"

#include "ui/shortcut_marks.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace wifi_config {

namespace {

// The texts a person reads, through the translation installed.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::Dialogs)
};

// The width a dialog needs for its whole title in the title bar: the text, at the larger or bold
// fonts that title bars often use, beside the icon and the three caption buttons of Windows 10/11.
int title_room(const QWidget& dialog, const QString& title) {
    // Multiplied before dividing, since 5 / 4 alone is 1 in integers: a title 200 pixels wide asks
    // for 200 * 5 / 4 + 180 = 430.
    return dialog.fontMetrics().horizontalAdvance(title) * 5 / 4 + 180;
}

// An eye in the text colour, struck through while the password shows: the field's show/hide
// control, for which Qt's styles have no icon. focus: framed in the highlight colour, as the
// control that Qt makes for a field's action draws no focus of its own.
QIcon eye_icon(const QColor& color, bool struck, const QColor& focus = {}) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (focus.isValid()) {
        painter.setPen(QPen(focus, 2));
        painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    }
    painter.setPen(QPen(color, 2.5));
    QPainterPath outline;
    outline.moveTo(5, 16);
    outline.quadTo(16, 5, 27, 16);
    outline.quadTo(16, 27, 5, 16);
    painter.drawPath(outline);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(16, 16), 4, 4);
    if (struck) painter.drawLine(QPointF(8, 25), QPointF(24, 7));
    return QIcon(pixmap);
}

// Calls changed whenever the watched widget gains or loses the focus.
class FocusWatch : public QObject {
public:
    FocusWatch(std::function<void()> changed, QObject* parent) : QObject(parent), changed_(std::move(changed)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) changed_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> changed_;
};

// A control at the end of the password field that shows what was typed and hides it again;
// hidden at first. The text itself never leaves the field. Tab reaches it right after the
// field, Space toggles it, and a screen reader reads its name and whether it is on.
void add_show_password_control(QLineEdit* field) {
    const QColor color = field->palette().color(QPalette::Text);
    const QColor focus = field->palette().color(QPalette::Highlight);
    QAction* toggle = field->addAction(eye_icon(color, false), QLineEdit::TrailingPosition);
    toggle->setCheckable(true);
    toggle->setText(Texts::tr("Show password"));
    // The button that Qt made for the action: no focus of its own unless given one.
    QToolButton* control = nullptr;
    for (QToolButton* button : field->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->defaultAction() == toggle) control = button;
    }
    const auto redraw = [toggle, control, color, focus] {
        const bool focused = control != nullptr && control->hasFocus();
        toggle->setIcon(eye_icon(color, toggle->isChecked(), focused ? focus : QColor()));
    };
    QObject::connect(toggle, &QAction::toggled, field, [field, toggle, control, redraw](bool shown) {
        field->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        toggle->setText(shown ? Texts::tr("Hide password") : Texts::tr("Show password"));
        if (control != nullptr) control->setAccessibleName(toggle->text());
        redraw();
    });
    if (control == nullptr) return;
    control->setFocusPolicy(Qt::TabFocus);
    control->setAccessibleName(toggle->text());
    QWidget::setTabOrder(field, control);
    // Its focus frame follows the keyboard's focus.
    control->installEventFilter(new FocusWatch(redraw, control));
}

QMessageBox::Icon box_icon(QuestionText::Icon icon) {
    switch (icon) {
    case QuestionText::Icon::information: return QMessageBox::Information;
    case QuestionText::Icon::warning: return QMessageBox::Warning;
    case QuestionText::Icon::critical: return QMessageBox::Critical;
    case QuestionText::Icon::question: return QMessageBox::Question;
    case QuestionText::Icon::none: break;
    }
    return QMessageBox::NoIcon;
}

QAbstractButton* add_button(QMessageBox& box, const QuestionText::Button& button) {
    using Standard = QuestionText::Button::Standard;
    using Role = QuestionText::Button::Role;
    switch (button.standard) {
    case Standard::ok: return box.addButton(QMessageBox::Ok);
    case Standard::yes: return box.addButton(QMessageBox::Yes);
    case Standard::no: return box.addButton(QMessageBox::No);
    case Standard::close: return box.addButton(QMessageBox::Close);
    case Standard::none: break;
    }
    const QMessageBox::ButtonRole role = button.role == Role::reject   ? QMessageBox::RejectRole
                                         : button.role == Role::action ? QMessageBox::ActionRole
                                         : button.role == Role::yes    ? QMessageBox::YesRole
                                         : button.role == Role::no     ? QMessageBox::NoRole
                                                                       : QMessageBox::AcceptRole;
    return box.addButton(button.text, role);
}

}  // namespace

Dialogs::~Dialogs() {
    withdraw();
}

void Dialogs::withdraw() {
    if (!open_dialog_) return;
    QDialog* dialog = open_dialog_;
    open_dialog_ = nullptr;
    // Its answer is no longer wanted: closed without a reply.
    QObject::disconnect(dialog, &QDialog::finished, nullptr, nullptr);
    dialog->reject();
    dialog->deleteLater();
}

void Dialogs::show_message(const QuestionText& shown, std::function<void(int index, const QString& said)> done, bool copy_details) {
    withdraw();  // one dialog at a time
    auto* box = new QMessageBox(window_);
    box->setIcon(box_icon(shown.icon));
    box->setWindowTitle(shown.title);
    box->setTextFormat(Qt::PlainText);  // device and netsh texts are shown as written, never as markup
    box->setText(shown.text);
    if (!shown.informative.isEmpty()) box->setInformativeText(shown.informative);
    QList<QAbstractButton*> added;
    for (const QuestionText::Button& button : shown.buttons) added.append(add_button(*box, button));
    if (shown.default_button >= 0) box->setDefaultButton(qobject_cast<QPushButton*>(added.value(shown.default_button)));
    if (copy_details && details_) {
        // Cut off from the box's own handling, so that a click copies and closes nothing.
        QPushButton* copy = box->addButton(Texts::tr("Copy Details"), QMessageBox::ActionRole);
        copy->disconnect();
        QObject::connect(copy, &QPushButton::clicked, box, [copy, details = details_] {
            QGuiApplication::clipboard()->setText(details());
            copy->setText(Texts::tr("Details Copied"));
        });
    }
    // A message box fixes its own size from its layout: a strut across the layout widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(new QSpacerItem(title_room(*box, shown.title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    QObject::connect(box, &QDialog::finished, box, [this, box, added, done = std::move(done)] {
        if (open_dialog_ == box) open_dialog_ = nullptr;
        box->deleteLater();
        QAbstractButton* clicked = box->clickedButton();
        const int index = static_cast<int>(added.indexOf(clicked));
        done(index, index >= 0 ? shown_label_text(clicked->text()) : QStringLiteral("closed"));
    });
    open_dialog_ = box;
    box->open();
}

void Dialogs::show_notice(const QuestionText& shown, OnDismissed done) {
    show_message(shown, [done = std::move(done)](int, const QString& said) { done(said); });
}

void Dialogs::ask_yes_no(const QuestionText& shown, OnAnswer<bool> reply) {
    show_message(shown, [reply = std::move(reply)](int index, const QString& said) { reply(index == 0, said); });
}

// ---- notices ---------------------------------------------------------------------------------

void Dialogs::show_error(const QString& message, OnDismissed done) {
    show_notice(question_texts::error(message), std::move(done));
}

void Dialogs::show_ethernet_instructions(OnDismissed done) {
    show_notice(question_texts::ethernet_instructions(), std::move(done));
}

void Dialogs::show_connected_by_ethernet(OnDismissed done) {
    show_notice(question_texts::connected_by_ethernet(), std::move(done));
}

void Dialogs::show_connected_by_wifi(OnDismissed done) {
    show_notice(question_texts::connected_by_wifi(), std::move(done));
}

void Dialogs::show_no_external_wifi(OnDismissed done) {
    show_notice(question_texts::no_external_wifi(), std::move(done));
}

void Dialogs::show_password_required(OnDismissed done) {
    show_notice(question_texts::password_required(), std::move(done));
}

void Dialogs::show_internet_connected(OnDismissed done) {
    show_notice(question_texts::internet_connected(), std::move(done));
}

// ---- questions -------------------------------------------------------------------------------

void Dialogs::ask_use_ethernet(const QString& reason, OnAnswer<bool> reply) {
    ask_yes_no(question_texts::use_ethernet(reason), std::move(reply));
}

void Dialogs::ask_location_permission(OnAnswer<LocationAnswer> reply) {
    show_message(question_texts::location_permission(), [reply = std::move(reply)](int index, const QString& said) {
        reply(index == 0 ? LocationAnswer::open_settings : LocationAnswer::close, said);
    });
}

void Dialogs::ask_password(const QString& ssid, bool may_stay_empty, OnAnswer<std::optional<QString>> reply) {
    ask_text(question_texts::password(ssid, may_stay_empty), true, std::move(reply));
}

void Dialogs::ask_network_name(OnAnswer<std::optional<QString>> reply) {
    ask_text(question_texts::network_name(), false, std::move(reply));
}

void Dialogs::ask_text(const QuestionText& shown, bool masked, OnAnswer<std::optional<QString>> reply) {
    withdraw();
    auto* entry = new QInputDialog(window_);
    entry->setInputMode(QInputDialog::TextInput);
    entry->setWindowTitle(shown.title);
    // The label names the entry's field, so Qt reads "&" in it as a shortcut mark even in plain
    // text: "&&" shows the SSID's "&" as it is, and a screen reader still reads the one "&".
    entry->setLabelText(without_shortcut_marks(shown.text));
    entry->setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    entry->setTextValue(QString());
    if (auto* field = entry->findChild<QLineEdit*>(); field && masked) add_show_password_control(field);
    // The dialog's layout (made on demand) fixes its size; a strut in it widens it.
    entry->sizeHint();
    if (auto* column = qobject_cast<QBoxLayout*>(entry->layout())) column->addStrut(title_room(*entry, entry->windowTitle()));
    for (QLabel* text : entry->findChildren<QLabel*>()) text->setTextFormat(Qt::PlainText);
    QObject::connect(entry, &QDialog::finished, entry, [this, entry, masked, reply = std::move(reply)](int result) {
        if (open_dialog_ == entry) open_dialog_ = nullptr;
        entry->deleteLater();
        if (result != QDialog::Accepted) return reply(std::nullopt, QStringLiteral("Cancel"));
        // Exactly as typed: spaces are part of it; a password never in the record.
        reply(entry->textValue(), masked ? QStringLiteral("OK") : QStringLiteral("OK: \"%1\"").arg(entry->textValue()));
    });
    open_dialog_ = entry;
    entry->open();
}

void Dialogs::confirm_settings(const QString& ssid, OnAnswer<bool> reply) {
    ask_yes_no(question_texts::confirm_settings(ssid), std::move(reply));
}

void Dialogs::ask_reconnect(const QString& message, OnAnswer<UserChoice> reply) {
    show_message(question_texts::reconnect(message), [reply = std::move(reply)](int index, const QString& said) {
        reply(index == 0 ? UserChoice::retry : UserChoice::end, said);
    });
}

void Dialogs::ask_verification(const QString& stage, const QString& message, OnAnswer<UserChoice> reply) {
    show_message(question_texts::verification(stage, message), [reply = std::move(reply)](int index, const QString& said) {
        reply(index == 0 ? UserChoice::wait : index == 2 ? UserChoice::reapply : UserChoice::end, said);
    });
}

void Dialogs::ask_after_failure(const QString& message, OnAnswer<AfterFailure> reply) {
    show_message(
        question_texts::after_failure(message),
        [reply = std::move(reply)](int index, const QString& said) {
            reply(index == 1 ? AfterFailure::keep_waiting : AfterFailure::end_setup, said);
        },
        true);
}

void Dialogs::ask_sign_in(const QString& message, OnAnswer<UserChoice> reply) {
    show_message(question_texts::sign_in(message), [reply = std::move(reply)](int index, const QString& said) {
        reply(index == 0 ? UserChoice::open_sign_in_page : index == 1 ? UserChoice::retry : UserChoice::end, said);
    });
}

void Dialogs::ask_choice(ChoiceKind kind, const QString& message, OnAnswer<UserChoice> reply) {
    show_message(question_texts::choice(kind, message), [kind, reply = std::move(reply)](int index, const QString& said) {
        reply(question_texts::choice_answers(kind).value(index, UserChoice::end), said);
    });
}

}  // namespace wifi_config
