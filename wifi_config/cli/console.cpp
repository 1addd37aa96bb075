/*
 * Encodes console text as UTF-8 and builds the time-stamped lines that the command line prints.
 */
#include "cli/console.h"

#include "clock.h"

#include <QDateTime>

namespace wifi_config {

void write_console(std::FILE* to, const QString& text) {
    std::fputs(text.toUtf8().constData(), to);
    std::fflush(to);
}

QString stamped_line(const QString& line) {
    // wall_now() counts seconds, Qt milliseconds.
    const QString time =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(wall_now() * 1000.0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return time + QStringLiteral("  ") + line + u'\n';
}

}  // namespace wifi_config
