#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// The browser of a program that runs against the simulator: it takes every http and https
// address the tool opens (its browser seam, and QDesktopServices::openUrl), so that no real
// browser starts, not even under Wine. An address on the simulator's host and port is loaded
// with the tool's own HTTP client, unbound, as a browser of the PC would load it; a page that
// sends the browser on by itself (a meta refresh, a script that sets the location) is followed
// once, as a sign-in page's is. Any other address is refused and never fetched. Each load and
// each refusal is printed as one line ("browser: opened <url>").
class StandInBrowser : public QObject {
    Q_OBJECT
public:
    // Takes over http and https for as long as it lives.
    explicit StandInBrowser(const QString& simulator);
    ~StandInBrowser() override;

public slots:
    void open(const QUrl& url);

private:
    bool on_simulator(const QUrl& url) const;
    // Loads url; where the page sends the browser on: that address, else nothing.
    QUrl load(const QUrl& url);

    QUrl simulator_;
};
