#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace wifi_config::testing {

// A bare TCP listener on 127.0.0.1 that records the first bytes of every connection (up to
// the end of the request head) and answers each with a fixed reply. For peers that an HTTP
// server library would not let through as they are, such as a proxy's absolute-URI requests.
class RawListener {
public:
    explicit RawListener(QByteArray reply);
    ~RawListener();
    RawListener(const RawListener&) = delete;
    RawListener& operator=(const RawListener&) = delete;

    int port() const { return port_; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    // What each connection sent, in order.
    std::vector<QByteArray> received() const;

private:
    void serve();

    QByteArray reply_;
    std::atomic<int> port_{0};
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<QByteArray> received_;
    std::atomic<bool> listening_{false};
    std::thread thread_;
};

}  // namespace wifi_config::testing
