#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace wifi_config {

// What the tool reads of one HTTP result, after every redirect was followed.
struct Answer {
    long status = 0;
    QString final_url;     // the address of the last request
    QString redirect_url;  // where a redirect that was not followed points (Peer::portal_probe)
    QString text;          // the body, read with the declared charset (UTF-8 when none)
    QByteArray body;       // the body as it arrived

    // The body read as JSON; a decode failure when it is not JSON.
    nlohmann::ordered_json json() const;
};

// Who is at the other end of a request decides how it travels. No request uses a proxy: the
// device sits on the local link, and a proxy named by http_proxy, HTTP_PROXY or ALL_PROXY would
// get every exchange with the device (its login form among them) and fetch the Internet checks
// through whatever way the proxy's PC has, proving nothing about the device.
enum class Peer {
    // The device's web UI through a login session: direct, and redirects only on the host
    // that was asked, so that nothing of the session (its form, its cookies) goes elsewhere.
    device_web_ui,
    // The device outside a session (probe, access check): direct, redirects followed anywhere.
    device,
    // The Internet through the device (the website test): redirects followed anywhere.
    internet,
    // The sign-in page probe: no redirect is followed, for the first answer is the verdict.
    portal_probe,
};

// The largest body read; a larger answer ends its exchange with an HTTP failure. Far above
// any real page of the device, far below what would strain the PC.
constexpr qsizetype answer_body_limit = qsizetype(16) << 20;

// Ordered name/value pairs of an application/x-www-form-urlencoded body.
using FormFields = std::vector<std::pair<QString, QString>>;

// Sets libcurl up for the whole process: once, at the start of main, before any thread that
// makes requests starts (libcurl's global set-up is not thread-safe). Its clean-up is left to
// the end of the process, which a worker that did not stop in time may outlive by a moment.
void init_http_library();

// Where a request leaves the PC: the local IPv4 address it is sent from, asked before each
// request (a lease can change between two). An empty answer, or no function at all, leaves it
// to the system's routes. The PC can reach the device's address through another adapter too (a
// home router at the same address), and only a request sent from the address on the link to the
// device is sure to reach it; Windows sends a bound request through the adapter that holds the
// address (strong host model).
using SourceAddress = std::function<QString()>;

// Always this address; none when it is empty.
SourceAddress fixed_source(const QString& address);

// One libcurl handle with the in-memory cookie engine on: the cookie half of the web-UI
// session. Requests block the calling thread; one thread uses a session at a time. A request
// ends with Cancelled within about a tenth of a second once its thread is asked to stop.
class HttpSession {
public:
    explicit HttpSession(Peer peer = Peer::device_web_ui, SourceAddress source = {});
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // Redirects are followed (at most 10); the time-out bounds the whole request.
    Answer get(const QString& url, int timeout_seconds, const QByteArray& user_agent = {});
    // A POST answered by 301, 302 or 303 is followed with a GET.
    Answer post_form(const QString& url, const FormFields& fields, int timeout_seconds);
    // A GET that ends as soon as the final status is known (after redirects): the body is
    // neither waited for nor read, so a slow body costs nothing.
    long get_status(const QString& url, int timeout_seconds, const QByteArray& user_agent = {});

    // Every later request leaves from where source says at its moment.
    void send_from(SourceAddress source);

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

// One GET on a fresh handle: no cookies are sent or kept.
Answer sessionless_get(const QString& url, int timeout_seconds, Peer peer, const QByteArray& user_agent = {},
                       const SourceAddress& source = {});

// The body as text: with the declared charset (through ICU), UTF-8 when none is declared or
// the charset is unknown; bytes that do not decode are replaced.
QString decode_body(const QByteArray& body, const QByteArray& charset);

// The form body: each name and value in UTF-8, percent-encoded, joined with "=" and "&".
QByteArray encode_form(const FormFields& fields);

// The login token's one rule, for reading it and for masking it: the text after "stok=" where
// ";" or "/" stands before that, up to "/", "?", ";", a quote or the end. The span [first,
// second) of the next non-empty token at or after from, if any.
std::optional<std::pair<qsizetype, qsizetype>> next_token_span(const QString& text, qsizetype from = 0);

// An address as it may appear in a message: every session token in it is masked.
QString address_for_message(const QString& url);

}  // namespace wifi_config
