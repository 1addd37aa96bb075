/*
 * Sends GET and form POST requests through libcurl and turns each result into an Answer with
 * status, final address, raw body and decoded text. A session keeps one pair of curl handles for
 * its lifetime, so cookies pass from one request to the next. For each request perform sets the
 * options that vary, run_transfer drives the transfer while the callbacks fill the shared
 * Transfer, and the body then moves into the Answer. A failed transfer throws HttpFailure, but an
 * HTTP error status is an ordinary answer for the caller to judge. Requests on one session must
 * not overlap, since they share the handles and buffers.
 */
#include "web_ui/http_session.h"

#include "clock.h"
#include "failures.h"
#include "text.h"

#include <curl/curl.h>
#include <unicode/ucnv.h>

#include <QUrl>

#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>

namespace wifi_config {

namespace {

constexpr long most_redirects = 10;
// How long one wait for network activity may last before the request looks for a stop request.
constexpr int stop_check_milliseconds = 100;

// Sessions may be created on several threads; call_once makes the later ones wait until the first
// has finished the initialisation.
void global_init_once() {
    static std::once_flag flag;
    std::call_once(flag, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    QByteArray body;
};

// libcurl delivers the body in pieces, so each is appended. Returning a number other than the
// bytes received would make libcurl abort the transfer.
size_t write_body(char* data, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->body.append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// libcurl passes one header line per call without a closing null byte, hence the length test
// before the comparison.
size_t read_header(char* data, size_t size, size_t count, void* user) {
    // A new status line starts a new response (a redirect, a 100 Continue): only the last
    // response's body is the answer.
    if (size * count >= 5 && std::memcmp(data, "HTTP/", 5) == 0) static_cast<Transfer*>(user)->body.clear();
    return size * count;
}

QByteArray charset_of(const char* content_type) {
    if (content_type == nullptr) return {};
    const QList<QByteArray> parameters = QByteArray(content_type).split(';');
    // Starts at 1 because part 0 is the media type: text/html; charset="ISO-8859-1" yields
    // ISO-8859-1, without the quotes. The first charset parameter wins.
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        const QByteArray parameter = parameters[i].trimmed();
        if (parameter.toLower().startsWith("charset=")) {
            QByteArray value = parameter.mid(8).trimmed();
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                value = value.mid(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

QString decode_body(const QByteArray& body, const QByteArray& charset) {
    const QByteArray name = charset.toLower();
    if (name.isEmpty() || name == "utf-8" || name == "utf8") return QString::fromUtf8(body);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset.constData(), &status);
    if (U_FAILURE(status)) return QString::fromUtf8(body);  // a charset nobody knows: read it as UTF-8
    // Room for two UTF-16 units per byte plus two, so 100 bytes get 202 units. Should a converter
    // need more, ICU reports an overflow as a failure and the body is read as UTF-8 instead.
    QString text(body.size() * 2 + 2, Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()), static_cast<int32_t>(text.size()),
                                         body.constData(), static_cast<int32_t>(body.size()), &status);
    // Closed before the status is tested, so that both ways out release the converter.
    ucnv_close(converter);
    if (U_FAILURE(status)) return QString::fromUtf8(body);
    text.resize(length);
    return text;
}

QString describe_failure(CURLcode code, const char* error_buffer, long os_error, const QString& url, int timeout_seconds) {
    // perform empties the buffer before each request, so a text found here belongs to this
    // failure; without one, libcurl's general text for the code is used.
    QString detail = QString::fromUtf8(error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(code));
    // libcurl's text says only that it could not connect; the system says why ("Connection refused").
    if (os_error != 0) detail += QStringLiteral("; ") + QString::fromStdString(std::system_category().message(static_cast<int>(os_error)));
    // The address is masked because these messages are meant to be shown, and the URL may carry
    // the login token.
    const QString address = address_for_message(url);
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        // One arg() call with every value: an address may hold "%2" and the like.
        return QStringLiteral("No complete answer from %1 within %2 (%3).").arg(address, seconds_text(timeout_seconds), detail);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Could not connect to %1 (%2).").arg(address, detail);
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Could not find the host of %1 (%2).").arg(address, detail);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return QStringLiteral("The certificate of %1 could not be verified (%2).").arg(address, detail);
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("Too many redirects from %1 (%2).").arg(address, detail);
    default:
        return QStringLiteral("The request to %1 failed (%2).").arg(address, detail);
    }
}

// Runs one prepared transfer on the multi handle, waking every tenth of a second to notice a
// stop request even while the peer is silent.
CURLcode run_transfer(CURLM* multi, CURL* easy) {
    curl_multi_add_handle(multi, easy);
    // Takes the easy handle off the multi handle on every way out, including the exception of a
    // stop request. Otherwise the session's next request could not add it again.
    struct Detach {
        CURLM* multi;
        CURL* easy;
        ~Detach() { curl_multi_remove_handle(multi, easy); }
    } detach{multi, easy};
    for (;;) {
        int running = 0;
        const CURLMcode performed = curl_multi_perform(multi, &running);
        // A failure of the multi handle itself has no CURLcode, so it is passed on as
        // CURLE_FAILED_INIT and gets the general message.
        if (performed != CURLM_OK) return CURLE_FAILED_INIT;
        int queued = 0;
        // Finished transfers are collected before the stop check, so an answer that is already
        // complete is still returned. A timeout also arrives here, as the transfer's result.
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) return message->data.result;
        }
        throw_if_interrupted();
        // Returns early on network activity, so the interval delays only the notice of a stop, not
        // the data.
        curl_multi_poll(multi, nullptr, 0, stop_check_milliseconds, nullptr);
    }
}

}  // namespace

struct HttpSession::Handles {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    // libcurl keeps pointers to these for as long as the handle lives.
    Transfer transfer;
    char error_buffer[CURL_ERROR_SIZE] = {};

