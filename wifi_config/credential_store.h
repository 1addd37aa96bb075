#pragma once

#include <QString>

#include <optional>

namespace wifi_config {

// Where a credential not given by its environment variable may stand: a generic credential
// of Windows Credential Manager. Nothing on other systems.
struct CredentialLookup {
    std::optional<QString> secret;  // found
    bool unreadable = false;        // there, but not readable as a secret
};

CredentialLookup read_stored_credential(const QString& target);

}  // namespace wifi_config
