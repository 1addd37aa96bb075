#pragma once

#include <QMetaType>
#include <QString>

#include <utility>

namespace wifi_config {

// The outcome of one Internet test round (or of the last one, when a wait ran out).
struct InternetCheck {
    bool ping_ok = false;
    bool web_ok = false;
    QString web_detail;  // "HTTP <status>" when an answer arrived, else the HTTP failure's message
    bool internet_ok = false;
};

// Whether ping's output shows an echo reply. Every real reply line carries "TTL=" in every
// Windows language, while an exit status of 0 or a "Reply from" line alone can come from a
// gateway reporting the destination unreachable.
bool ping_output_shows_reply(const QString& std_out, const QString& std_err);

// Each test takes the PC's address on its link to the device as its source when one is given:
// Windows sends from a bound address through the adapter that holds it (the strong host
// model), so a second way of the PC to the Internet cannot pass a check for the device. Empty:
// the way Windows routes it.

// Pings PING_TEST_IP four times (from source_address: ping's -S). A command time-out travels up.
bool ping_internet_once(const QString& source_address = {});

// GET INTERNET_TEST_URL on a fresh handle, certificate verified, 10 s: 200-399 passes.
std::pair<bool, QString> web_internet_once(const QString& source_address = {});

// The ping test, then the website test, always both.
InternetCheck check_internet_both(const QString& source_address = {});

// Repeats check_internet_both (3 s apart) until one passes or timeout_seconds have passed;
// running out of time is a normal result, the last round's record. Why a test failed goes to
// the Details, once per reason.
InternetCheck wait_for_internet(int timeout_seconds, const QString& source_address = {});
InternetCheck wait_for_internet();

}  // namespace wifi_config

Q_DECLARE_METATYPE(wifi_config::InternetCheck)
