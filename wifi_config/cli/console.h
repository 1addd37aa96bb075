#pragma once

#include <QString>

#include <cstdio>

namespace wifi_config {

// Writes text to a console stream (or a file standing in for one) as UTF-8, at once: a script
// reading the lines sees each as it happens, and nothing waits in a buffer when the run ends.
void write_console(std::FILE* to, const QString& text);

// A line as the command line prints it: its local date and time, two spaces, the line, LF.
QString stamped_line(const QString& line);

// While it lives, the console shows the program's UTF-8 output as such (network names in any
// script): on Windows its output code page is UTF-8 and is given back afterwards; elsewhere,
// and where there is no console, nothing changes.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    unsigned previous_page_ = 0;  // 0: nothing to give back
};

}  // namespace wifi_config
