// The portable counterpart of stored_credential_win.cpp: no credential store.
#include "platform/credentials.h"

namespace wifi_config {

CredentialLookup read_stored_credential(const QString&) {
    return {};
}

}  // namespace wifi_config
