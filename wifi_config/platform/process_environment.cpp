// Both systems: what a started command inherits.
#include "platform/process_start.h"

#include <QRegularExpression>

namespace wifi_config {

QProcessEnvironment command_environment() {
    // By the pattern rather than by the three names in settings.h, so that a password variable
    // added later stays out too.
    static const QRegularExpression password_variable(QStringLiteral("^RKV3MA_.*_PASSWORD$"),
                                                      QRegularExpression::CaseInsensitiveOption);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (password_variable.match(name).hasMatch()) environment.remove(name);
    }
    return environment;
}

}  // namespace wifi_config
