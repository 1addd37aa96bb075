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

void limit_waits(int seconds) {
    Settings& s = current();
    for (int* wait : {&s.DEVICE_SCAN_TIMEOUT, &s.RKV3MA_RECONNECT_TIMEOUT, &s.SERVICE_FINISH_TIMEOUT, &s.AP_LINK_TIMEOUT,
                      &s.WWAN_IP_TIMEOUT, &s.INTERNET_CHECK_TIMEOUT, &s.CHECK_ONLY_TIMEOUT}) {
        *wait = qMin(*wait, seconds);
    }
}

QString device_url(const QString& path) {
    QString base = settings().BASE_URL;
    while (base.endsWith(u'/')) base.chop(1);
    return path.startsWith(u'/') ? base + path : base + u'/' + path;
}

}  // namespace wifi_config
