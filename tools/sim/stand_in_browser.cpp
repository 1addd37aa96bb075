#include "stand_in_browser.h"

#include "windows_net/web_browser.h"

#include "failures.h"
#include "http/http_session.h"

#include <QDesktopServices>
#include <QRegularExpression>

#include <cstdio>

namespace {

void print(const QString& line) {
    std::printf("browser: %s\n", qPrintable(line));
    std::fflush(stdout);
}

// Where a page sends the browser by itself: a meta refresh's address, else one that a script
// assigns to the location.
QString onward_address(const QString& page) {
    static const QRegularExpression refresh(
        QStringLiteral(R"(<meta[^>]*http-equiv\s*=\s*["']?refresh["']?[^>]*content\s*=\s*["'][^"']*url\s*=\s*([^"'>\s]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression script(QStringLiteral(R"(location(?:\.href)?\s*=\s*["']([^"']+)["'])"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression* pattern : {&refresh, &script}) {
        const QRegularExpressionMatch match = pattern->match(page);
        if (match.hasMatch()) return match.captured(1);
    }
    return {};
}

}  // namespace

StandInBrowser::StandInBrowser(const QString& simulator) : simulator_(simulator) {
    // The tool's own browser seam (the command line has no desktop of Qt's), and the desktop's
    // handlers for whatever else asks it.
    wifi_config::install_browser([this](const QUrl& url) {
        open(url);
        return true;
    });
    for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https")})
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

StandInBrowser::~StandInBrowser() {
    wifi_config::install_browser(nullptr);
    for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https")}) QDesktopServices::unsetUrlHandler(scheme);
}

bool StandInBrowser::on_simulator(const QUrl& url) const {
    const int default_port = url.scheme() == QLatin1String("https") ? 443 : 80;
    return url.host() == simulator_.host() && url.port(default_port) == simulator_.port(80);
}

void StandInBrowser::open(const QUrl& url) {
    QUrl next = url;
    // The first page and, at most, the one it sends the browser on to.
    for (int page = 0; page < 2 && next.isValid(); ++page) {
        if (!on_simulator(next)) {
            print(QStringLiteral("refused %1 (not the simulator's address; nothing was fetched)").arg(next.toString()));
            return;
        }
        next = load(next);
    }
}

QUrl StandInBrowser::load(const QUrl& url) {
    print(QStringLiteral("opened %1").arg(url.toString()));
    try {
        // Unbound, as the PC's own browser connects; redirects are followed, as a browser does.
        const wifi_config::Answer answer = wifi_config::sessionless_get(url.toString(), 5, wifi_config::Peer::device, {}, {});
        const QString onward = onward_address(answer.text);
        if (onward.isEmpty()) return {};
        return QUrl(answer.final_url).resolved(QUrl(onward));
    } catch (const wifi_config::Failure& failure) {
        print(QStringLiteral("could not load %1: %2").arg(url.toString(), failure.message()));
        return {};
    }
}
