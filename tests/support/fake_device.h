#pragma once

#include <httplib.h>

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wifi_config::testing {

// One request as it arrived at a fake device.
struct RecordedRequest {
    std::string method;
    std::string target;  // raw path and query, exactly as sent
    std::string path;    // decoded path without the query
    httplib::Headers headers;
    std::string body;
    std::string source;  // the address the request came from

    std::string header(const std::string& name) const;
    // The form body's fields, in the order sent, each name and value percent-decoded.
    std::vector<std::pair<QString, QString>> form_fields() const;
};

// An HTTP server on a loopback address and a free port that answers every GET and POST
// through one handler and records each request. Bind to 127.0.0.2 where cookie rules matter:
// libcurl treats 127.0.0.1 as a secure context.
class FakeDevice {
public:
    using Handler = std::function<void(const RecordedRequest&, httplib::Response&)>;

    explicit FakeDevice(std::string host = "127.0.0.1");
    ~FakeDevice();
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    void set_handler(Handler handler);
    QString base_url() const;
    std::vector<RecordedRequest> requests() const;
    void clear_requests();
    // Sleeps in a handler, but wakes as soon as the device shuts down.
    void sleep_in_handler(std::chrono::milliseconds duration);

private:
    void answer(const httplib::Request& request, httplib::Response& response);

    std::string host_;
    int port_ = 0;
    httplib::Server server_;
    std::thread thread_;
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<RecordedRequest> requests_;
    std::atomic<bool> stopping_{false};
};

// A port on 127.0.0.1 where nothing listens: bound, then closed again.
int closed_port();

}  // namespace wifi_config::testing
