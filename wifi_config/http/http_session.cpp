#include "http/http_session.h"

#include "clock.h"
#include "failures.h"
#include "http/device_json.h"
#include "platform/system_text.h"
#include "text.h"

#include <curl/curl.h>
#include <curl/header.h>
#include <unicode/ucnv.h>

#include <QCoreApplication>
#include <QUrl>

#include <cstring>
#include <limits>
#include <mutex>
#include <string_view>
#include <utility>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::http)
};

constexpr long most_redirects = 10;
// How long one wait for network activity may last before the request looks for a stop request.
constexpr int stop_check_milliseconds = 100;

// What one request collects and decides inside libcurl's callbacks. Nothing may be thrown
// through libcurl's C frames, so the callbacks only record, and the request reads the record
// once libcurl returns.
struct Transfer {
    QByteArray body;
    bool status_only = false;  // end the transfer once the final status is known
    bool same_host = false;    // refuse redirects to another host or scheme
    bool follow = true;        // redirects are followed
    QString host;              // the host asked, for same_host
    // Outcomes that end a transfer on purpose (libcurl then reports a write error):
    bool final_status_known = false;
    bool in_redirect = false;  // the current response is a redirect that libcurl follows
    bool sized = false;        // the body's room was reserved
    bool too_large = false;
    bool out_of_memory = false;
    QString redirect_from;  // a refused redirect: the address that sent it ...
    QString redirect_to;    // ... and where it pointed
    CURL* easy = nullptr;

    void start(CURL* handle, const QString& url, bool only_status, bool keep_host, bool follow_redirects) {
        body = QByteArray();
        status_only = only_status;
        same_host = keep_host;
        follow = follow_redirects;
        host = QUrl(url).host();
        final_status_known = in_redirect = sized = too_large = out_of_memory = false;
        redirect_from.clear();
        redirect_to.clear();
        easy = handle;
    }
};

size_t write_body(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->in_redirect) return bytes;  // never the answer: libcurl follows the redirect
    if (transfer->status_only) {
        transfer->final_status_known = true;
        return 0;
    }
    try {
        if (!transfer->sized) {
            // The body's room is taken once: its announced length, or the limit when none is
            // announced (memory that is reserved but never written costs no RAM). Growing step
            // by step would copy the body each time and leave the old blocks behind.
            transfer->sized = true;
            curl_off_t announced = -1;
            curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
            if (announced > answer_body_limit) {
                transfer->too_large = true;
                return 0;
            }
            transfer->body.reserve(announced >= 0 ? static_cast<qsizetype>(announced) : answer_body_limit);
        }
        if (bytes > static_cast<size_t>(answer_body_limit - transfer->body.size())) {
            transfer->too_large = true;
            return 0;
        }
        transfer->body.append(data, static_cast<qsizetype>(bytes));
    } catch (...) {
        transfer->out_of_memory = true;
        return 0;
    }
    return bytes;
}

// Where a redirect points, resolved against the address that sent it exactly as libcurl
// resolves it when following; empty when libcurl could not follow it either.
QString redirect_target(CURL* easy, const char* location) {
    const char* current = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
    if (current == nullptr) return {};
    CURLU* resolved = curl_url();
    if (resolved == nullptr) return {};
    QString target;
    char* text = nullptr;
    if (curl_url_set(resolved, CURLUPART_URL, current, 0) == CURLUE_OK &&
        curl_url_set(resolved, CURLUPART_URL, location, CURLU_URLENCODE | CURLU_ALLOW_SPACE) == CURLUE_OK &&
        curl_url_get(resolved, CURLUPART_URL, &text, 0) == CURLUE_OK) {
        target = QString::fromUtf8(text);
    }
    curl_free(text);
    curl_url_cleanup(resolved);
    return target;
}

