#pragma once

#include <QString>

#include <optional>

namespace wifi_config {

// The credentials, read at the moment of use: the environment variable, else (on Windows) the
// generic credential of Windows Credential Manager. Where neither holds one, an operation
// failure names both ways. The values are never shown.
QString device_wifi_password();
QString router_password();
// The password of the external network NAME for a run without a person.
QString network_password(const QString& network);
// Where network_password looks, as its failure names them.
QString network_password_target(const QString& network);

// Where a credential not given by its environment variable may stand: a generic credential
// of Windows Credential Manager. Nothing on other systems.
struct CredentialLookup {
    std::optional<QString> secret;  // found
    bool unreadable = false;        // there, but not readable as a secret
};

CredentialLookup read_stored_credential(const QString& target);

}  // namespace wifi_config
