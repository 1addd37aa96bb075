#include "sim_client.h"

#include "fake_check.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

QString simulator_url(QString* problem) {
    const QString simulator = qEnvironmentVariable("RKV3MA_SIM_URL");
    if (!simulator.startsWith(QLatin1String("http://127.0.0.1:"))) {
        *problem = QStringLiteral("RKV3MA_SIM_URL must name the simulator on 127.0.0.1");
        return {};
    }
    // Where scripts/with-sim put the fakes: the folder of the first netsh on PATH.
    const QString fakes = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("netsh"))).absolutePath();
    if (!fake_commands_in_place(fakes, problem)) return {};
    return simulator;
}

wifi_config::Settings simulator_settings(const QString& simulator, int timeouts) {
    wifi_config::Settings settings;
    settings.BASE_URL = simulator;
    settings.INTERNET_TEST_URL = simulator + QStringLiteral("/internet");
    settings.PING_TEST_IP = QStringLiteral("127.0.0.1");
    if (timeouts > 0) {
        settings.RKV3MA_RECONNECT_TIMEOUT = timeouts;
        settings.SERVICE_FINISH_TIMEOUT = timeouts;
        settings.AP_LINK_TIMEOUT = timeouts;
        settings.WWAN_IP_TIMEOUT = timeouts;
        settings.INTERNET_CHECK_TIMEOUT = timeouts;
        settings.DEVICE_SCAN_TIMEOUT = std::min(timeouts, settings.DEVICE_SCAN_TIMEOUT);
    }
    return settings;
}
