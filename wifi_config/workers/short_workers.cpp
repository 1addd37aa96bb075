#include "workers/short_workers.h"

#include "clock.h"
#include "failures.h"
#include "platform/credentials.h"
#include "settings.h"
#include "text.h"
#include "windows_net/wifi_connection.h"
#include "windows_net/wifi_scan.h"

#include <algorithm>
#include <chrono>

namespace wifi_config {

namespace {

constexpr std::chrono::seconds ethernet_pause{2};

}  // namespace

QStringList sort_device_ssids(QStringList ssids) {
    std::stable_sort(ssids.begin(), ssids.end(), [](const QString& a, const QString& b) {
        const int folded = compare_code_points(case_fold(a), case_fold(b));
        return folded != 0 ? folded < 0 : compare_code_points(a, b) < 0;
    });
    return ssids;
}

void DeviceScanWorker::step() {
    const Settings& s = settings();
    const Deadline deadline{std::chrono::seconds(s.DEVICE_SCAN_TIMEOUT)};
    while (!deadline.passed()) {
        emit_status(QStringLiteral("Refreshing Windows Wi-Fi networks..."));
        QStringList devices;
        for (const QString& ssid : scan_windows_ssids(true)) {
            if (contains_ignoring_case(ssid, s.DEVICE_SSID_FILTER)) devices.append(ssid);
        }
        if (!devices.isEmpty()) {
            found_ = sort_device_ssids(devices);
            return;
        }
        pause(std::chrono::seconds(s.POLL_INTERVAL));
    }
    found_.clear();  // no device is a result, not a failure
}

void DeviceConnectWorker::step() {
    emit_status(QStringLiteral("Connecting Windows to %1...").arg(ssid_));
    connect_windows_wifi(ssid_, device_wifi_password());
    emit_status(QStringLiteral("Checking RKV3MA access..."));
    check_rkv3ma_access();
}

void EthernetConnectWorker::step() {
    emit_status(QStringLiteral("Checking RKV3MA Ethernet connection..."));
    const Deadline deadline{std::chrono::seconds(settings().RKV3MA_RECONNECT_TIMEOUT)};
    while (!deadline.passed()) {
        if (rkv3ma_is_reachable()) return;
        pause(ethernet_pause);
    }
    throw OperationFailure(QStringLiteral("RKV3MA Ethernet connection was not detected."));
}

void RouterScanWorker::login() {
    wifi_config::login(web_ui_);
}

QStringList RouterScanWorker::scan_router_wifi() {
    return wifi_config::scan_router_wifi(web_ui_);
}

void RouterScanWorker::step() {
    emit_status(QStringLiteral("Logging in to RKV3MA..."));
    login();
    emit_status(QStringLiteral("RKV3MA is scanning nearby Wi-Fi networks..."));
    found_ = scan_router_wifi();
}

}  // namespace wifi_config