// Called at the end of each response's header block.
bool headers_complete(Transfer& transfer) {
    long code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    if (code >= 100 && code < 200) return true;  // an interim answer; the real one follows
    curl_header* location = nullptr;
    const bool redirect = transfer.follow && code >= 300 && code < 400 &&
                          curl_easy_header(transfer.easy, "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK;
    if (redirect && transfer.same_host) {
        const QString target = redirect_target(transfer.easy, location->value);
        const QUrl url(target);
        const bool web_scheme = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        if (target.isEmpty() || !web_scheme || url.host().compare(transfer.host, Qt::CaseInsensitive) != 0) {
            const char* current = nullptr;
            curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &current);
            transfer.redirect_from = QString::fromUtf8(current);
            transfer.redirect_to = target.isEmpty() ? Texts::tr("an address that cannot be read") : target;
            return false;
        }
    }
    transfer.in_redirect = redirect;
    if (transfer.status_only && !redirect) {
        transfer.final_status_known = true;
        return false;
    }
    return true;
}

size_t read_header(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A new status line starts a new response (a redirect, a 100 Continue): only the last
    // response's body is the answer.
    if (bytes >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        transfer->body = QByteArray();
        transfer->sized = transfer->in_redirect = false;
    } else if ((bytes == 2 && data[0] == '\r' && data[1] == '\n') || (bytes == 1 && data[0] == '\n')) {
        try {
            if (!headers_complete(*transfer)) return 0;
        } catch (...) {
            transfer->out_of_memory = true;
            return 0;
        }
    }
    return bytes;
}

QByteArray charset_of(const char* content_type) {
    if (content_type == nullptr) return {};
    const QList<QByteArray> parameters = QByteArray(content_type).split(';');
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

QString describe_failure(CURLcode code, const char* error_buffer, long os_error, const QString& url, int timeout_seconds) {
    // libcurl passes on texts of the system's, which on Windows may come in the ANSI code page.
    QString detail = decode_system_message(QByteArray(error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(code)));
    // libcurl's text says only that it could not connect; the system says why ("Connection refused").
    if (os_error != 0) detail += QStringLiteral("; ") + system_error_text(os_error);
    const QString address = address_for_message(url);
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        // One arg() call with every value: an address may hold "%2" and the like.
        return Texts::tr("No complete answer from %1 within %2 (%3).").arg(address, seconds_text(timeout_seconds), detail);
    case CURLE_COULDNT_CONNECT: return Texts::tr("Could not connect to %1 (%2).").arg(address, detail);
    case CURLE_COULDNT_RESOLVE_HOST: return Texts::tr("Could not find the host of %1 (%2).").arg(address, detail);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM: return Texts::tr("The certificate of %1 could not be verified (%2).").arg(address, detail);
    case CURLE_TOO_MANY_REDIRECTS: return Texts::tr("Too many redirects from %1 (%2).").arg(address, detail);
    default: return Texts::tr("The request to %1 failed (%2).").arg(address, detail);
    }
}

// Why the answer from url is no JSON document, made here rather than in Answer::json(): lupdate
// reads a member's texts in its class's context, and it does not see that class.
QString json_too_deep(const QString& url) {
    return Texts::tr("The answer from %1 is not valid JSON (nested deeper than %2 levels).")
        .arg(address_for_message(url), QString::number(device_json_max_depth));
}

QString not_json(const QString& url, const QString& why) {
    return Texts::tr("The answer from %1 is not valid JSON (%2).").arg(address_for_message(url), why);
}

// Runs one prepared transfer on the multi handle, waking every tenth of a second to notice a
// stop request even while the peer is silent.
CURLcode run_transfer(CURLM* multi, CURL* easy) {
    curl_multi_add_handle(multi, easy);
    struct Detach {
        CURLM* multi;
        CURL* easy;
        ~Detach() { curl_multi_remove_handle(multi, easy); }
    } detach{multi, easy};
    for (;;) {
        int running = 0;
        const CURLMcode performed = curl_multi_perform(multi, &running);
        if (performed != CURLM_OK) return CURLE_FAILED_INIT;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) return message->data.result;
        }
        throw_if_interrupted();
        curl_multi_poll(multi, nullptr, 0, stop_check_milliseconds, nullptr);
    }
}

}  // namespace

