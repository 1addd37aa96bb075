/*
 * Reads one generic credential from Windows Credential Manager and hands its secret back as UTF-16
 * text, then wipes and frees the buffer Windows allocated.
 */
#include "platform/windows_credential_win.h"

#include <windows.h>

#include <wincred.h>

namespace wifi_config {

StoredCredential read_generic_credential(std::wstring_view target) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    StoredCredential result;
    // CredReadW needs a terminating null, which a string_view does not promise.
    const std::wstring name(target);
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(name.c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
        result.outcome = GetLastError() == ERROR_NOT_FOUND ? StoredCredential::Outcome::not_found
                                                           : StoredCredential::Outcome::unreadable;
        return result;
    }
    const DWORD size = credential->CredentialBlobSize;
    // The size counts bytes, two per UTF-16 unit: 16 bytes give 8 units, 15 are refused. Size 0
    // takes neither branch and keeps the default not_found.
    if (size % 2 != 0) {
        result.outcome = StoredCredential::Outcome::unreadable;
    } else if (size > 0 && credential->CredentialBlob != nullptr) {
        result.secret.assign(reinterpret_cast<const char16_t*>(credential->CredentialBlob), size / 2);
        result.outcome = StoredCredential::Outcome::found;
    }
    // The copy Windows handed out is wiped before it goes back.
    if (credential->CredentialBlob != nullptr) SecureZeroMemory(credential->CredentialBlob, size);
    CredFree(credential);
    return result;
}

}  // namespace wifi_config
