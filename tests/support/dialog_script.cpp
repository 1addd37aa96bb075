#include "dialog_script.h"

#include "ui/shortcut_marks.h"

#include "progress_wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace wifi_config::testing {

namespace {

QString describe(QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) return QStringLiteral("\"%1\": %2").arg(box->windowTitle(), box->text());
    if (auto* entry = qobject_cast<QInputDialog*>(dialog)) {
        return QStringLiteral("\"%1\": %2").arg(entry->windowTitle(), shown_label_text(entry->labelText()));
    }
    return dialog->metaObject()->className();
}

}  // namespace

DialogScript::DialogScript(QWidget* window) : window_(window) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &DialogScript::poll);
    timer_.start();
}

DialogScript& DialogScript::expect(ExpectedDialog dialog) {
    expected_.push_back(std::move(dialog));
    return *this;
}

void DialogScript::problem(const QString& text) {
    problems_.append(text);
}

bool DialogScript::finish(int timeout_ms) {
    if (!wait_while_progressing([this] { return expected_.empty(); }, timeout_ms)) {
        problem(QStringLiteral("no dialog %1 within %2 ms").arg(expected_.front().title).arg(timeout_ms));
    }
    timer_.stop();  // the next script answers the dialogs that follow
    return problems_.isEmpty();
}

QString DialogScript::report() const {
    return problems_.join(QStringLiteral("\n"));
}

void DialogScript::poll() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog == last_handled_ || !dialog->isVisible()) return;
    last_handled_ = dialog;
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        seen_ << box->windowTitle() << box->text() << box->informativeText();
    } else if (auto* entry = qobject_cast<QInputDialog*>(dialog)) {
        seen_ << entry->windowTitle() << shown_label_text(entry->labelText());
    }
    if (expected_.empty()) {
        problem(QStringLiteral("unexpected dialog %1").arg(describe(dialog)));
        QMetaObject::invokeMethod(dialog, "reject");
        return;
    }
    const ExpectedDialog expected = expected_.front();
    expected_.pop_front();
    ++answered_;
    if (expected.before_answer) expected.before_answer();
    check_and_answer(dialog, expected);
    if (expected.after_answer) expected.after_answer();
}

void DialogScript::check_and_answer(QWidget* dialog, const ExpectedDialog& expected) {
    auto compare = [&](const QString& what, const QString& actual, const QString& wanted) {
        if (actual != wanted)
            problem(QStringLiteral("%1 of %2: got \"%3\", expected \"%4\"").arg(what, describe(dialog), actual, wanted));
    };
    // Wide enough for its whole title beside the caption buttons of Windows (138 px at 100 %).
    const int title_width = dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) + 138;
    if (dialog->width() < title_width) {
        problem(QStringLiteral("%1 is %2 px wide, its title needs %3").arg(describe(dialog)).arg(dialog->width()).arg(title_width));
    }

    if (expected.kind == ExpectedDialog::Kind::password_entry) {
        auto* entry = qobject_cast<QInputDialog*>(dialog);
        if (entry == nullptr) {
            problem(QStringLiteral("expected the password entry, got %1").arg(describe(dialog)));
            QMetaObject::invokeMethod(dialog, "reject");
            return;
        }
        compare(QStringLiteral("title"), entry->windowTitle(), expected.title);
        // The label names the password field, so its "&" marks are shortcut marks.
        compare(QStringLiteral("label"), shown_label_text(entry->labelText()), expected.text);
        if (entry->textEchoMode() != QLineEdit::Password) problem(QStringLiteral("the password entry is not masked"));
        if (!entry->textValue().isEmpty()) problem(QStringLiteral("the password entry does not start empty"));
        if (expected.answer == QLatin1String("<close-window>")) {
            window_->close();
        } else if (expected.answer == QLatin1String("<cancel>")) {
            entry->reject();
        } else {
            entry->setTextValue(expected.answer);
            entry->accept();
        }
        return;
    }

    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (box == nullptr) {
        problem(QStringLiteral("expected a message box, got %1").arg(describe(dialog)));
        QMetaObject::invokeMethod(dialog, "reject");
        return;
    }
    if (box->icon() != expected.icon) {
        problem(QStringLiteral("icon of %1: got %2, expected %3").arg(describe(dialog)).arg(box->icon()).arg(expected.icon));
    }
    compare(QStringLiteral("title"), box->windowTitle(), expected.title);
    compare(QStringLiteral("text"), box->text(), expected.text);
    compare(QStringLiteral("informative text"), box->informativeText(), expected.informative);
    // Children stand in the order in which the buttons were added.
    QStringList actual_buttons;
    QAbstractButton* answer_button = nullptr;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (!box->buttons().contains(button)) continue;
        actual_buttons.append(QStringLiteral("%1 (%2)").arg(shown_label_text(button->text())).arg(box->buttonRole(button)));
        if (shown_label_text(button->text()) == expected.answer) answer_button = button;
    }
    QStringList wanted_buttons;
    for (const auto& [text, role] : expected.buttons) wanted_buttons.append(QStringLiteral("%1 (%2)").arg(text).arg(role));
    compare(QStringLiteral("buttons"), actual_buttons.join(QStringLiteral(", ")), wanted_buttons.join(QStringLiteral(", ")));
    compare(QStringLiteral("default button"), box->defaultButton() ? shown_label_text(box->defaultButton()->text()) : QString(),
            expected.default_button);

    if (expected.answer == QLatin1String("<close-window>")) {
        window_->close();
    } else if (expected.answer == QLatin1String("<esc>")) {
        QTest::keyClick(box, Qt::Key_Escape);
    } else if (expected.answer == QLatin1String("<close>")) {
        box->close();
    } else if (answer_button != nullptr) {
        answer_button->click();
    } else {
        problem(QStringLiteral("no button \"%1\" in %2").arg(expected.answer, describe(dialog)));
        box->reject();
    }
}

}  // namespace wifi_config::testing
