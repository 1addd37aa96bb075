#include "failures.h"
#include "platform/credentials.h"
#include "settings.h"
#include "settings_install.h"

#include "failure_of.h"
#include "test_main.h"

#include <QTest>

using namespace wifi_config;

// The credentials come from their variable or from Credential Manager; a missing one names both.
class TestCredentials : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        install_settings(Settings{});
        qunsetenv(router_password_variable);
        qunsetenv(network_password_variable);
    }

    void an_unset_credential_names_both_ways() {
        qunsetenv(router_password_variable);
        QCOMPARE(
            testing::failure_of<OperationFailure>([] { router_password(); }),
            std::optional<QString>("The RKV3MA admin password is not set. Set the environment variable RKV3MA_ROUTER_PASSWORD to "
                                   "it, or store it in Windows Credential Manager (cmdkey "
                                   "/generic:RKV3MA-WiFi-Config:router-password /user:admin /pass), and start the program again."));
        qputenv(router_password_variable, "sim-only secret");
        QCOMPARE(router_password(), QStringLiteral("sim-only secret"));
#ifndef _WIN32
        // Set but empty is a value (a device may have an empty password), not a missing one.
        // (Windows' C runtime removes a variable that is set to nothing.)
        qputenv(router_password_variable, "");
        QCOMPARE(router_password(), QString());
#endif
    }

    // An external network's password for the unattended command line: its target ends with the
    // network's name, as the refusal tells the technician.
    void a_networks_password_is_kept_per_network() {
        qunsetenv(network_password_variable);
        QCOMPARE(network_password_target(QStringLiteral("Caf\u00e9 5G")), QStringLiteral("RKV3MA-WiFi-Config:network:Caf\u00e9 5G"));
        const auto message = testing::failure_of<OperationFailure>([] { network_password(QStringLiteral("Caf\u00e9 5G")); });
        QVERIFY(message);
        QVERIFY2(message->contains(QLatin1String("RKV3MA_NETWORK_PASSWORD")), qPrintable(*message));
        // Quoted, so that the cmdkey command can be typed back as it stands.
        QVERIFY2(message->contains(
                     QStringLiteral("cmdkey /generic:\"RKV3MA-WiFi-Config:network:Caf\u00e9 5G\" /user:\"Caf\u00e9 5G\" /pass")),
                 qPrintable(*message));
        qputenv(network_password_variable, "sim-only network secret");
        QCOMPARE(network_password(QStringLiteral("Caf\u00e9 5G")), QStringLiteral("sim-only network secret"));
    }
};

WIFI_CONFIG_TEST_GUILESS_MAIN(TestCredentials)
#include "test_credentials.moc"
