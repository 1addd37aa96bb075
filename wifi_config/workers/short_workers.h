#pragma once

#include "web_ui/exchanges.h"
#include "windows_net/device_link.h"
#include "workers/flow.h"
#include "workers/worker.h"

#include <QStringList>

#include <memory>

namespace wifi_config {

// Device SSIDs sorted by their case-folded text, code point by code point; texts equal after
// folding in the order of the texts themselves, so that the order never depends on the scan.
QStringList sort_device_ssids(QStringList ssids);

// Looks among the networks Windows sees for SSIDs that contain DEVICE_SSID_FILTER.
class DeviceScanWorker : public Worker {
    Q_OBJECT
public:
    explicit DeviceScanWorker(QObject* parent = nullptr) : Worker(parent) {}
signals:
    void completed(const QStringList& device_ssids);

protected:
    void step() override;
    void announce_completed() override { emit completed(found_); }

private:
    QStringList found_;
};

// Connects Windows to the chosen device SSID and checks that the web interface answers. Its
// result is the run's link to the device: over the adapter that joined the device's Wi-Fi.
class DeviceConnectWorker : public Worker {
    Q_OBJECT
public:
    explicit DeviceConnectWorker(QString ssid, QObject* parent = nullptr);
    const QString& ssid() const { return ssid_; }
signals:
    void completed(const wifi_config::DeviceLink& link);

protected:
    void step() override;
    void announce_completed() override { emit completed(link_); }

private:
    const QString ssid_;
    DeviceLink link_;
};

// Takes Windows off Wi-Fi before the device is used over a cable, off the window's thread: the
// disconnect and its wait for Windows to report no SSID take up to about 30 s.
class EthernetDisconnectWorker : public Worker {
    Q_OBJECT
public:
    explicit EthernetDisconnectWorker(QObject* parent = nullptr) : Worker(parent) {}
signals:
    void completed();

protected:
    void step() override;
    void announce_completed() override { emit completed(); }
};

// Waits until the device answers over an Ethernet cable; its result is that link, on which
// Windows' routes decide.
class EthernetConnectWorker : public Worker {
    Q_OBJECT
public:
    explicit EthernetConnectWorker(QObject* parent = nullptr);
signals:
    void completed(const wifi_config::DeviceLink& link);

protected:
    void step() override;
    void announce_completed() override { emit completed(link_); }

private:
    const DeviceLink link_ = DeviceLink::over_ethernet();
};

// Logs in to the web interface with a new session and has the device scan, through the run's
// link to the device; completed hands the login (its cookies and token, its requests bound to
// that link) over with the networks.
class RouterScanWorker : public Worker {
    Q_OBJECT
public:
    explicit RouterScanWorker(DeviceLink link, QObject* parent = nullptr);
signals:
    void completed(const wifi_config::WebUiSession& login, const wifi_config::ExternalScan& found);

protected:
    void step() override;
    void announce_completed() override { emit completed(web_ui_, found_); }

private:
    const DeviceLink link_;
    WebUiSession web_ui_;
    ExternalScan found_;
};

}  // namespace wifi_config

Q_DECLARE_METATYPE(wifi_config::WebUiSession)
