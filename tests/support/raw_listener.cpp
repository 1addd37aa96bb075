#include "raw_listener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace wifi_config::testing {

RawListener::RawListener(QByteArray reply) : reply_(std::move(reply)) {
    thread_ = std::thread([this] { serve(); });
    while (!listening_) std::this_thread::yield();
}

RawListener::~RawListener() {
    stopping_ = true;
    thread_.join();
}

std::vector<QByteArray> RawListener::received() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

void RawListener::serve() {
    // The server and its sockets live on this thread alone; their blocking waits need no
    // event loop.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    port_ = server.serverPort();
    listening_ = true;
    while (!stopping_) {
        if (!server.waitForNewConnection(20)) continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        QByteArray head;
        while (!head.contains("\r\n\r\n") && socket->waitForReadyRead(2000)) head += socket->readAll();
        {
            const std::lock_guard lock(mutex_);
            received_.push_back(head);
        }
        socket->write(reply_);
        socket->waitForBytesWritten(2000);
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState) socket->waitForDisconnected(500);
    }
}

}  // namespace wifi_config::testing
