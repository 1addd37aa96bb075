#pragma once

#include <QFile>
#include <QString>

#ifdef _WIN32
#include <cstdlib>
#endif

namespace wifi_config::testing {

// Sets an environment variable to text. On Windows, where variables hold UTF-16, qputenv would
// pass the text through the ANSI code page and lose what that page lacks.
inline void set_environment(const char* name, const QString& value) {
#ifdef _WIN32
    _wputenv_s(QString::fromLatin1(name).toStdWString().c_str(), value.toStdWString().c_str());
#else
    qputenv(name, QFile::encodeName(value));
#endif
}

}  // namespace wifi_config::testing
