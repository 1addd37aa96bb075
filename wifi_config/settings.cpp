/*
 * Keeps the one Settings object the program works with and builds device URLs from it; the two
 * passwords come from the environment at each call instead. Replacing the settings assigns into
 * the same object, so a reference from settings() shows the new values afterwards.
 */
#include "settings.h"

#include "failures.h"
#include "settings_install.h"

#include <QtGlobal>

namespace wifi_config {

namespace {

Settings& current() {
    static Settings in_force;
    return in_force;
}

QString credential(const char* variable, const QString& what) {
    if (!qEnvironmentVariableIsSet(variable)) {
        throw OperationFailure(QStringLiteral("The %1 is not set. Set the environment variable %2 to it and "
                                              "start the program again.")
                                   .arg(what, QString::fromLatin1(variable)));
    }
    return qEnvironmentVariable(variable);
}

}  // namespace

const Settings& settings() {
    return current();
}

Settings install_settings(const Settings& replacement) {
    // Copied before the overwrite, so the caller can put the old settings back.
    Settings previous = current();
    current() = replacement;
    return previous;
}

QString device_url(const QString& path) {
    // A base ending in "//" and the path "status" still meet at one slash.
    QString base = settings().BASE_URL;
    while (base.endsWith(u'/')) base.chop(1);
    return path.startsWith(u'/') ? base + path : base + u'/' + path;
}

QString device_wifi_password() {
    return credential(device_wifi_password_variable, QStringLiteral("RKV3MA Wi-Fi password"));
}

QString router_password() {
    return credential(router_password_variable, QStringLiteral("RKV3MA admin password"));
}

}  // namespace wifi_config
