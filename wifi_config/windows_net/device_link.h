#pragma once

#include "windows_net/wifi_scan.h"

#include <QString>

#include <functional>
#include <optional>

namespace wifi_config {

// The PC's link to the device. A PC often has other links (a cable to a home router that also
// answers at the device's address, a VPN, a phone), so the device's exchanges and the Internet
// checks are tied to this one link wherever the PC can say which it is.

// The device's requests are bound from now on to the address of this adapter, the one that
// joined the device's Wi-Fi; while it has no address (its lease is still coming) they go as
// Windows routes them.
void follow_device_over_wifi(const WifiAdapter& adapter);
// Over a cable, or before the device was chosen: the device's requests go as Windows routes them.
void follow_device_unbound();

// The device's own address: the host of BASE_URL.
QString device_address();

// The PC's address on its link to the device and the adapter that holds it: over Wi-Fi the
// followed adapter's, otherwise the one that Windows sends from toward the device's address.
// Nothing when the PC cannot say (no such adapter, no address yet).
struct LinkAddress {
    QString address;
    QString adapter;
};
std::optional<LinkAddress> address_on_device_link();

// Over Wi-Fi: the adapter through which Windows' own routes reach the device's address when that
// is not the followed Wi-Fi adapter (a cable to a home router at the same address, a VPN that
// routes its range); empty otherwise, and always empty over a cable.
QString other_route_to_device();
// For the message of a failure or question where the device did not answer or refused the
// login: two line ends and a sentence naming that adapter; empty where there is none.
QString other_route_advice();
// Runs an exchange with the device; a failure it ends in carries other_route_advice().
void with_other_route_advice(const std::function<void()>& exchange);

}  // namespace wifi_config
