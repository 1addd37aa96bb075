#pragma once

#include "http/http_session.h"
#include "windows_net/wifi_scan.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace wifi_config {

// The PC's link to the device. A PC often has other links (a cable to a home router that also
// answers at the device's address, a VPN, a phone), so the device's exchanges and the Internet
// checks are tied to this one link wherever the PC can say which it is.

// How the PC reaches the device: none until the user chose its Wi-Fi or an Ethernet cable.
enum class ConnectionMode { none, wifi, ethernet };

// One run's link, a value handed from the step that made it to every later step. Two runs
// (or two tests) in one process each hold their own.
struct DeviceLink {
    ConnectionMode mode = ConnectionMode::none;
    // Over Wi-Fi, once Windows joined the device's Wi-Fi: the adapter that did. The device's
    // requests leave from its address; while it has none (its lease is still coming), and
    // wherever no adapter is followed, they go as Windows routes them.
    std::optional<WifiAdapter> adapter;

    static DeviceLink over_wifi(const WifiAdapter& joined) { return {ConnectionMode::wifi, joined}; }
    static DeviceLink over_ethernet() { return {ConnectionMode::ethernet, std::nullopt}; }

    // The address the device's requests leave from at this moment: the followed adapter's
    // current address on the device's network; empty (as Windows routes them) where it has none
    // there or no adapter is followed.
    QString source_address() const;
    // The same, asked before each request, for the HTTP layer; nothing where no adapter is
    // followed. It holds a copy of this link.
    SourceAddress source() const;
};

// The device's own address: the host of BASE_URL.
QString device_address();

// The PC's address on its link to the device and the adapter that holds it: over Wi-Fi the
// followed adapter's, otherwise that of the adapter Windows sends through toward the device's
// address. Only an address on the device's network counts (a route that leaves through a phone
// or a VPN leads elsewhere); nothing when there is none (no lease yet, no such adapter).
struct LinkAddress {
    QString address;
    QString adapter;
};
std::optional<LinkAddress> address_on_device_link(const DeviceLink& link);

// Where one round of the Internet checks leaves from, looked up before the round: the address
// on the device's link (empty: none, the round goes unbound), and the PC's other adapters with
// a default route of their own, through which an unbound round may reach the Internet without
// the device.
struct CheckRoute {
    std::optional<LinkAddress> on_link;
    QStringList second_paths;
};
CheckRoute check_route(const DeviceLink& link);

// Over Wi-Fi: the adapter through which Windows' own routes reach the device's address when that
// is not the followed Wi-Fi adapter (a cable to a home router at the same address, a VPN that
// routes its range); empty otherwise, and always empty over a cable.
QString other_route_to_device(const DeviceLink& link);
// For the message of a failure or question where the device did not answer or refused the
// login: two line ends and a sentence naming the other way to the device's address (over
// Wi-Fi: the adapter of other_route_to_device; over a cable: every adapter that reaches the
// address, when more than one does); empty where there is none.
QString other_route_advice(const DeviceLink& link);
// Runs an exchange with the device; a failure it ends in carries other_route_advice(link).
void with_other_route_advice(const DeviceLink& link, const std::function<void()>& exchange);

}  // namespace wifi_config

// Crosses threads in the connect workers' completed signals.
Q_DECLARE_METATYPE(wifi_config::DeviceLink)
