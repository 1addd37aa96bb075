#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace wifi_config::testing {

// Receives the URIs that the desktop would open (QDesktopServices::setUrlHandler).
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

}  // namespace wifi_config::testing
