#include "workers/short_workers.h"

#include "clock.h"
#include "details.h"
#include "failures.h"
#include "platform/credentials.h"
#include "settings.h"
#include "text.h"
#include "windows_net/device_link.h"
#include "windows_net/wifi_connection.h"
#include "windows_net/wifi_scan.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>

namespace wifi_config {

namespace {

// The texts a person reads, through the translation installed.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::workers)
};

constexpr std::chrono::seconds ethernet_pause{2};

}  // namespace

// Takes the list by value, so the caller's list keeps its order. For example "rk_B", "rk_a",
// "RK_a" becomes "RK_a", "rk_a", "rk_B": the two equal after folding are ordered by their own
// text, where R comes before r.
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
    const TimedWait wait(*this, s.DEVICE_SCAN_TIMEOUT);
    while (!deadline.passed()) {
        emit_status(Texts::tr("Refreshing Windows Wi-Fi networks..."));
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

DeviceConnectWorker::DeviceConnectWorker(QString ssid, QObject* parent) : Worker(parent), ssid_(std::move(ssid)) {
    qRegisterMetaType<wifi_config::DeviceLink>();
}

void DeviceConnectWorker::step() {
    emit_status(Texts::tr("Connecting Windows to %1...").arg(ssid_));
    const WifiAdapter adapter = [this] {
        // The join's wait follows a profile and a connect command of a moment each.
        const TimedWait wait(*this, settings().WIFI_CONNECT_TIMEOUT);
        return connect_windows_wifi(ssid_, device_wifi_password());
    }();
    // From here on the device's requests leave through this adapter, whatever else answers at
    // the device's address.
    link_ = DeviceLink::over_wifi(adapter);
    if (const QString other = other_route_to_device(link_); !other.isEmpty()) {
        note_detail(Texts::tr("Windows reaches %1 through \"%2\", not through \"%3\" on \"%4\"; the tool sends to the RKV3MA "
                              "through \"%3\".")
                        .arg(device_address(), other, adapter.name, ssid_));
    }
    emit_status(Texts::tr("Checking RKV3MA access..."));
    with_other_route_advice(link_, [this] { check_rkv3ma_access(link_.source()); });
}

void EthernetDisconnectWorker::step() {
    disconnect_windows_wifi_for_ethernet();
}

EthernetConnectWorker::EthernetConnectWorker(QObject* parent) : Worker(parent) {
    qRegisterMetaType<wifi_config::DeviceLink>();
}

void EthernetConnectWorker::step() {
    emit_status(Texts::tr("Checking RKV3MA Ethernet connection..."));
    const int timeout = settings().RKV3MA_RECONNECT_TIMEOUT;
    const TimedWait wait(*this, timeout);
    if (wait_until_reachable(link_.source(), std::chrono::seconds(timeout), ethernet_pause)) return;
    throw OperationFailure(Texts::tr("RKV3MA Ethernet connection was not detected."), RunCause::device_not_found);
}

RouterScanWorker::RouterScanWorker(DeviceLink link, QObject* parent)
    : Worker(parent),
      link_(std::move(link)),
      web_ui_{.session = std::make_shared<HttpSession>(Peer::device_web_ui, link_.source()), .stok = {}} {
    qRegisterMetaType<wifi_config::ExternalScan>();
}

void RouterScanWorker::step() {
    emit_status(Texts::tr("Logging in to RKV3MA..."));
    with_other_route_advice(link_, [this] { wifi_config::login(web_ui_); });
    emit_status(Texts::tr("RKV3MA is scanning nearby Wi-Fi networks..."));
    found_.page = wifi_config::scan_router_wifi(web_ui_);
    // Beside the device stands the PC, which may see what the device cannot (5 GHz, hidden names)
    // and how each network is secured.
    found_.seen = pc_wifi()->visible_networks();
}

}  // namespace wifi_config
