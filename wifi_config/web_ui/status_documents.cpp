#include "web_ui/status_documents.h"

#include "failures.h"
#include "http/device_json.h"
#include "platform/pc_links.h"
#include "text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::web_ui)
};

using json = nlohmann::ordered_json;

const json* member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool is_text(const json* value, const char* expected) {
    return value != nullptr && value->is_string() && value->get_ref<const std::string&>() == expected;
}

bool is_true(const json* value) {
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

QString member_text(const json& object, const char* key) {
    const json* value = member(object, key);
    return value == nullptr ? QString() : json_value_text(*value);
}

json member_or(const json& object, const char* key, json fallback) {
    const json* value = member(object, key);
    return value == nullptr ? std::move(fallback) : *value;
}

qint64 saturate(double value) {
    constexpr double limit = 9223372036854775807.0;  // 2^63, the first double beyond qint64
    if (value >= limit) return std::numeric_limits<qint64>::max();
    if (value <= -limit) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);  // cuts toward zero
}

// A whole decimal number with an optional sign and white space around it; nothing otherwise.
// Beyond the range of qint64 it saturates at the nearer end.
std::optional<qint64> whole_number(const QString& text) {
    const QString trimmed = trim_whitespace(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) negative = trimmed[i++] == u'-';
    if (i == trimmed.size()) return std::nullopt;
    // The magnitude is built unsigned: the most negative qint64 has no positive counterpart.
    const std::uint64_t most = negative ? std::uint64_t(std::numeric_limits<qint64>::max()) + 1
                                        : std::uint64_t(std::numeric_limits<qint64>::max());
    std::uint64_t magnitude = 0;
    for (; i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        if (c < '0' || c > '9') return std::nullopt;
        const unsigned digit = c - '0';
        magnitude = magnitude > (most - digit) / 10 ? most : magnitude * 10 + digit;  // saturates
    }
    if (!negative) return static_cast<qint64>(magnitude);
    return magnitude == most ? std::numeric_limits<qint64>::min() : -static_cast<qint64>(magnitude);
}

// At most length characters of a value shown in a message, never cutting a surrogate pair.
constexpr qsizetype shown_value_length = 200;
QString shortened(const QString& text, qsizetype length) {
    if (text.size() <= length) return text;
    if (text[length - 1].isHighSurrogate()) --length;
    return text.left(length) + QChar(0x2026);
}

}  // namespace

QString json_value_text(const json& value) {
    if (value.is_string()) return json_string_text(value.get_ref<const std::string&>());
    if (value.is_null()) return {};
    return json_string_text(value.dump());
}

qint64 convert_rate(const json* value) {
    if (value == nullptr) return 0;
    switch (value->type()) {
    case json::value_t::null: return 0;
    case json::value_t::boolean: return value->get<bool>() ? 1 : 0;
    case json::value_t::number_integer: return value->get<std::int64_t>();
    case json::value_t::number_unsigned:
        return static_cast<qint64>(std::min<std::uint64_t>(value->get<std::uint64_t>(), std::numeric_limits<qint64>::max()));
    case json::value_t::number_float: return saturate(value->get<double>());
    case json::value_t::string: {
        const QString text = json_string_text(value->get_ref<const std::string&>());
        if (text.isEmpty()) return 0;
        if (const auto number = whole_number(text)) return *number;
        throw DecodeFailure(Texts::tr("The RKV3MA reported the link rate \"%1\", which is not a whole number.").arg(text));
    }
    case json::value_t::array:
    case json::value_t::object:
        if (value->empty()) return 0;
        [[fallthrough]];
    default:
        throw OperationFailure(Texts::tr("The RKV3MA reported a link rate in a form that cannot be read: %1")
                                   .arg(shortened(json_string_text(value->dump()), shown_value_length)));
    }
}

std::optional<ApLinkRecord> parse_ap_client_status(const json& status_list) {
    if (!status_list.is_array()) return std::nullopt;
    for (const json& element : status_list) {
        if (!element.is_object()) continue;
        if (!is_text(member(element, "id"), "wifi0.network2")) continue;
        if (!is_text(member(element, "mode"), "Client")) continue;
        if (!is_true(member(element, "up"))) continue;
        const QString bssid = trim_whitespace(member_text(element, "bssid"));
        if (bssid.isEmpty() || bssid == QLatin1String("00:00:00:00:00:00")) continue;
        // A missing association list counts as an empty one: no peer can qualify.
        const json* assoclist = member(element, "assoclist");
        if (assoclist == nullptr || !assoclist->is_object()) continue;
        for (const auto& [peer, entry] : assoclist->items()) {
            if (!entry.is_object()) continue;
            const qint64 rx = convert_rate(member(entry, "rx_rate"));
            const qint64 tx = convert_rate(member(entry, "tx_rate"));
            if (rx > 0 && tx > 0) {
                return ApLinkRecord{member_text(element, "ssid"), bssid, member_or(element, "signal", nullptr), rx, tx,
                                    json_string_text(peer)};
            }
        }
    }
    return std::nullopt;
}

std::optional<WwanRecord> parse_wwan0_status(const json& status_list) {
    if (!status_list.is_array()) return std::nullopt;
    for (const json& element : status_list) {
        if (!element.is_object() || !is_text(member(element, "id"), "wwan0")) continue;
        const json* addresses = member(element, "ipaddrs");
        if (!is_true(member(element, "is_up")) || !is_text(member(element, "proto"), "dhcp") || addresses == nullptr ||
            !addresses->is_array()) {
            return std::nullopt;
        }
        for (const json& entry : *addresses) {
            if (!entry.is_object()) continue;
            const QString ip = trim_whitespace(member_text(entry, "addr"));
            if (ip.isEmpty()) continue;
            return WwanRecord{ip,
                              member_or(entry, "prefix", nullptr),
                              member_or(entry, "netmask", ""),
                              member_or(element, "gwaddr", ""),
                              member_or(element, "dnsaddrs", json::array()),
                              member_or(element, "ifname", ""),
                              member_or(element, "name", "")};
        }
    }
    return std::nullopt;
}

bool wwan_overlaps_device(const WwanRecord& wwan, const QString& device_address) {
    const std::optional<quint32> device = parse_ipv4(device_address);
    if (!device) return false;
    if (parse_ipv4(trim_whitespace(json_value_text(wwan.gateway))) == device) return true;
    const std::optional<quint32> address = parse_ipv4(wwan.ip);
    if (!address) return false;
    // The prefix as a number or as text of digits; the netmask as a dotted address. A prefix of
    // 0 (a netmask of 0.0.0.0) is a range that holds every address, the device's among them.
    int prefix = -1;
    if (wwan.prefix.is_number_integer()) {
        prefix = static_cast<int>(std::clamp<qint64>(wwan.prefix.get<qint64>(), -1, 33));
    } else if (wwan.prefix.is_string()) {
        bool number = false;
        const int value = trim_whitespace(json_value_text(wwan.prefix)).toInt(&number);
        if (number) prefix = value;
    }
    if (prefix >= 0 && prefix <= 32) return network_holds(*address, prefix, *device);
    if (const auto netmask = parse_ipv4(trim_whitespace(json_value_text(wwan.netmask)))) {
        return (*address & *netmask) == (*device & *netmask);
    }
    return false;  // no range: the gateway alone said no
}

}  // namespace wifi_config
