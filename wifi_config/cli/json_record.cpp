/*
 * Turns the events of a run into JSON lines and appends them to a file. json_record_line() builds
 * an ordered object for an event, and add_result() supplies the outcome fields for a result, for a
 * summary and for each entry in its results. The caller passes the finished line to RecordLog,
 * whose open() has to succeed before append() is used.
 */
#include "cli/json_record.h"

#include "clock.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <cmath>
#include <cstdlib>

namespace wifi_config {

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

}  // namespace

QString iso_local_time(double wall_seconds) {
    // Rounds down, also before the epoch: -0.0005 s becomes -1 ms, where the cast alone would give
    // 0.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(wall_seconds * 1000.0)));
    // Qt's own ISO form writes "Z" or nothing for some zones: the offset is always spelled out.
    const int offset_minutes = local.offsetFromUtc() / 60;
    // The sign is written apart, so the divisions work on a positive number: -210 gives 3 and 30,
    // hence "-03:30".
    const int magnitude = std::abs(offset_minutes);
    const QString offset = QStringLiteral("%1%2:%3")
                               .arg(QChar(offset_minutes < 0 ? u'-' : u'+'))
                               .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
                               .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + offset;
}

namespace {

void add_result(nlohmann::ordered_json& record, const UnattendedEvent& event) {
    record["outcome"] = utf8(event.outcome);
    record["exit_status"] = event.exit_status;
    record["reason"] = utf8(event.reason);
    // Milliseconds are enough for a script, and keep the number short.
    record["seconds"] = std::round(event.seconds * 1000.0) / 1000.0;
}

}  // namespace

QString json_record_line(const UnattendedEvent& event) {
    nlohmann::ordered_json record;
    record["time"] = utf8(iso_local_time(wall_now()));
    record["device"] = utf8(event.device);
    record["network"] = utf8(event.network);
    record["kind"] = utf8(event.kind);
    record["text"] = utf8(event.text);
    if (event.kind == QLatin1String("result")) add_result(record, event);
    if (event.kind == QLatin1String("summary")) {
        add_result(record, event);
        // ordered_json keeps its members in a vector, so adding another key to record while this
        // reference is in use could leave it dangling.
        auto& results = record["results"] = nlohmann::ordered_json::array();
        for (const UnattendedEvent& result : event.results) {
            nlohmann::ordered_json one;
            one["device"] = utf8(result.device);
            one["network"] = utf8(result.network);
            add_result(one, result);
            results.push_back(std::move(one));
        }
    }
    // Non-ASCII as UTF-8; control characters, quotes and backslashes escaped; never a raw LF.
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QString::fromStdString(line) + u'\n';
}

bool RecordLog::open(const QString& path, QString* why) {
    file_.setFileName(path);
    // Append keeps the lines of earlier runs and creates a missing file.
    if (file_.open(QIODevice::WriteOnly | QIODevice::Append)) return true;
    if (why) *why = file_.errorString();
    return false;
}

void RecordLog::append(const QString& line) {
    file_.write(line.toUtf8());
    file_.flush();
}

}  // namespace wifi_config
