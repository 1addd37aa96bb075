#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wifi_config::testing::netsh_text {

// "netsh wlan show networks mode=bssid" output, CR LF, naming ssids in order.
inline QByteArray networks(const QStringList& ssids) {
    QByteArray out = "\r\nInterface name : Wi-Fi\r\nThere are " + QByteArray::number(ssids.size()) +
                     " networks currently visible.\r\n\r\n";
    int n = 0;
    for (const QString& ssid : ssids) {
        ++n;
        out += "SSID " + QByteArray::number(n) + " : " + ssid.toUtf8() +
               "\r\n    Network type            : Infrastructure\r\n    BSSID 1                 : 02:00:00:00:00:" +
               QByteArray::number(n).rightJustified(2, '0') + "\r\n\r\n";
    }
    return out;
}

// "netsh wlan show interfaces" output for one interface connected to ssid.
inline QByteArray interfaces(const QString& ssid) {
    return "\r\nThere is 1 interface on the system:\r\n\r\n    Name                   : Wi-Fi\r\n"
           "    State                  : connected\r\n    SSID                   : " +
           ssid.toUtf8() + "\r\n    AP BSSID               : 02:1a:11:f0:5f:2a\r\n";
}

// The same for an interface connected to nothing.
inline const QByteArray disconnected = "\r\nThere is 1 interface on the system:\r\n\r\n    Name                   : Wi-Fi\r\n"
                                       "    State                  : disconnected\r\n";

}  // namespace wifi_config::testing::netsh_text
