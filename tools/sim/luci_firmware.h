#pragma once

// How one LuCI firmware speaks: its login and lapsed-session answers, its apply page, its
// service status and the shapes of its status documents and scan page: the firmware table
// (firmware_traits.h) and the text builders. The simulated world (sim_world.*) decides what is
// true and asks these for the form.

#include "firmware_traits.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rkv3ma_sim {

const FirmwareTraits& traits_of(Firmware firmware);
std::optional<Firmware> firmware_named(const std::string& name);
const char* firmware_name(Firmware firmware);

// The login page that a firmware shows at address (the form posts back to it).
std::string login_page(const FirmwareTraits& traits, const std::string& address, bool refused = false);

// A page behind the login: inside the firmware's menu, whose links carry the token, or bare.
std::string logged_in_page(const FirmwareTraits& traits, const std::string& token, const std::string& content);

// The answer to the submission: a plain notice where the submission restarts the wireless, or
// the apply page whose script asks servicectl to restart the configs and polls its status.
std::string submission_page(const FirmwareTraits& traits, const std::string& token);

// The answer to a submission whose form did not validate: the form again, in the firmware's
// markup, with option (a form option such as "sta0_key") marked invalid. message is the
// validator's own words, empty where it gave none: stock LuCI lists them (or its canned "One or
// more fields contain invalid values!") as the section's error; the contract device lists the
// canned text and shows them as the field's description. Nothing was stored or applied.
std::string refused_submission_page(const FirmwareTraits& traits, const std::string& token, const std::string& option,
                                    const std::string& message);

// The scan page offering networks (SSID, signal in percent). contract: a page of its own with a
// select and a combobox; combobox: the combobox call with keys in Lua %q form; select: a
// ListValue select with attribute escaping. Each has the encryption field, whose "none" is an
// open network's.
std::string scan_page(const FirmwareTraits& traits, const std::string& token,
                      const std::vector<std::pair<std::string, int>>& networks);

// Lua's %q quoting of a string: raw bytes, with \, " and line ends escaped.
std::string lua_quoted(const std::string& text);

// LuCI's attribute-value escaping: & ' " < > as decimal references.
std::string attribute_escaped(const std::string& text);

// JSON as LuCI writes it: no white space; in strings only ", \ and bytes below 0x20 escaped,
// those as \u00XX.
std::string luci_json(const nlohmann::ordered_json& value);

}  // namespace rkv3ma_sim
