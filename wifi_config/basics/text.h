#pragma once

#include <QString>
#include <QStringList>

namespace wifi_config {

// White space is the Unicode White_Space property, removed from both ends.
QString trim_whitespace(const QString& text);

// Full Unicode case folding ("Straße" -> "strasse"), the basis of every comparison that
// ignores letter case.
QString case_fold(const QString& text);
bool equal_ignoring_case(const QString& a, const QString& b);
bool contains_ignoring_case(const QString& haystack, const QString& needle);

// Orders texts code point by code point (not by UTF-16 unit, which puts U+E000-U+FFFF after
// the supplementary planes); negative, zero or positive like a comparison function.
int compare_code_points(const QString& a, const QString& b);

// Each text trimmed; empty ones and later repeats (exact comparison) dropped; first-seen order.
QStringList unique_nonempty(const QStringList& texts);

// "1 second", "25 seconds": a duration as messages write it.
QString seconds_text(int seconds);

}  // namespace wifi_config
