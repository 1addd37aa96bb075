#pragma once

#include "windows_net/device_link.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace wifi_config {

// What the sign-in page probe found.
enum class SignInProbe {
    not_sent,      // no round ran
    passed,        // the known answer: nothing stands in front of the Internet
    sign_in_page,  // something else answered: a sign-in page (captive portal) holds every web page
    no_answer,     // nothing answered at all: the probe cannot tell
};

// The outcome of one Internet test round (or of the last one, when a wait ran out).
struct InternetCheck {
    bool ping_ok = false;
    bool web_ok = false;
    QString web_detail;  // "HTTP <status>" when an answer arrived, else the HTTP failure's message
    // Ping or website passed, through the device, and no sign-in page holds the way.
    bool internet_ok = false;
    SignInProbe probe = SignInProbe::not_sent;
    // With a sign-in page: where it is, for the browser (the redirect's target, else the probe's
    // own address).
    QString sign_in_address;
    // A round that passed while the PC had no address on its link to the device, unbound,
    // beside these adapters' own ways to the Internet: not counted, for it proves nothing about
    // the device. Empty otherwise.
    QStringList unproven_beside;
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

// GET INTERNET_TEST_URL on a fresh handle, certificate verified, 10 s, no proxy: 200-399 passes.
std::pair<bool, QString> web_internet_once(const QString& source_address = {});

// The ping test, then the website test, always both.
InternetCheck check_internet_both(const QString& source_address = {});

// The sign-in page probe: one plain-HTTP GET of PORTAL_PROBE_URL, no redirect followed, no
// proxy. Passes only on status 200 with the body PORTAL_PROBE_BODY; a redirect, another status
// or another body is a sign-in page; an HTTP failure is no answer.
struct ProbeResult {
    SignInProbe verdict = SignInProbe::no_answer;
    QString sign_in_address;  // with sign_in_page
    QString detail;           // what answered, for the Details (a sign-in page, no answer)
};
ProbeResult probe_sign_in_page(const QString& source_address = {});

// Where a page sends the browser by itself (a meta refresh, a script that sets the location),
// resolved against base_url; empty when it does not.
QString page_sends_browser_to(const QString& html, const QString& base_url);

// Told after each round of a wait below, with one plain sentence on how it went, numbered from
// 1 ("Round 2: ping failed, website passed (HTTP 200)"): for a progress display, not the
// Details (which keep the reasons).
using RoundNote = std::function<void(const QString& line)>;

// Repeats rounds of the ping test, the website test and the sign-in page probe (3 s apart)
// until one passes, a sign-in page is found, or timeout_seconds have passed; running out of
// time is a normal result, the last round's record. The route is looked up before each round (a
// lease can come or change meanwhile). Why a test failed goes to the Details, once per reason.
InternetCheck wait_for_internet(int timeout_seconds, const std::function<CheckRoute()>& route, const RoundNote& on_round = {});
// With a fixed source address and no second path (empty: unbound).
InternetCheck wait_for_internet(int timeout_seconds, const QString& source_address = {});

// Repeats the sign-in page probe every few seconds until it passes (true) or timeout_seconds
// have passed (false): the wait while the user signs in.
bool wait_for_sign_in(int timeout_seconds, const std::function<CheckRoute()>& route, const RoundNote& on_round = {});

}  // namespace wifi_config

Q_DECLARE_METATYPE(wifi_config::InternetCheck)
