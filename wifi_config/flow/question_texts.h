#pragma once

#include "workers/flow.h"

#include <QList>
#include <QString>

namespace wifi_config {

// What one notice or question of the setup says and offers, written once: the window builds its
// dialogs from it, and the run's record holds it as the user saw it.
struct QuestionText {
    enum class Icon { none, information, warning, critical, question };
    struct Button {
        // A platform button (OK, Yes, No, Close) shows the platform's own text; the others show text.
        enum class Standard { none, ok, yes, no, close };
        enum class Role { accept, reject, action, yes, no };
        QString text;  // for a platform button its name in the record ("OK", "Yes", ...)
        Role role = Role::accept;
        Standard standard = Standard::none;
    };

    Icon icon = Icon::none;
    QString title;
    QString text;  // the message; the password entry's label
    QString informative;
    QList<Button> buttons;    // in the order they are added; none for the password entry
    int default_button = -1;  // an index into buttons, or none

    // The record's entry: "Title": text, with the informative text on a line of its own.
    QString record() const;
};

namespace question_texts {

// Notices with a single OK.
QuestionText error(const QString& message);
QuestionText ethernet_instructions();
QuestionText connected_by_ethernet();
QuestionText connected_by_wifi();
QuestionText no_external_wifi();
QuestionText password_required();
QuestionText internet_connected();

// Questions.
QuestionText use_ethernet(const QString& reason);
QuestionText location_permission();
QuestionText password(const QString& ssid, bool may_stay_empty = false);  // the entry's title and label
QuestionText network_name();                                              // the entry's title and label
QuestionText confirm_settings(const QString& ssid);
QuestionText reconnect(const QString& message);
QuestionText verification(const QString& stage, const QString& message);
QuestionText after_failure(const QString& message);
QuestionText sign_in(const QString& message);
QuestionText choice(ChoiceKind kind, const QString& message);
// The answer of each button of choice(kind, ...), in their order.
QList<UserChoice> choice_answers(ChoiceKind kind);

}  // namespace question_texts

}  // namespace wifi_config
