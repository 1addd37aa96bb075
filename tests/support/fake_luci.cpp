#include "fake_luci.h"

#include "luci_documents.h"

#include <thread>

namespace wifi_config::testing {

namespace {

const std::string luci = "/cgi-bin/luci/";
const std::string login_page = "<html><form method=\"post\" action=\"/cgi-bin/luci/\">"
                               "<input name=\"luci_username\"><input type=\"password\" name=\"luci_password\">"
                               "</form></html>";

std::string html_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

FakeLuci::FakeLuci(const std::string& host) : device_(host) {
    defaults_[Page::probe] = Reply{200, "<html>LuCI</html>"};
    defaults_[Page::login] = Reply{200, login_page};
    defaults_[Page::scan] = scan_page({});
    defaults_[Page::submit] = Reply{200, "<html>Saved</html>"};
    defaults_[Page::service] = service("finish");
    defaults_[Page::wireless] = no_link();
    defaults_[Page::interfaces] = no_wwan();
    defaults_[Page::website] = Reply{200, "<html>Welcome</html>"};
    defaults_[Page::portal_probe] = Reply{200, "Microsoft Connect Test"};
    device_.set_handler([this](const RecordedRequest& r, httplib::Response& response) { answer(r, response); });
}

void FakeLuci::queue(Page page, Reply reply) {
    const std::lock_guard lock(mutex_);
    queued_[page].push_back(std::move(reply));
}

void FakeLuci::set_default(Page page, Reply reply) {
    const std::lock_guard lock(mutex_);
    defaults_[page] = std::move(reply);
}

void FakeLuci::set_after_submission(Page page, Reply reply) {
    const std::lock_guard lock(mutex_);
    after_submission_[page] = std::move(reply);
}

void FakeLuci::refuse_logins(int count, int status) {
    const std::lock_guard lock(mutex_);
    refused_logins_ = count;
    refused_status_ = status;
}

std::string FakeLuci::current_token() const {
    const std::lock_guard lock(mutex_);
    return token_;
}

FakeLuci::Reply FakeLuci::service(const std::string& state) {
    return Reply{200, rkv3ma_sim::contract_service_status(state).dump()};
}

FakeLuci::Reply FakeLuci::link(const std::string& ssid, int rx, int tx) {
    return Reply{200, rkv3ma_sim::contract_wireless_status("RKV3MA-5F2A", true, ssid, rkv3ma_sim::LinkRates{rx, tx}).dump()};
}

FakeLuci::Reply FakeLuci::no_link() {
    return Reply{200, rkv3ma_sim::contract_wireless_status("RKV3MA-5F2A", true, "", std::nullopt).dump()};
}

FakeLuci::Reply FakeLuci::wwan(const std::string& ip, const std::string& gateway) {
    return Reply{200, rkv3ma_sim::contract_interface_status(rkv3ma_sim::Lease{ip, gateway}).dump()};
}

FakeLuci::Reply FakeLuci::no_wwan() {
    return Reply{200, rkv3ma_sim::contract_interface_status(std::nullopt).dump()};
}

FakeLuci::Reply FakeLuci::scan_page(const QStringList& ssids) {
    std::string options;
    for (const QString& ssid : ssids) {
        const std::string escaped = html_escape(ssid.toStdString());
        options += "<option value=\"" + escaped + "\">" + escaped + "</option>";
    }
    return Reply{200, "<html><select id=\"cbid.wireless.wifi0.sta0_ssid\" name=\"cbid.wireless.wifi0.sta0_ssid\">" + options +
                          "</select></html>"};
}

FakeLuci::Reply FakeLuci::scan_page_with(const QList<std::pair<QString, int>>& networks, const QStringList& encryptions) {
    std::string options;
    for (const auto& [ssid, quality] : networks) {
        const std::string escaped = html_escape(ssid.toStdString());
        options += "<option value=\"" + escaped + "\">" + escaped + " (" + std::to_string(quality) + "%)</option>";
    }
    std::string choices;
    for (const QString& value : encryptions) {
        choices += "<option value=\"" + value.toStdString() + "\">" + (value == "none" ? "No Encryption" : value.toStdString()) +
                   "</option>";
    }
    return Reply{200, "<html><select id=\"cbid.wireless.wifi0.sta0_ssid\" name=\"cbid.wireless.wifi0.sta0_ssid\">" + options +
                          "</select><select id=\"cbid.wireless.wifi0.sta0_encryption\" name=\"cbid.wireless.wifi0.sta0_encryption\">" +
                          choices + "</select></html>"};
}

FakeLuci::Page FakeLuci::page_of(const std::string& path, const std::string& method) {
    if (path.find("/servicectl/status") != std::string::npos) return Page::service;
    if (path.find("/wireless_status/") != std::string::npos) return Page::wireless;
    if (path.find("/iface_status/") != std::string::npos) return Page::interfaces;
    if (path.find("/admin/network/wwan") != std::string::npos) return method == "POST" ? Page::submit : Page::scan;
    if (path == "/internet") return Page::website;
    if (path == "/connecttest.txt") return Page::portal_probe;
    return Page::probe;
}

std::vector<std::string> FakeLuci::targets(Page page) const {
    std::vector<std::string> found;
    for (const RecordedRequest& r : device_.requests()) {
        if (r.path.rfind(luci + ";stok=", 0) == 0 && page_of(r.path, r.method) == page) found.push_back(r.target);
    }
    return found;
}

void FakeLuci::answer(const RecordedRequest& r, httplib::Response& response) {
    Reply reply;
    {
        const std::lock_guard lock(mutex_);
        if (r.path == luci) {
            if (r.method == "GET") {
                auto& waiting = queued_[Page::login];
                Reply page = waiting.empty() ? defaults_[Page::login] : waiting.front();
                if (!waiting.empty()) waiting.pop_front();
                response.status = page.status;
                response.set_header("Set-Cookie", "luci_test=1; Path=/");
                response.set_content(page.body, "text/html");
                return;
            }
            if (refused_logins_ > 0) {
                --refused_logins_;
                response.status = refused_status_;
                response.set_content(login_page, "text/html");
                return;
            }
            token_ = "tok" + std::to_string(++issued_);
            response.set_header("Set-Cookie", "sysauth=" + token_ + "-cookie; Path=/cgi-bin/luci/");
            response.set_redirect(luci + ";stok=" + token_ + "/admin/status", 302);
            return;
        }
        const std::string prefix = luci + ";stok=";
        const bool behind_login = r.path.rfind(prefix, 0) == 0;
        const Page page = page_of(r.path, r.method);
        if (behind_login) {
            const bool logged_in = !token_.empty() && r.path.rfind(prefix + token_ + "/", 0) == 0 &&
                                   r.header("Cookie").find("sysauth=" + token_ + "-cookie") != std::string::npos;
            if (!logged_in) {
                response.set_redirect(luci, 302);
                return;
            }
            if (r.path.find("/admin/status") != std::string::npos) {
                response.set_content("<html>Status</html>", "text/html");
                return;
            }
        }
        if (page == Page::submit) submitted_ = true;
        auto& waiting = queued_[page];
        if (!waiting.empty()) {
            reply = waiting.front();
            waiting.pop_front();
        } else if (const auto later = after_submission_.find(page); submitted_ && later != after_submission_.end()) {
            reply = later->second;
        } else {
            reply = defaults_[page];
        }
    }
    if (reply.delay_ms > 0) device_.sleep_in_handler(std::chrono::milliseconds(reply.delay_ms));
    if (reply.login_page) {
        response.set_redirect(luci, 302);
        return;
    }
    response.status = reply.status;
    if (!reply.location.empty()) response.set_header("Location", reply.location);
    const bool json = !reply.body.empty() && (reply.body.front() == '[' || reply.body.front() == '{');
    response.set_content(reply.body, json ? "application/json" : "text/html");
}

}  // namespace wifi_config::testing
