// The portable counterpart of credential_store_win.cpp: no credential store.
#include "credential_store.h"

namespace wifi_config {

CredentialLookup read_stored_credential(const QString&) {
    return {};
}

}  // namespace wifi_config
