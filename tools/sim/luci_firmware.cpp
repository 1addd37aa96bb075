#include "luci_firmware.h"

#include <cstdio>
#include <iterator>

namespace rkv3ma_sim {

namespace {

const char* parts_login_page =
    "<!DOCTYPE html><html><head><title>RKV3MA - LuCI</title></head><body>"
    "<form method=\"post\" action=\"/cgi-bin/luci/\"><div class=\"cbi-map\"><h2>Authorization Required</h2>"
    "<input class=\"cbi-input-user\" type=\"text\" name=\"luci_username\" value=\"admin\" />"
    "<input class=\"cbi-input-password\" type=\"password\" name=\"luci_password\" />"
    "<input type=\"submit\" value=\"Login\" class=\"cbi-button cbi-button-apply\" /></div></form></body></html>";

const char* ssid_field = "cbid.wireless.wifi0.sta0_ssid";
const char* encryption_field = "cbid.wireless.wifi0.sta0_encryption";

// The encryption choices: the contract device's two, or the list of LuCI's wireless model for a
// station with wpa_supplicant; the first is an open network's.
const std::vector<std::pair<std::string, std::string>>& encryption_choices(const FirmwareTraits& traits) {
    static const std::vector<std::pair<std::string, std::string>> contract = {{"none", "No Encryption"},
                                                                              {"mixed-psk", "WPA/WPA2 PSK"}};
    static const std::vector<std::pair<std::string, std::string>> luci = {{"none", "No Encryption"},
                                                                          {"wep-open", "WEP Open System"},
                                                                          {"wep-shared", "WEP Shared Key"},
                                                                          {"psk", "WPA-PSK"},
                                                                          {"psk2", "WPA2-PSK"},
                                                                          {"psk-mixed", "WPA-PSK/WPA2-PSK Mixed Mode"}};
    return traits.scan_form == ScanForm::contract ? contract : luci;
}

// The canned text of a section's error list for a field that did not validate.
const char* invalid_values = "One or more fields contain invalid values!";

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The builders below write page text as the pages lay it out, which a formatter would scatter.
// clang-format off
// The contract device's encryption field: a select of its two choices, the second selected.
std::string contract_encryption_field() {
    const std::string field = encryption_field;
    std::string options;
    for (const auto& [value, label] : encryption_choices(traits_of(Firmware::parts))) {
        options += "<option value=\"" + value + "\"" + (value == "none" ? "" : " selected=\"selected\"") + ">" + label + "</option>";
    }
    return "<div class=\"cbi-value\"><label class=\"cbi-value-title\">Encryption</label>"
           "<select id=\"" + field + "\" name=\"" + field + "\">" + options + "</select></div>";
}

// A stock ListValue select (LuCI's lvalue template): in its field's div, each option with
// an id of the field's div and its value; the last choice selected.
std::string luci_encryption_field(const FirmwareTraits& traits) {
    const std::string field = encryption_field;
    const std::string id = "cbi-wireless-wifi0-sta0_encryption";
    const auto& choices = encryption_choices(traits);
    std::string options;
    for (const auto& [value, label] : choices) {
        options += "<option id=\"" + id + "-" + value + "\" value=\"" + value + "\"" +
                   (value == choices.back().first ? " selected=\"selected\"" : "") + ">" + label + "</option>";
    }
    return "<div class=\"cbi-value\" id=\"" + id + "\"><label class=\"cbi-value-title\" for=\"" + field + "\">Encryption</label>"
           "<div class=\"cbi-value-field\"><select class=\"cbi-input-select\" onchange=\"cbi_d_update(this.id)\" id=\"" + field +
           "\" name=\"" + field + "\" size=\"1\">" + options + "</select></div></div>";
}

// The contract device's page: entity-encoded names in both a select and a combobox.
std::string contract_scan_page(const std::vector<std::pair<std::string, int>>& networks) {
    const std::string field = ssid_field;
    std::string keys;
    std::string options = "<option value=\"\">-- Please choose --</option>";
    for (const auto& [ssid, signal] : networks) {
        std::string name;
        for (std::size_t i = 0; i < ssid.size(); ++i) {
            const auto c = static_cast<unsigned char>(ssid[i]);
            if (c == '&') name += "&amp;";
            else if (c == '<') name += "&lt;";
            else if (c == '>') name += "&gt;";
            else if (c == 0xC3 && i + 1 < ssid.size() && static_cast<unsigned char>(ssid[i + 1]) == 0xA9) {
                name += "&eacute;";
                ++i;
            } else name += ssid[i];
        }
        if (!keys.empty()) keys += ", ";
        keys += "\"" + name + "\": \"" + name + " (" + std::to_string(signal) + "%)\"";
        options += "<option value=\"" + name + "\">" + name + "</option>";
    }
    return "<!DOCTYPE html><html><body><form method=\"post\">"
           "<div class=\"cbi-value\"><label class=\"cbi-value-title\">SSID</label>"
           "<select id=\"" + field + "\" name=\"" + field + "\">" + options +
           "</select></div><script type=\"text/javascript\">\n"
           "cbi_combobox_init('" + field + "', {" + keys + "}, '', '-- custom --');\n</script>" +
           contract_encryption_field() + "</form></body></html>";
}

// clang-format on

constexpr bool in_firmware_order() {
    for (std::size_t i = 0; i < std::size(firmwares); ++i) {
        if (static_cast<std::size_t>(firmwares[i].firmware) != i) return false;
    }
    return true;
}
static_assert(in_firmware_order(), "traits_of looks a firmware's row up by its number");

}  // namespace

const FirmwareTraits& traits_of(Firmware firmware) {
    return firmwares[static_cast<std::size_t>(firmware)];
}

std::optional<Firmware> firmware_named(const std::string& name) {
    for (const FirmwareTraits& traits : firmwares) {
        if (name == traits.name) return traits.firmware;
    }
    return std::nullopt;
}

const char* firmware_name(Firmware firmware) {
    return traits_of(firmware).name;
}

// clang-format off
std::string login_page(const FirmwareTraits& traits, const std::string& address, bool refused) {
    if (traits.login_form == PageStyle::contract) return parts_login_page;
    return "<!DOCTYPE html><html><head><title>OpenWrt - LuCI</title></head><body>"
           "<form method=\"post\" action=\"" + attribute_escaped(address) + "\"><div class=\"cbi-map\">"
           "<h2><a id=\"content\" name=\"content\">Authorization Required</a></h2>"
           "<div class=\"cbi-map-descr\">Please enter your username and password.</div>" +
           std::string(refused ? "<div class=\"error\">Invalid username and/or password! Please try again.</div>" : "") +
           "<fieldset class=\"cbi-section\"><fieldset class=\"cbi-section-node\">"
           "<div class=\"cbi-value\"><label class=\"cbi-value-title\">Username</label><div class=\"cbi-value-field\">"
           "<input class=\"cbi-input-user\" type=\"text\" name=\"luci_username\" value=\"root\" /></div></div>"
           "<div class=\"cbi-value cbi-value-last\"><label class=\"cbi-value-title\">Password</label>"
           "<div class=\"cbi-value-field\"><input class=\"cbi-input-password\" type=\"password\" name=\"luci_password\" />"
           "</div></div></fieldset></fieldset></div><div class=\"cbi-page-actions\">"
           "<input type=\"submit\" value=\"Login\" class=\"cbi-button cbi-button-apply\" /></div></form>"
           "<script type=\"text/javascript\">//<![CDATA[\n"
           "var input = document.getElementsByName('luci_password')[0]; if (input) input.focus();\n//]]></script>"
           "</body></html>";
}

std::string logged_in_page(const FirmwareTraits& traits, const std::string& token, const std::string& content) {
    if (!traits.pages_in_menu) return "<html>" + content + "</html>";
    const std::string base = "/cgi-bin/luci/;stok=" + token;
    return "<!DOCTYPE html><html><head><title>RKV3MA - LuCI</title></head><body><ul class=\"nav\">"
           "<li><a href=\"" + base + "/admin/status\">Status</a></li>"
           "<li><a href=\"" + base + "/admin/network\">Network</a></li>"
           "<li><a href=\"" + base + "/admin/logout\">Logout</a></li></ul>"
           "<div id=\"maincontent\">" + content + "</div></body></html>";
}

std::string submission_page(const FirmwareTraits& traits, const std::string& token) {
    if (traits.reload_start == ReloadStart::submission) {
        return logged_in_page(traits, token, "<p>Configuration has been applied. Wireless is restarting...</p>");
    }
    const std::string base = "/cgi-bin/luci/;stok=" + token;
    return logged_in_page(
        traits, token,
        "<fieldset class=\"cbi-section\" id=\"cbi-apply-wireless\"><legend>Applying changes</legend>"
        "<img src=\"/luci-static/resources/icons/loading.gif\" alt=\"Loading\" style=\"vertical-align:middle\" />"
        "<span id=\"cbi-apply-wireless-status\">Waiting for changes to be applied...</span></fieldset>"
        "<script type=\"text/javascript\">//<![CDATA[\n"
        "\tvar apply_xhr = new XHR();\n"
        "\tapply_xhr.get('" + base + "/servicectl/restart/wireless,network', null,\n"
        "\t\tfunction() {\n"
        "\t\t\tvar checkfinish = function() {\n"
        "\t\t\t\tapply_xhr.get('" + base + "/servicectl/status', null,\n"
        "\t\t\t\t\tfunction(x) {\n"
        "\t\t\t\t\t\tif( x.responseText == 'finish' ) { /* done */ }\n"
        "\t\t\t\t\t\telse { window.setTimeout(checkfinish, 1000); }\n"
        "\t\t\t\t\t});\n"
        "\t\t\t}\n"
        "\t\t\twindow.setTimeout(checkfinish, 1000);\n"
        "\t\t}\n"
        "\t);\n//]]></script>");
}

namespace {

// One field of the wireless map as LuCI's value templates write it (cbi/valueheader, the
// widget, cbi/valuefooter): marked with cbi-value-error where it did not validate. Values are
// not written back: nothing the person typed is echoed.
std::string luci_field(const FirmwareTraits& traits, const std::string& option, const std::string& title, bool refused) {
    const std::string id = "cbi-wireless-wifi0-" + option;
    const std::string field = "cbid.wireless.wifi0." + option;
    std::string widget;
    if (option == "sta0_encryption") {
        for (const auto& [value, label] : encryption_choices(traits)) {
            widget += "<option id=\"" + id + "-" + value + "\" value=\"" + value + "\">" + label + "</option>";
        }
        widget = "<select class=\"cbi-input-select\" onchange=\"cbi_d_update(this.id)\" id=\"" + field + "\" name=\"" + field +
                 "\" size=\"1\">" + widget + "</select>";
    } else if (option == "sta0_key") {
        widget = "<input type=\"password\" class=\"cbi-input-password\" onchange=\"cbi_d_update(this.id)\" name=\"" + field +
                 "\" id=\"" + field + "\" value=\"\" />"
                 "<img src=\"/luci-static/resources/cbi/reload.gif\" style=\"vertical-align:middle\" title=\"Reveal/hide password\" "
                 "onclick=\"var e = document.getElementById('" + field + "'); e.type = (e.type=='password') ? 'text' : 'password';\" />"
                 "<script type=\"text/javascript\">\n\t\tcbi_validate_field('" + field + "', true, 'wpakey');\n\t</script>";
    } else {
        widget = "<input type=\"text\" class=\"cbi-input-text\" onchange=\"cbi_d_update(this.id)\" name=\"" + field + "\" id=\"" +
                 field + "\" value=\"\" />";
    }
    return "<div class=\"cbi-value" + std::string(refused ? " cbi-value-error" : "") + "\" id=\"" + id + "\">"
           "<label class=\"cbi-value-title\" for=\"" + field + "\">" + title + "</label>"
           "<div class=\"cbi-value-field\">" + widget + "</div></div>";
}

// The contract device's plainer field: the same classes and ids, no widget scripts, and the
// form's message as the field's description.
std::string contract_field(const std::string& option, const std::string& title, bool refused, const std::string& message) {
    const std::string field = "cbid.wireless.wifi0." + option;
    std::string widget;
    if (option == "sta0_encryption") {
        for (const auto& [value, label] : encryption_choices(traits_of(Firmware::parts))) {
            widget += "<option value=\"" + value + "\">" + label + "</option>";
        }
        widget = "<select id=\"" + field + "\" name=\"" + field + "\">" + widget + "</select>";
    } else {
        widget = "<input type=\"" + std::string(option == "sta0_key" ? "password" : "text") + "\" id=\"" + field + "\" name=\"" +
                 field + "\" value=\"\" />";
    }
    const std::string description =
        refused && !message.empty() ? "<div class=\"cbi-value-description\">" + attribute_escaped(message) + "</div>" : "";
    return "<div class=\"cbi-value" + std::string(refused ? " cbi-value-error" : "") + "\" id=\"cbi-wireless-wifi0-" + option + "\">"
           "<label class=\"cbi-value-title\">" + title + "</label>" + widget + description + "</div>";
}

}  // namespace

std::string refused_submission_page(const FirmwareTraits& traits, const std::string& token, const std::string& option,
                                    const std::string& message) {
    const bool contract = traits.scan_form == ScanForm::contract;
    std::vector<std::pair<std::string, std::string>> fields = {
        {"sta0_ssid", contract ? "SSID" : "ESSID"}, {"sta0_encryption", "Encryption"}, {"sta0_key", contract ? "Password" : "Key"}};
    bool known = false;
    for (const auto& [name, title] : fields) known = known || name == option;
    if (!known) fields.emplace_back(option, option);

    if (contract) {
        std::string content;
        for (const auto& [name, title] : fields) content += contract_field(name, title, name == option, message);
        return std::string("<!DOCTYPE html><html><body><form method=\"post\"><div class=\"cbi-map\" id=\"cbi-wireless\">"
                           "<div class=\"cbi-section-error\"><ul><li>") + invalid_values + "</li></ul></div>" + content +
               "</div></form></body></html>";
    }

    // The whole map again (cbi/header, cbi/map, cbi/nsection with cbi/ucisection, cbi/footer):
    // the section lists its errors behind its fields, the validator's own message where it
    // gave one.
    std::string fields_markup;
    for (const auto& [name, title] : fields) fields_markup += luci_field(traits, name, title, name == option);
    const std::string error = message.empty() ? std::string(invalid_values) : attribute_escaped(message);
    return logged_in_page(
        traits, token,
        "<form method=\"post\" name=\"cbi\" action=\"/cgi-bin/luci/;stok=" + token + "/admin/network/wwan\" "
        "enctype=\"multipart/form-data\" onreset=\"return cbi_validate_reset(this)\" "
        "onsubmit=\"return cbi_validate_form(this, 'Some fields are invalid, cannot save values!')\">"
        "<div><script type=\"text/javascript\" src=\"/luci-static/resources/cbi.js\"></script>"
        "<input type=\"hidden\" name=\"cbi.submit\" value=\"1\" /><input type=\"submit\" value=\"Save\" class=\"hidden\" /></div>"
        "<div class=\"cbi-map\" id=\"cbi-wireless\"><h2><a id=\"content\" name=\"content\">Wireless Client</a></h2>"
        "<fieldset class=\"cbi-section\" id=\"cbi-wireless-wifi0\"><legend>Client Settings</legend>"
        "<div class=\"cbi-section-node\" id=\"cbi-wireless-wifi0\">" + fields_markup +
        "<div class=\"cbi-section-error\"><ul><li>" + error + "</li></ul></div>"
        "</div><br /></fieldset><br /></div>"
        "<div class=\"cbi-page-actions\"><input class=\"cbi-button cbi-button-apply\" type=\"submit\" name=\"cbi.apply\" "
        "value=\"Save &#38; Apply\" /> <input class=\"cbi-button cbi-button-save\" type=\"submit\" value=\"Save\" /> "
        "<input class=\"cbi-button cbi-button-reset\" type=\"reset\" value=\"Reset\" /></div></form>"
        "<script type=\"text/javascript\">cbi_d_update();</script>");
}

// clang-format on

std::string lua_quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\0') {
            out += "\\000";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string attribute_escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&#38;"; break;
        case '\'': out += "&#39;"; break;
        case '"': out += "&#34;"; break;
        case '<': out += "&#60;"; break;
        case '>': out += "&#62;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string scan_page(const FirmwareTraits& traits, const std::string& token,
                      const std::vector<std::pair<std::string, int>>& networks) {
    if (traits.scan_form == ScanForm::contract) return contract_scan_page(networks);
    const std::string field = ssid_field;
    std::string select = "<select class=\"cbi-input-select\" id=\"" + field + "\" name=\"" + field + "\" size=\"1\">";
    std::string object;
    for (const auto& [ssid, signal] : networks) {
        const std::string label = ssid + " (" + std::to_string(signal) + "%)";
        if (!object.empty()) object += ",";
        object += lua_quoted(ssid) + ":" + lua_quoted(label);
        select += "<option id=\"" + field + "-" + attribute_escaped(ssid) + "\" value=\"" + attribute_escaped(ssid) + "\">" +
                  attribute_escaped(label) + "</option>";
    }
    select += "</select>";
    const std::string combobox = "<input type=\"text\" class=\"cbi-input-text\" name=\"" + field + "\" id=\"" + field +
                                 "\" value=\"\" /><script type=\"text/javascript\">\ncbi_combobox_init('" + field + "', {" + object +
                                 "}, '', ' -- custom -- ');\n</script>";
    std::string page = "<form method=\"post\" action=\"\"><div class=\"cbi-value\"><label class=\"cbi-value-title\" for=\"" + field +
                       "\">ESSID</label><div class=\"cbi-value-field\">";
    page += traits.scan_form == ScanForm::combobox ? combobox : select;
    return logged_in_page(traits, token, page + "</div></div>" + luci_encryption_field(traits) + "</form>");
}

std::string luci_json(const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::string: return json_string(value.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
        std::string out = "[";
        for (const auto& element : value) {
            if (out.size() > 1) out += ",";
            out += luci_json(element);
        }
        return out + "]";
    }
    case nlohmann::ordered_json::value_t::object: {
        std::string out = "{";
        for (const auto& [key, element] : value.items()) {
            if (out.size() > 1) out += ",";
            out += json_string(key) + ":" + luci_json(element);
        }
        return out + "}";
    }
    default: return value.dump();
    }
}

}  // namespace rkv3ma_sim