    Handles() {
        global_init_once();
        easy = curl_easy_init();
        multi = curl_multi_init();
        if (easy == nullptr || multi == nullptr) throw HttpFailure(QStringLiteral("The HTTP client could not be started."));
        // Options common to every request, set once: the handle is never reset, since turning
        // the cookie engine on again after a reset leaks memory in libcurl 7.88.
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // in-memory cookie engine, no file
        // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a
        // program with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, most_redirects);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Holds redirects to the same two schemes, so a Location header cannot lead to a file:
        // address.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_buffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_body);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, read_header);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    }
    ~Handles() {
        // The easy handle is already detached by now, as run_transfer removes it after each
        // request. The multi handle also holds the open connections, which later requests of the
        // session can reuse.
        if (multi != nullptr) curl_multi_cleanup(multi);
        if (easy != nullptr) curl_easy_cleanup(easy);
    }

    Answer perform(const QString& url, int timeout_seconds, const QByteArray& user_agent, const QByteArray* form) {
        transfer.body.clear();
        error_buffer[0] = '\0';
        const QByteArray address = url.toUtf8();
        // libcurl copies string options, so address need not outlive this call.
        curl_easy_setopt(easy, CURLOPT_URL, address.constData());
        // Limits the whole request, redirects included, not just the connecting; 0 would mean no
        // limit.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeout_seconds));
        // The handle keeps its options between requests, so an empty agent must be set as null, or
        // the previous request's agent would be sent again.
        curl_easy_setopt(easy, CURLOPT_USERAGENT, user_agent.isEmpty() ? nullptr : user_agent.constData());
        if (form != nullptr) {
            // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at once.
            // Setting the fields also switches the handle to POST.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form->size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form->constData());
        } else {
            // Switches the handle back to GET after an earlier POST on the same session.
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }

        const CURLcode result = run_transfer(multi, easy);
        if (result != CURLE_OK) {
            long os_error = 0;
            curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &os_error);
            throw HttpFailure(describe_failure(result, error_buffer, os_error, url, timeout_seconds));
        }

        Answer answer;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
        const char* final_url = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &final_url);
        answer.final_url = final_url != nullptr ? QString::fromUtf8(final_url) : url;
        const char* content_type = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &content_type);
        // Leaves the transfer's body empty while the answer takes over the bytes without a copy.
        answer.body = std::exchange(transfer.body, {});
        answer.text = decode_body(answer.body, charset_of(content_type));
        return answer;
    }
};

nlohmann::ordered_json Answer::json() const {
    try {
        // Parses the decoded text, not the raw bytes, so JSON sent in another charset reaches the
        // parser as UTF-8. The ordered type keeps members in the order received.
        return nlohmann::ordered_json::parse(text.toUtf8().toStdString());
    } catch (const nlohmann::json::exception& error) {
        throw DecodeFailure(QStringLiteral("The answer from %1 is not valid JSON (%2).")
                                .arg(address_for_message(final_url), QString::fromUtf8(error.what())));
    }
}

HttpSession::HttpSession() : handles_(std::make_unique<Handles>()) {}

// Defined here, where Handles is complete, as unique_ptr needs for deleting it.
HttpSession::~HttpSession() = default;

Answer HttpSession::get(const QString& url, int timeout_seconds, const QByteArray& user_agent) {
    return handles_->perform(url, timeout_seconds, user_agent, nullptr);
}

Answer HttpSession::post_form(const QString& url, const FormFields& fields, int timeout_seconds) {
    const QByteArray form = encode_form(fields);
    return handles_->perform(url, timeout_seconds, {}, &form);
}

Answer sessionless_get(const QString& url, int timeout_seconds, const QByteArray& user_agent) {
    // A session of its own: no cookies are sent at first, and those received are gone on return.
    HttpSession fresh;
    return fresh.get(url, timeout_seconds, user_agent);
}

QByteArray encode_form(const FormFields& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        // After the first pair the body is never empty, since "=" is written even for an empty
        // name and value. Name "a b" with value "1&2" becomes a%20b=1%262.
        if (!body.isEmpty()) body.append('&');
        body.append(QUrl::toPercentEncoding(name));
        body.append('=');
        body.append(QUrl::toPercentEncoding(value));
    }
    return body;
}

// Replaces each token by an ellipsis: "/luci/;stok=ab12/admin" becomes "/luci/;stok=…/admin". A
// token ends at a slash, question mark, semicolon, quote or the end of the text; an empty one is
// left alone.
QString address_for_message(const QString& url) {
    QString masked = url;
    for (const QString& marker : {QStringLiteral(";stok="), QStringLiteral("/stok=")}) {
        qsizetype from = 0;
        while ((from = masked.indexOf(marker, from)) >= 0) {
            const qsizetype start = from + marker.size();
            qsizetype end = start;
            while (end < masked.size() && !QStringView(u"/?;\"'").contains(masked[end])) ++end;
            if (end > start) masked.replace(start, end - start, QString(QChar(0x2026)));
            // Continues behind the marker, so the same one is not found again and the loop ends.
            from = start;
        }
    }
    return masked;
}

}  // namespace wifi_config
