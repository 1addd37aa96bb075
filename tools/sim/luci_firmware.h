#pragma once

// How one LuCI firmware speaks: its login and lapsed-session answers, its apply page, its
// service status and the shapes of its status documents and scan page. Plain data and text
// builders; the simulated world (sim_world.*) decides what is true and asks these for the form.
//
//   parts       the tool's contract device: login page 200 (a cookie on the GET), 403 for a
//               wrong password, 302 with the token on success, a lapsed login sent to the login
//               page without a token, the POST alone restarts the wireless, JSON everywhere.
//   stock-2014  late-2014 trunk dispatcher: the login form at the requested address with 200,
//               a successful login answered in place (token only in the body's links, cookie
//               path "/cgi-bin/luci/;stok=..."), a lapsed token answered with the login form at
//               the lapsed address.
//   stock-2015  15.05 dispatcher: the login form with 403, a successful login 302 to
//               ";stok=<token>", a lapsed token clears the cookie and 302s to /cgi-bin/luci.
// Both stock firmwares: servicectl answers a lapsed session with an empty 403 and its status
// in plain text; the submission only commits, and the reload starts when the apply page's
// script requests servicectl/restart.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rkv3ma_sim {

enum class Firmware { parts, stock_2014, stock_2015 };

std::optional<Firmware> firmware_named(const std::string& name);
const char* firmware_name(Firmware firmware);

inline bool is_stock(Firmware firmware) {
    return firmware != Firmware::parts;
}

// The login page that a firmware shows at address (the form posts back to it).
std::string login_page(Firmware firmware, const std::string& address, bool refused = false);

// A page behind the login: the firmware's menu with links that carry the token.
std::string logged_in_page(const std::string& token, const std::string& content);

// The answer to the submission: a plain notice (parts), or the apply page whose script asks
// servicectl to restart the configs and polls its status (stock).
std::string submission_page(Firmware firmware, const std::string& token);

// The scan page offering networks (SSID, signal in percent). parts: a select and a combobox; stock-2014:
// the combobox call with keys in Lua %q form; stock-2015: a ListValue select with attribute
// escaping.
std::string scan_page(Firmware firmware, const std::vector<std::pair<std::string, int>>& networks);

// Lua's %q quoting of a string: raw bytes, with \, " and line ends escaped.
std::string lua_quoted(const std::string& text);

// LuCI's attribute-value escaping: & ' " < > as decimal references.
std::string attribute_escaped(const std::string& text);

// JSON as LuCI writes it: no white space; in strings only ", \ and bytes below 0x20 escaped,
// those as \u00XX.
std::string luci_json(const nlohmann::ordered_json& value);

}  // namespace rkv3ma_sim