SourceAddress fixed_source(const QString& address) {
    if (address.isEmpty()) return {};
    return [address] { return address; };
}

void init_http_library() {
    static std::once_flag flag;
    std::call_once(flag, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct HttpSession::Handles {
    Peer peer;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    // libcurl keeps pointers to these for as long as the handle lives.
    Transfer transfer;
    char error_buffer[CURL_ERROR_SIZE] = {};
    SourceAddress source;

    Handles(Peer to, SourceAddress from) : peer(to), source(std::move(from)) {
        easy = curl_easy_init();
        multi = curl_multi_init();
        if (easy == nullptr || multi == nullptr) throw HttpFailure(Texts::tr("The HTTP client could not be started."));
        // Options common to every request, set once: the handle is never reset, since turning
        // the cookie engine on again after a reset leaks memory in libcurl 7.88.
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // in-memory cookie engine, no file
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, peer == Peer::portal_probe ? 0L : 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, most_redirects);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_buffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_body);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, read_header);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        // An empty proxy switches the environment's proxies off for this handle (see Peer).
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    }
    ~Handles() {
        if (multi != nullptr) curl_multi_cleanup(multi);
        if (easy != nullptr) curl_easy_cleanup(easy);
    }

    Answer perform(const QString& url, int timeout_seconds, const QByteArray& user_agent, const QByteArray* form,
                   bool status_only = false) {
        // Whatever the outcome, the request's buffer goes when it ends: a session may live on
        // for a long time.
        struct Release {
            Transfer& transfer;
            ~Release() { transfer.body = QByteArray(); }
        } release{transfer};
        transfer.start(easy, url, status_only, peer == Peer::device_web_ui, peer != Peer::portal_probe);
        error_buffer[0] = '\0';
        const QByteArray address = url.toUtf8();
        curl_easy_setopt(easy, CURLOPT_URL, address.constData());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeout_seconds));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, user_agent.isEmpty() ? nullptr : user_agent.constData());
        const QString from = source ? source() : QString();
        // "host!": an address, never taken for an interface name (which Windows' libcurl lacks).
        // ("interface" is a macro on Windows.)
        const QByteArray binding = from.isEmpty() ? QByteArray() : "host!" + from.toLatin1();
        curl_easy_setopt(easy, CURLOPT_INTERFACE, binding.isEmpty() ? nullptr : binding.constData());
        if (form != nullptr) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form->size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form->constData());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }

        const CURLcode result = run_transfer(multi, easy);
        if (result != CURLE_OK && !transfer.final_status_known) {
            if (!transfer.redirect_to.isEmpty()) {
                throw HttpFailure(Texts::tr("%1 redirected to %2, which is not the device's web interface; nothing was sent there.")
                                      .arg(address_for_message(transfer.redirect_from), address_for_message(transfer.redirect_to)));
            }
            if (transfer.too_large) {
                throw HttpFailure(Texts::tr("The answer from %1 is larger than %2 MB; it was not read.")
                                      .arg(address_for_message(url), QString::number(answer_body_limit >> 20)));
            }
            if (transfer.out_of_memory) {
                throw HttpFailure(Texts::tr("The answer from %1 could not be held in memory.").arg(address_for_message(url)));
            }
            long os_error = 0;
            curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &os_error);
            throw HttpFailure(describe_failure(result, error_buffer, os_error, url, timeout_seconds));
        }

        Answer answer;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
        const char* final_url = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &final_url);
        answer.final_url = final_url != nullptr ? QString::fromUtf8(final_url) : url;
        if (peer == Peer::portal_probe) {
            const char* redirect_url = nullptr;
            curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &redirect_url);
            if (redirect_url != nullptr) answer.redirect_url = QString::fromUtf8(redirect_url);
        }
        if (status_only) return answer;
        const char* content_type = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &content_type);
        answer.body = std::exchange(transfer.body, {});
        answer.body.squeeze();  // gives back what was reserved beyond the body
        answer.text = decode_body(answer.body, charset_of(content_type));
        return answer;
    }
};

