#include "platform/credentials.h"

#include "failures.h"
#include "settings.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace wifi_config {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(wifi_config::platform)
};

// A cmdkey argument as the user can type it back: quoted where it holds a space.
QString cmdkey_argument(const QString& text) {
    return text.contains(u' ') ? u'"' + text + u'"' : text;
}

// The environment variable first (tests and the simulator use it), then, on Windows, the
// generic credential that cmdkey stores. Read at the moment of use and kept no longer.
QString credential(const char* variable, const QString& target, const QString& user, const QString& what) {
    if (qEnvironmentVariableIsSet(variable)) return qEnvironmentVariable(variable);
    const CredentialLookup stored = read_stored_credential(target);
    if (stored.secret) return *stored.secret;
    if (stored.unreadable) {
        throw OperationFailure(Texts::tr("The %1 stored in Windows Credential Manager (%2) cannot be read. Store it "
                                         "again: cmdkey /generic:%3 /user:%4 /pass")
                                   .arg(what, target, cmdkey_argument(target), cmdkey_argument(user)));
    }
    throw OperationFailure(Texts::tr("The %1 is not set. Set the environment variable %2 to it, or store it in "
                                     "Windows Credential Manager (cmdkey /generic:%3 /user:%4 /pass), and start "
                                     "the program again.")
                               .arg(what, QString::fromLatin1(variable), cmdkey_argument(target), cmdkey_argument(user)));
}

}  // namespace

QString device_wifi_password() {
    return credential(device_wifi_password_variable, QString::fromLatin1(device_wifi_password_target), QStringLiteral("rkv3ma"),
                      Texts::tr("RKV3MA Wi-Fi password"));
}

QString router_password() {
    return credential(router_password_variable, QString::fromLatin1(router_password_target), settings().ROUTER_USERNAME,
                      Texts::tr("RKV3MA admin password"));
}

QString network_password_target(const QString& network) {
    return QString::fromLatin1(network_password_target_prefix) + network;
}

QString network_password(const QString& network) {
    return credential(network_password_variable, network_password_target(network), network,
                      Texts::tr("password of the Wi-Fi network \"%1\"").arg(network));
}

}  // namespace wifi_config
