#pragma once

// Windows only, and free of Qt so that a cross compiler can check it (and Wine run it) here.

#include <string>
#include <string_view>

namespace wifi_config {

// A generic credential of Windows Credential Manager, as `cmdkey /generic:TARGET /user:NAME
// /pass` stores it: the secret as UTF-16LE in the credential's blob.
struct StoredCredential {
    enum class Outcome { found, not_found, unreadable };
    Outcome outcome = Outcome::not_found;
    std::u16string secret;  // found only; never empty then
};

// Reads the credential at the moment of use; nothing is kept. An empty blob counts as not
// found (it holds no secret), a blob of odd length as unreadable (it is no UTF-16 text).
StoredCredential read_generic_credential(std::wstring_view target);

}  // namespace wifi_config
