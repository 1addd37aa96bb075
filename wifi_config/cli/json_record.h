#pragma once

#include "flow/unattended.h"

#include <QFile>
#include <QString>

namespace wifi_config {

// A moment as ISO 8601 in local time, with milliseconds and the offset from UTC:
// "2027-01-03T15:04:05.123+01:00". wall_seconds: seconds since the Unix epoch.
QString iso_local_time(double wall_seconds);

// An event of the run as one line of JSON Lines, LF at its end: "time" (now), "device",
// "network", "kind", "text", and for the result "outcome", "exit_status", "reason", "seconds";
// the summary of several devices has those too and "results", each device's as an object
// ("device", "network", "outcome", "exit_status", "reason", "seconds").
// A message's lines stay one string, joined by \n.
QString json_record_line(const UnattendedEvent& event);

// The file that --log appends the record to: opened once, each line written through at once, so
// that a run that ends abruptly leaves every line before it.
class RecordLog {
public:
    // False where path cannot be opened for appending; why then says so.
    bool open(const QString& path, QString* why);
    bool is_open() const { return file_.isOpen(); }
    void append(const QString& line);

private:
    QFile file_;
};

}  // namespace wifi_config
