#include "settings.h"

#include "settings_install.h"

#include <QtGlobal>

namespace wifi_config {

namespace {

Settings& current() {
    static Settings in_force;
    return in_force;
}

}  // namespace

const Settings& settings() {
    return current();
}

Settings install_settings(const Settings& replacement) {
    Settings previous = current();
    current() = replacement;
    return previous;
}

QString device_url(const QString& path) {
    QString base = settings().BASE_URL;
    while (base.endsWith(u'/')) base.chop(1);
    return path.startsWith(u'/') ? base + path : base + u'/' + path;
}

}  // namespace wifi_config
