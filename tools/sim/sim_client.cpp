#include "sim_client.h"

#include "fake_check.h"

#include "platform/pc_links.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <string>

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
    if (timeouts > 0) {
        settings.RKV3MA_RECONNECT_TIMEOUT = timeouts;
        settings.SERVICE_FINISH_TIMEOUT = timeouts;
        settings.AP_LINK_TIMEOUT = timeouts;
        settings.WWAN_IP_TIMEOUT = timeouts;
        settings.INTERNET_CHECK_TIMEOUT = timeouts;
        settings.DEVICE_SCAN_TIMEOUT = std::min(timeouts, settings.DEVICE_SCAN_TIMEOUT);
    }
    return settings;
}

namespace {

class SimulatedPcLinks final : public wifi_config::PcLinks {
public:
    explicit SimulatedPcLinks(int port) : port_(port) {}

    QString adapter_address(const QString& name, const QString&) override {
        const auto answer = ask("/sim/adapter?name=" + httplib::detail::encode_query_param(name.toStdString()));
        return answer ? QString::fromStdString(*answer) : QString();
    }

    std::optional<wifi_config::RouteChoice> route_toward(const QString& address) override {
        const auto answer = ask("/sim/route?to=" + httplib::detail::encode_query_param(address.toStdString()));
        if (!answer) return std::nullopt;
        const auto route = nlohmann::json::parse(*answer, nullptr, false);
        if (!route.is_object() || !route.contains("source")) return std::nullopt;
        return wifi_config::RouteChoice{QString::fromStdString(route.value("adapter", "")),
                                        QString::fromStdString(route.value("source", ""))};
    }

private:
    std::optional<std::string> ask(const std::string& path) const {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        const auto result = client.Get(path);
        if (!result || result->status != 200) return std::nullopt;
        return result->body;
    }

    int port_;
};

}  // namespace

void install_simulated_pc_links(const QString& simulator) {
    const int port = simulator.mid(simulator.lastIndexOf(u':') + 1).toInt();
    wifi_config::install_pc_links(std::make_shared<SimulatedPcLinks>(port));
}
