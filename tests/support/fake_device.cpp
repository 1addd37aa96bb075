#include "fake_device.h"

#include <QHostAddress>
#include <QTcpServer>

#include <future>
#include <memory>

namespace wifi_config::testing {

std::string RecordedRequest::header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

std::vector<std::pair<QString, QString>> RecordedRequest::form_fields() const {
    std::vector<std::pair<QString, QString>> fields;
    for (const QByteArray& pair : QByteArray::fromStdString(body).split('&')) {
        if (pair.isEmpty()) continue;
        const qsizetype equals = pair.indexOf('=');
        QByteArray name = equals < 0 ? pair : pair.left(equals);
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        name.replace('+', ' ');
        value.replace('+', ' ');
        fields.emplace_back(QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                            QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return fields;
}

FakeDevice::FakeDevice(std::string host) : host_(std::move(host)) {
    auto route = [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); };
    server_.Get(".*", route);
    server_.Post(".*", route);
    // A client that keeps its connection open would otherwise hold up the shutdown for the
    // library's default keep-alive time of 5 seconds.
    server_.set_keep_alive_timeout(1);
    // Headers and body go out in separate writes; without this each answer waits for a delayed ACK.
    server_.set_tcp_nodelay(true);
    port_ = server_.bind_to_any_port(host_);
    // An exception out of a test's init() would say nothing of why.
    if (port_ <= 0) qFatal("the fake device could not bind to %s", host_.c_str());
    // Ready once the listener has started all of its pool's threads: a test that ends at once
    // then never stops the server while threads are still being created. (GCC 12's
    // ThreadSanitizer runtime crashes now and then when a thread is created while the test
    // thread joins.)
    auto pool_ready = std::make_shared<std::promise<void>>();
    std::future<void> ready = pool_ready->get_future();
    server_.new_task_queue = [pool_ready] {
        auto* pool = new httplib::ThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
        pool_ready->set_value();
        return pool;
    };
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    ready.wait();  // the listener marks itself running before it builds the pool
}

FakeDevice::~FakeDevice() {
    stopping_ = true;
    server_.stop();
    thread_.join();
}

void FakeDevice::set_handler(Handler handler) {
    const std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

QString FakeDevice::base_url() const {
    return QStringLiteral("http://%1:%2").arg(QString::fromStdString(host_)).arg(port_);
}

std::vector<RecordedRequest> FakeDevice::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void FakeDevice::clear_requests() {
    const std::lock_guard lock(mutex_);
    requests_.clear();
}

void FakeDevice::sleep_in_handler(std::chrono::milliseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (!stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void FakeDevice::answer(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest recorded{request.method, request.target, request.path, request.headers, request.body, request.remote_addr};
    Handler handler;
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(recorded);
        handler = handler_;
    }
    if (handler) {
        handler(recorded, response);
    } else {
        response.status = 404;
    }
}

int closed_port() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) qFatal("no free port on 127.0.0.1: %s", qPrintable(probe.errorString()));
    const int port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace wifi_config::testing
