#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace wifi_config {

// Where Windows sends a packet toward an address: the adapter by its connection name ("Wi-Fi",
// "Ethernet 2", a VPN's name) and that adapter's IPv4 address, the packet's source.
struct RouteChoice {
    QString adapter;
    QString source_address;
};

// The PC's own side of its network links. A PC has links besides the one to the device (a
// cable to a home router, a VPN, a tethered phone), and Windows routes by its own metrics, so
// the tool asks which adapter and address lead where instead of assuming.
class PcLinks {
public:
    virtual ~PcLinks() = default;
    // The IPv4 address of the adapter known by this connection name or by this GUID (as netsh
    // shows them); empty while it has none that works (no lease yet, or only an automatic
    // 169.254 address).
    virtual QString adapter_address(const QString& name, const QString& guid) = 0;
    // The adapter and source address Windows uses toward an IPv4 address; nothing when it
    // cannot say.
    virtual std::optional<RouteChoice> route_toward(const QString& address) = 0;
};

// The links in use: Windows' IP Helper on Windows; elsewhere a stand-in that knows no link.
std::shared_ptr<PcLinks> pc_links();
// Installs the links that every later call uses (a simulated PC's, for the tests and the
// demo) and returns the ones it replaces; the system's when given nothing.
std::shared_ptr<PcLinks> install_pc_links(std::shared_ptr<PcLinks> links);

// Whether text is an IPv4 address in dotted decimal, and its value.
std::optional<quint32> parse_ipv4(const QString& text);

}  // namespace wifi_config
