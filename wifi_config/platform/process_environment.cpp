// Both systems: what a started command inherits.
#include "platform/process_start.h"

namespace wifi_config {

QProcessEnvironment command_environment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        // By the pattern rather than by the three names in settings.h, so that a password
        // variable added later stays out too. By hand: a static QRegularExpression used from
        // worker threads held the Windows program at its exit (seen under Wine).
        if (name.startsWith(QLatin1String("RKV3MA_"), Qt::CaseInsensitive) &&
            name.endsWith(QLatin1String("_PASSWORD"), Qt::CaseInsensitive)) {
            environment.remove(name);
        }
    }
    return environment;
}

}  // namespace wifi_config