QString decode_body(const QByteArray& body, const QByteArray& charset) {
    const QByteArray name = charset.toLower();
    if (name.isEmpty() || name == "utf-8" || name == "utf8" || body.size() >= std::numeric_limits<int32_t>::max() / 2) {
        return QString::fromUtf8(body);
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset.constData(), &status);
    if (U_FAILURE(status)) return QString::fromUtf8(body);  // a charset nobody knows: read it as UTF-8
    // Most charsets give at most one UTF-16 unit a byte; the few that give more are measured
    // by the first call and converted again.
    QString text(body.size() + 1, Qt::Uninitialized);
    int32_t length = 0;
    for (int tries = 0; tries < 2; ++tries) {
        status = U_ZERO_ERROR;
        length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()), static_cast<int32_t>(text.size()), body.constData(),
                               static_cast<int32_t>(body.size()), &status);
        if (status != U_BUFFER_OVERFLOW_ERROR) break;
        text = QString(qsizetype(length) + 1, Qt::Uninitialized);
    }
    ucnv_close(converter);
    if (U_FAILURE(status)) return QString::fromUtf8(body);
    text.resize(length);
    text.squeeze();
    // Some charsets (UTF-7, UTF-16 variants) carry UTF-16 units as they are, unpaired
    // surrogates included; the readers behind take text as well-formed.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        else if (text[i].isSurrogate()) text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

nlohmann::ordered_json Answer::json() const {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view document(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (!json_nesting_within(document)) {
        throw DecodeFailure(json_too_deep(final_url));
    }
    try {
        return nlohmann::ordered_json::parse(document.begin(), document.end());
    } catch (const nlohmann::json::exception& error) {
        throw DecodeFailure(not_json(final_url, QString::fromUtf8(error.what())));
    }
}

HttpSession::HttpSession(Peer peer, SourceAddress source) : handles_(std::make_unique<Handles>(peer, std::move(source))) {}

HttpSession::~HttpSession() = default;

Answer HttpSession::get(const QString& url, int timeout_seconds, const QByteArray& user_agent) {
    return handles_->perform(url, timeout_seconds, user_agent, nullptr);
}

Answer HttpSession::post_form(const QString& url, const FormFields& fields, int timeout_seconds) {
    const QByteArray form = encode_form(fields);
    return handles_->perform(url, timeout_seconds, {}, &form);
}

long HttpSession::get_status(const QString& url, int timeout_seconds, const QByteArray& user_agent) {
    return handles_->perform(url, timeout_seconds, user_agent, nullptr, true).status;
}

void HttpSession::send_from(SourceAddress source) {
    handles_->source = std::move(source);
}

Answer sessionless_get(const QString& url, int timeout_seconds, Peer peer, const QByteArray& user_agent, const SourceAddress& source) {
    HttpSession fresh(peer, source);
    return fresh.get(url, timeout_seconds, user_agent);
}

QByteArray encode_form(const FormFields& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) body.append('&');
        body.append(QUrl::toPercentEncoding(name));
        body.append('=');
        body.append(QUrl::toPercentEncoding(value));
    }
    return body;
}

std::optional<std::pair<qsizetype, qsizetype>> next_token_span(const QString& text, qsizetype from) {
    const QLatin1String marker("stok=");
    for (;;) {
        const qsizetype at = text.indexOf(marker, from);
        if (at < 0) return std::nullopt;
        const qsizetype start = at + marker.size();
        if (at > 0 && (text[at - 1] == u';' || text[at - 1] == u'/')) {
            qsizetype end = start;
            while (end < text.size() && !QStringView(u"/?;\"'").contains(text[end])) ++end;
            if (end > start) return std::pair{start, end};
        }
        from = start;
    }
}

QString address_for_message(const QString& url) {
    QString masked = url;
    qsizetype from = 0;
    while (const auto token = next_token_span(masked, from)) {
        masked.replace(token->first, token->second - token->first, QString(QChar(0x2026)));
        from = token->first + 1;
    }
    return masked;
}

}  // namespace wifi_config
