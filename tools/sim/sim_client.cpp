#include "sim_client.h"

#include "fake_check.h"

#include "failures.h"
#include "http/http_session.h"
#include "platform/pc_links.h"
#include "windows_net/visible_networks.h"

#include <nlohmann/json.hpp>

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

QString simulator_url(QString* problem) {
    const QString simulator = qEnvironmentVariable("RKV3MA_SIM_URL");
    if (!simulator.startsWith(QLatin1String("http://127.0.0.1:"))) {
        *problem = QStringLiteral("RKV3MA_SIM_URL must name the simulator on 127.0.0.1");
        return {};
    }
    // Where scripts/with-sim put the fakes: the folder of the first netsh on PATH.
    const QString fakes = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("netsh"))).absolutePath();
    if (!fake_commands_in_place(fakes, problem)) return {};
    return simulator;
}

wifi_config::Settings simulator_settings(const QString& simulator, int timeouts) {
    wifi_config::Settings settings;
    settings.BASE_URL = simulator;
    settings.INTERNET_TEST_URL = simulator + QStringLiteral("/internet");
    settings.PING_TEST_IP = QStringLiteral("127.0.0.1");
    settings.PORTAL_PROBE_URL = simulator + QStringLiteral("/connecttest.txt");
    if (timeouts > 0) {
        settings.RKV3MA_RECONNECT_TIMEOUT = timeouts;
        settings.SERVICE_FINISH_TIMEOUT = timeouts;
        settings.AP_LINK_TIMEOUT = timeouts;
        settings.WWAN_IP_TIMEOUT = timeouts;
        settings.INTERNET_CHECK_TIMEOUT = timeouts;
        settings.DEVICE_SCAN_TIMEOUT = std::min(timeouts, settings.DEVICE_SCAN_TIMEOUT);
        settings.CHECK_ONLY_TIMEOUT = std::min(timeouts, settings.CHECK_ONLY_TIMEOUT);
    }
    return settings;
}

namespace {

// Through the tool's own HTTP client (no second socket library in the program, whose clean-up at
// exit would meet the client's), sent from 127.0.0.1, the address of no simulated adapter.
std::optional<QString> ask_simulator(const QString& simulator, const QString& path) {
    try {
        const wifi_config::Answer answer = wifi_config::sessionless_get(simulator + path, 2, wifi_config::Peer::device, {},
                                                                        wifi_config::fixed_source(QStringLiteral("127.0.0.1")));
        if (answer.status != 200) return std::nullopt;
        return answer.text;
    } catch (const wifi_config::Failure&) {
        return std::nullopt;
    }
}

class SimulatedPcLinks final : public wifi_config::PcLinks {
public:
    explicit SimulatedPcLinks(QString simulator) : simulator_(std::move(simulator)) {}

    QList<wifi_config::PcAdapter> adapters() override {
        QList<wifi_config::PcAdapter> list;
        const auto answer = ask(QStringLiteral("/sim/adapters"));
        if (!answer) return list;
        const auto document = nlohmann::json::parse(answer->toStdString(), nullptr, false);
        if (!document.is_array()) return list;
        for (const auto& entry : document) {
            if (!entry.is_object()) continue;
            wifi_config::PcAdapter adapter{QString::fromStdString(entry.value("name", "")),
                                           QString::fromStdString(entry.value("guid", "")),
                                           {},
                                           entry.value("default_route", false)};
            for (const auto& address : entry.value("addresses", nlohmann::json::array())) {
                if (!address.is_object()) continue;
                adapter.addresses.append({QString::fromStdString(address.value("address", "")), address.value("prefix", 32)});
            }
            list.append(adapter);
        }
        return list;
    }

    std::optional<QString> adapter_toward(const QString& address) override {
        const auto answer = ask(QStringLiteral("/sim/route?to=") + QString::fromLatin1(QUrl::toPercentEncoding(address)));
        if (!answer) return std::nullopt;
        const auto route = nlohmann::json::parse(answer->toStdString(), nullptr, false);
        if (!route.is_object() || !route.contains("adapter")) return std::nullopt;
        return QString::fromStdString(route.value("adapter", ""));
    }

private:
    std::optional<QString> ask(const QString& path) const { return ask_simulator(simulator_, path); }

    QString simulator_;
};

// The simulator's names for how a network on the air is secured.
wifi_config::WifiSecurity security_named(const std::string& name) {
    using wifi_config::WifiSecurity;
    if (name == "wpa2-personal" || name == "wpa2-wpa3") return WifiSecurity::personal;
    if (name == "wpa3-sae") return WifiSecurity::wpa3_only;
    if (name == "wpa2-enterprise") return WifiSecurity::enterprise;
    if (name == "open") return WifiSecurity::open;
    if (name == "wep") return WifiSecurity::wep;
    return WifiSecurity::unknown;
}

class SimulatedPcWifi final : public wifi_config::PcWifi {
public:
    explicit SimulatedPcWifi(QString simulator) : simulator_(std::move(simulator)) {}

    // Nothing when the simulator does not answer with a list, as Windows when it cannot tell.
    std::optional<QList<wifi_config::SeenNetwork>> visible_networks() override {
        const auto answer = ask_simulator(simulator_, QStringLiteral("/sim/air"));
        if (!answer) return std::nullopt;
        const auto document = nlohmann::json::parse(answer->toStdString(), nullptr, false);
        if (!document.is_array()) return std::nullopt;
        QList<wifi_config::SeenNetwork> seen;
        for (const auto& entry : document) {
            if (!entry.is_object()) continue;
            const auto ssid = entry.find("ssid");
            const auto security = entry.find("security");
            const auto signal = entry.find("signal");
            seen.append({ssid != entry.end() && ssid->is_string() ? QString::fromStdString(ssid->get<std::string>()) : QString(),
                         security_named(security != entry.end() && security->is_string() ? security->get<std::string>() : ""),
                         signal != entry.end() && signal->is_number() ? int(std::clamp(signal->get<double>(), 0.0, 100.0)) : 0});
        }
        // One entry per name, as the Native Wifi reading gives it.
        return wifi_config::merge_seen_networks(seen);
    }

private:
    QString simulator_;
};

}  // namespace

void install_simulated_pc_links(const QString& simulator) {
    wifi_config::install_pc_links(std::make_shared<SimulatedPcLinks>(simulator));
}

void install_simulated_pc_wifi(const QString& simulator) {
    wifi_config::install_pc_wifi(std::make_shared<SimulatedPcWifi>(simulator));
}
