#include "platform/credentials.h"

#include "platform/windows_credential_win.h"

namespace wifi_config {

CredentialLookup read_stored_credential(const QString& target) {
    StoredCredential stored = read_generic_credential(target.toStdWString());
    CredentialLookup lookup;
    if (stored.outcome == StoredCredential::Outcome::found) {
        lookup.secret = QString::fromUtf16(stored.secret.data(), static_cast<qsizetype>(stored.secret.size()));
    }
    lookup.unreadable = stored.outcome == StoredCredential::Outcome::unreadable;
    std::fill(stored.secret.begin(), stored.secret.end(), u'\0');
    return lookup;
}

}  // namespace wifi_config
