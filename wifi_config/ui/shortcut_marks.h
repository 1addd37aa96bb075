#pragma once

#include <QString>

namespace wifi_config {

// Qt reads "&" in a button's or a field label's text as a shortcut mark: "&x" shows x
// underlined, "&&" shows one "&".

// A text to show as it is, "&" and all.
inline QString without_shortcut_marks(const QString& text) {
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

// What a label with shortcut marks shows.
inline QString shown_label_text(const QString& label) {
    QString text;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == u'&' && i + 1 < label.size()) ++i;
        text.append(label[i]);
    }
    return text;
}

}  // namespace wifi_config
