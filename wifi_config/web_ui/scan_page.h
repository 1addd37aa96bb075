#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace wifi_config {

// Time spent in each phase of one SSID-page reading, in nanoseconds, for the benchmark.
struct SsidPagePhases {
    qint64 entities_ns = 0;  // the page-wide entity decoding
    qint64 combobox_ns = 0;  // finding the combobox calls
    qint64 keys_ns = 0;      // collecting their keys
    qint64 select_ns = 0;    // the select element and its option values
    qint64 filter_ns = 0;    // trimming, repeats, placeholders
};

// The external SSIDs of a router-side scan page, in page order, each once: the keys of the
// SSID combobox call (its object form, or the key list that stock LuCI writes in Lua quoting),
// else the option values of the SSID select element. phases, when given, receives the time of
// each phase added to what it holds.
QStringList extract_luci_ssids(const QString& page_html, SsidPagePhases* phases = nullptr);

// What the scan page offers: the SSIDs (extract_luci_ssids), the signal quality that the page
// shows beside a name ("HomeNet (82%)"), and the encryption field's value for no encryption.
struct ScanPageNetworks {
    QStringList ssids;
    QHash<QString, int> quality;  // percent, for the SSIDs whose quality the page shows
    QString open_encryption;      // the encryption option for an open network; empty when the form offers none
};
ScanPageNetworks read_scan_page(const QString& page_html);

}  // namespace wifi_config
