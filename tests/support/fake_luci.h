#pragma once

#include "fake_device.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace wifi_config::testing {

// The device's web interface as the tool uses it: a login that sets a cookie and hands out
// tokens "tok1", "tok2", ...; logged-in pages that want the current token and the cookie
// (anything else is sent to the login page, whose address holds no token); the scan page;
// the submission; and the three status documents. For each page the test queues answers,
// used one per request, and sets the answer used when the queue is empty.
class FakeLuci {
public:
    // login: the status of GET /cgi-bin/luci/ (the login form, also the access check);
    // website: "/internet", the stand-in for the Internet test's site; portal_probe:
    // "/connecttest.txt", the sign-in page probe's address, with its known answer by default.
    enum class Page { probe, login, scan, submit, service, wireless, interfaces, website, portal_probe };

    struct Reply {
        int status = 200;
        std::string body = {};
        bool login_page = false;  // answer as for a lapsed login
        int delay_ms = 0;
        std::string location = {};  // a Location header (with a 3xx status)
    };

    explicit FakeLuci(const std::string& host = "127.0.0.1");

    QString base_url() const { return device_.base_url(); }
    FakeDevice& device() { return device_; }

    void queue(Page page, Reply reply);
    void set_default(Page page, Reply reply);
    // The answer used when the queue is empty once the device has taken a submission (a device
    // whose state the settings change); before it, the default.
    void set_after_submission(Page page, Reply reply);
    // The next renewals are answered with the login page again (no token) or with an error.
    void refuse_logins(int count, int status = 200);

    // Ready-made documents.
    static Reply service(const std::string& state);
    static Reply link(const std::string& ssid, int rx, int tx);
    static Reply no_link();
    static Reply wwan(const std::string& ip, const std::string& gateway = "10.0.0.1");
    static Reply no_wwan();
    static Reply scan_page(const QStringList& ssids);
    // A scan page that shows each network's quality beside its name ("Home (80%)") and an
    // encryption field with these option values.
    static Reply scan_page_with(const QList<std::pair<QString, int>>& networks, const QStringList& encryptions);

    std::vector<RecordedRequest> requests() const { return device_.requests(); }
    // Targets of the requests to one page, in order.
    std::vector<std::string> targets(Page page) const;
    std::string current_token() const;

private:
    void answer(const RecordedRequest& request, httplib::Response& response);
    static Page page_of(const std::string& path, const std::string& method);

    mutable std::mutex mutex_;
    std::map<Page, std::deque<Reply>> queued_;
    std::map<Page, Reply> defaults_;
    std::map<Page, Reply> after_submission_;
    bool submitted_ = false;
    int issued_ = 0;
    std::string token_;
    int refused_logins_ = 0;
    int refused_status_ = 200;
    // Last, so that it is destroyed first: its server threads read everything above.
    FakeDevice device_;
};

}  // namespace wifi_config::testing
