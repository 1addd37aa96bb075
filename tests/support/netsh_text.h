#pragma once

#include "netsh_output.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// netsh's output as the simulator writes it (tools/sim/netsh_output.h), with CR LF, for the
// tests' scenario folders.
namespace wifi_config::testing::netsh_text {

// "netsh wlan show networks mode=bssid" output naming ssids in order.
inline QByteArray networks(const QStringList& ssids) {
    std::vector<rkv3ma_sim::VisibleNetwork> visible;
    for (const QString& ssid : ssids) {
        visible.push_back(
            {ssid.toStdString(),
             "02:00:00:00:00:" + QByteArray::number(static_cast<int>(visible.size()) + 1).rightJustified(2, '0').toStdString()});
    }
    return QByteArray::fromStdString(rkv3ma_sim::with_crlf(rkv3ma_sim::netsh_networks_output(visible)));
}

// "netsh wlan show interfaces" output for one interface connected to ssid.
inline QByteArray interfaces(const QString& ssid) {
    return QByteArray::fromStdString(rkv3ma_sim::with_crlf(rkv3ma_sim::netsh_interfaces_output(ssid.toStdString())));
}

// The same for an interface connected to nothing.
inline const QByteArray disconnected = QByteArray::fromStdString(rkv3ma_sim::with_crlf(rkv3ma_sim::netsh_interfaces_output({})));

}  // namespace wifi_config::testing::netsh_text
