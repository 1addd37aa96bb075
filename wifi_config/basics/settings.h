#pragma once

#include "version.h"

#include <QString>

namespace wifi_config {

inline constexpr auto program_version = WIFI_CONFIG_VERSION;
// The device's reachability probe has always announced this older version.
inline constexpr auto probe_user_agent = "RKV3MA-WiFi-Config/2.5.0";
inline constexpr auto website_test_user_agent = "RKV3MA-WiFi-Config/" WIFI_CONFIG_VERSION;

// Names of the environment variables that carry the two credentials.
inline constexpr auto device_wifi_password_variable = "RKV3MA_DEVICE_WIFI_PASSWORD";
inline constexpr auto router_password_variable = "RKV3MA_ROUTER_PASSWORD";
// Where they may stand instead, on Windows: generic credentials of Windows Credential Manager.
inline constexpr auto device_wifi_password_target = "RKV3MA-WiFi-Config:device-wifi-password";
inline constexpr auto router_password_target = "RKV3MA-WiFi-Config:router-password";
// The unattended command line's external network password: never typed, never an argument.
// The Credential Manager target ends with the network's name.
inline constexpr auto network_password_variable = "RKV3MA_NETWORK_PASSWORD";
inline constexpr auto network_password_target_prefix = "RKV3MA-WiFi-Config:network:";

// The fixed values of one build. Durations are whole seconds.
struct Settings {
    QString DEVICE_SSID_FILTER = QStringLiteral("RKV3MA");
    QString BASE_URL = QStringLiteral("http://192.168.1.1");
    QString ROUTER_USERNAME = QStringLiteral("admin");
    int HTTP_TIMEOUT = 10;
    int ROUTER_SCAN_TIMEOUT = 35;
    int WIFI_CONNECT_TIMEOUT = 25;
    int INTERNET_CHECK_TIMEOUT = 90;
    int RKV3MA_RECONNECT_TIMEOUT = 180;
    int SERVICE_FINISH_TIMEOUT = 120;
    int AP_LINK_TIMEOUT = 120;
    int WWAN_IP_TIMEOUT = 120;
    int APPLY_MAX_ATTEMPTS = 3;
    int POLL_INTERVAL = 2;
    int DEVICE_SCAN_TIMEOUT = 30;
    // Each wait of a check that submits nothing (the command line's --verify): a device already
    // on the network answers at once, and one that is not will not join while nothing changes.
    int CHECK_ONLY_TIMEOUT = 20;
    // A site that answers in the regions where the ping target is often blocked.
    QString INTERNET_TEST_URL = QStringLiteral("https://www.microsoft.com/");
    QString PING_TEST_IP = QStringLiteral("8.8.8.8");
    // A plain-HTTP address whose answer is known in advance (Windows' own connectivity probe):
    // a sign-in page in front of the Internet answers it with something else.
    QString PORTAL_PROBE_URL = QStringLiteral("http://www.msftconnecttest.com/connecttest.txt");
    QString PORTAL_PROBE_BODY = QStringLiteral("Microsoft Connect Test");
};

// The settings in force. The product never changes them.
// The command line's --wait: every wait of the setup (the device scan, the recovery after a
// submission, the three checks, the Internet test) lasts at most seconds, never longer than it
// does by default. Before any worker runs.
void limit_waits(int seconds);

const Settings& settings();

// BASE_URL followed by path (which begins with "/"), with exactly one "/" between them.
QString device_url(const QString& path);

}  // namespace wifi_config
