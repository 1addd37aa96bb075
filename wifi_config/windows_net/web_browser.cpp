#include "windows_net/web_browser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>

#include <mutex>
#include <utility>

namespace wifi_config {

namespace {

std::mutex browser_mutex;

Browser& installed() {
    static Browser browser;
    return browser;
}

}  // namespace

Browser install_browser(Browser browser) {
    const std::lock_guard lock(browser_mutex);
    std::swap(installed(), browser);
    return browser;
}

bool is_web_address(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

bool open_in_browser(const QUrl& address) {
    if (!is_web_address(address)) return false;
    Browser browser;
    {
        const std::lock_guard lock(browser_mutex);
        browser = installed();
    }
    if (browser) return browser(address);
    // Qt's desktop services need a window program; the command line has none.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) return QDesktopServices::openUrl(address);
    return open_in_system_browser(address);
}

}  // namespace wifi_config
