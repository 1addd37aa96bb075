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
           "cbi_combobox_init('" + field + "', {" + keys + "}, '', '-- custom --');\n</script></form></body></html>";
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

std::string refused_submission_page(const FirmwareTraits& traits, const std::string& token, const std::string& option,
                                    const std::string& message) {
    const std::string id = "cbi-wireless-wifi0-" + option;
    const std::string field = "cbid.wireless.wifi0." + option;
    return logged_in_page(
        traits, token,
        "<form method=\"post\" action=\"\"><div class=\"cbi-map\" id=\"cbi-wireless\">"
        "<fieldset class=\"cbi-section\" id=\"cbi-wireless-wifi0\">"
        "<div class=\"cbi-section-error\"><ul><li>One or more fields contain invalid values!</li></ul></div>"
        "<div class=\"cbi-value cbi-value-error\" id=\"" + id + "\"><label class=\"cbi-value-title\" for=\"" + field +
        "\">Key</label><div class=\"cbi-value-field\"><input type=\"password\" name=\"" + field + "\" id=\"" + field +
        "\" value=\"\" /><div class=\"cbi-value-description\">" + attribute_escaped(message) + "</div></div></div>"
        "</fieldset></div></form>");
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
    return logged_in_page(traits, token, page + "</div></div></form>");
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
