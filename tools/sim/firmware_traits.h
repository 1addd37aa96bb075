#pragma once

// The firmwares the simulator plays, as data: one field per way in which they differ, one row
// per firmware. Adding a firmware is a row here (and its name in Firmware); adding a difference
// is a field and its value in each row, read by the world where the difference shows.

namespace rkv3ma_sim {

enum class Firmware { parts, stock_2014, stock_2015 };

// A page or document as the tool's contract device writes it, or as stock LuCI does.
enum class PageStyle { contract, luci };
enum class LoginAnswer { redirect, in_place };  // to a successful login: 302 to the token, or the page itself
enum class SessionLapse { after_requests, after_seconds };
enum class LapsedAnswer {
    login_without_token,   // 302 to the login form
    login_form_in_place,   // the login form at the lapsed address
    clear_cookie_to_luci,  // the cookie cleared and 302 to /cgi-bin/luci
};
enum class ReloadStart { submission, servicectl_restart };
enum class ServiceStatus { json, plain_text };
enum class ScanForm { contract, combobox, select };

// Where the firmwares differ, one field per difference.
struct FirmwareTraits {
    Firmware firmware;
    const char* name;  // as --firmware takes it

    // The login.
    bool login_at_bare_luci;  // /cgi-bin/luci (no slash) answers like /cgi-bin/luci/
    PageStyle login_form;
    int login_form_status;       // of the login form on a GET
    int refused_login_status;    // of the login form after a wrong password
    bool session_cookie_on_get;  // a luci_session cookie comes with the login form
    LoginAnswer login_answer;
    const char* landing;         // after the token in the login's redirect
    bool cookie_path_has_token;  // the sysauth cookie's path ends in ;stok=<token>
    bool cookie_http_only;

    // A login that lapsed.
    SessionLapse session_lapse;  // which of the scenario's session lives counts
    LapsedAnswer lapsed_answer;
    bool servicectl_lapse_403;  // servicectl answers a lapsed login with an empty 403 instead

    // The pages behind the login.
    bool pages_in_menu;  // each inside the menu whose links carry the token
    ScanForm scan_form;
    ReloadStart reload_start;  // servicectl_restart: the submission only commits
    ServiceStatus service_status;
    PageStyle status_documents;  // wireless_status and iface_status

    // The radio. OpenWrt's single radio takes its access point down while the client link on
    // the same radio is configured but cannot associate (the AP must follow the STA's channel,
    // and no channel is known); the contract device keeps its access point up regardless.
    bool access_point_follows_client;

    // The second external network's name: where readers of this firmware's scan page go wrong.
    const char* tricky_ssid;
};

// One row per firmware, in the order of Firmware.
inline constexpr FirmwareTraits firmwares[] = {
    // The tool's contract device: the login form with 200 (a cookie on the GET), 403 for a wrong
    // password, 302 with the token on success, a login that lapses after a number of requests and
    // is then sent to the login form without a token, the POST alone restarts the wireless, JSON
    // everywhere, no menu around its pages, and its access point up whatever its client link does.
    {.firmware = Firmware::parts,
     .name = "parts",
     .login_at_bare_luci = false,
     .login_form = PageStyle::contract,
     .login_form_status = 200,
     .refused_login_status = 403,
     .session_cookie_on_get = true,
     .login_answer = LoginAnswer::redirect,
     .landing = "/admin/status/overview",
     .cookie_path_has_token = false,
     .cookie_http_only = true,
     .session_lapse = SessionLapse::after_requests,
     .lapsed_answer = LapsedAnswer::login_without_token,
     .servicectl_lapse_403 = false,
     .pages_in_menu = false,
     .scan_form = ScanForm::contract,
     .reload_start = ReloadStart::submission,
     .service_status = ServiceStatus::json,
     .status_documents = PageStyle::contract,
     .access_point_follows_client = false,
     .tricky_ssid = "Caf\xC3\xA9 & Bar"},
    // The late-2014 trunk dispatcher: the login form at the requested address with 200, even for a
    // wrong password; a successful login answered in place (the token only in the page's links,
    // and oddly in the cookie's path "/cgi-bin/luci/;stok=...", which cookie parsers cut at the
    // semicolon); a lapsed token answered with the login form at the lapsed address. Like every
    // stock LuCI: the login lapses after a time, servicectl answers a lapsed login with an empty
    // 403 and its status in plain text, the submission only commits and the reload starts when
    // the apply page's script requests servicectl/restart, names are written raw (Lua %q in the
    // scan page's combobox), and the access point is down while the client link cannot associate.
    {.firmware = Firmware::stock_2014,
     .name = "stock-2014",
     .login_at_bare_luci = true,
     .login_form = PageStyle::luci,
     .login_form_status = 200,
     .refused_login_status = 200,
     .session_cookie_on_get = false,
     .login_answer = LoginAnswer::in_place,
     .landing = "",
     .cookie_path_has_token = true,
     .cookie_http_only = false,
     .session_lapse = SessionLapse::after_seconds,
     .lapsed_answer = LapsedAnswer::login_form_in_place,
     .servicectl_lapse_403 = true,
     .pages_in_menu = true,
     .scan_form = ScanForm::combobox,
     .reload_start = ReloadStart::servicectl_restart,
     .service_status = ServiceStatus::plain_text,
     .status_documents = PageStyle::luci,
     .access_point_follows_client = true,
     .tricky_ssid = "Bob's \"Lab\" & Caf\xC3\xA9"},
    // The 15.05 dispatcher: the login form with 403, a successful login 302 to ";stok=<token>", a
    // lapsed token clears the cookie and 302s to /cgi-bin/luci; the scan page's ListValue select
    // escapes names as attribute values. Otherwise stock LuCI as above.
    {.firmware = Firmware::stock_2015,
     .name = "stock-2015",
     .login_at_bare_luci = true,
     .login_form = PageStyle::luci,
     .login_form_status = 403,
     .refused_login_status = 403,
     .session_cookie_on_get = false,
     .login_answer = LoginAnswer::redirect,
     .landing = "",
     .cookie_path_has_token = false,
     .cookie_http_only = false,
     .session_lapse = SessionLapse::after_seconds,
     .lapsed_answer = LapsedAnswer::clear_cookie_to_luci,
     .servicectl_lapse_403 = true,
     .pages_in_menu = true,
     .scan_form = ScanForm::select,
     .reload_start = ReloadStart::servicectl_restart,
     .service_status = ServiceStatus::plain_text,
     .status_documents = PageStyle::luci,
     .access_point_follows_client = true,
     .tricky_ssid = "Bob's \"Lab\" & Caf\xC3\xA9"},
};

}  // namespace rkv3ma_sim
