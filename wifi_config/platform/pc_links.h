#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace wifi_config {

// One IPv4 address of an adapter and its on-link prefix length (24 for 255.255.255.0).
struct LocalAddress {
    QString address;
    int prefix = 32;
};

// One network adapter of the PC as Windows shows it.
struct PcAdapter {
    QString name;  // the connection name: "Wi-Fi", "Ethernet 2", a VPN's name
    QString guid;  // without braces
    // The addresses that can send, in Windows' order: none while there is no lease, an address
    // is still being checked for duplicates, or only an automatic 169.254 address is there.
    QList<LocalAddress> addresses;
    bool default_route = false;  // an IPv4 default gateway: a way of its own to the Internet
};

// The PC's own side of its network links. A PC has links besides the one to the device (a
// cable to a home router, a VPN, a tethered phone), and Windows routes by its own metrics, so
// the tool asks which adapter and address lead where instead of assuming.
class PcLinks {
public:
    virtual ~PcLinks() = default;
    // The adapters that are up, each with its usable IPv4 addresses.
    virtual QList<PcAdapter> adapters() = 0;
    // The connection name of the adapter through which Windows sends toward an IPv4 address;
    // nothing when it cannot say.
    virtual std::optional<QString> adapter_toward(const QString& address) = 0;
};

// The links in use: Windows' IP Helper on Windows; elsewhere a stand-in that knows no link.
std::shared_ptr<PcLinks> pc_links();
// Installs the links that every later call uses (a simulated PC's, for the tests and the
// demo) and returns the ones it replaces; the system's when given nothing.
std::shared_ptr<PcLinks> install_pc_links(std::shared_ptr<PcLinks> links);

// Whether text is an IPv4 address in dotted decimal, and its value.
std::optional<quint32> parse_ipv4(const QString& text);

// Whether the network of own (by its prefix length) holds other. A prefix of 0 holds every
// address; one outside 0 to 32 holds none.
bool network_holds(quint32 own, int prefix, quint32 other);

// The first of adapter's addresses whose network holds target (an IPv4 address); nothing when
// none does or target is no address. Only such an address leads to target without a router.
std::optional<QString> address_on_network_of(const PcAdapter& adapter, const QString& target);

}  // namespace wifi_config
