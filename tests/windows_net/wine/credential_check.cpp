// Run under Wine: the reading of generic credentials as cmdkey stores them (the contract only;
// Wine's storage is not Windows' protection). Prints one line a case; exit code 1 if any fails.
#include "platform/windows_credential_win.h"

#include <windows.h>

#include <wincred.h>

#include <cstdio>
#include <string>

using wifi_config::StoredCredential;

namespace {

const wchar_t* target = L"RKV3MA-WiFi-Config:wine-check";

// Writes the entry under the fixed target name, replacing an earlier one. The size is in bytes,
// not characters.
bool store(const void* blob, DWORD size) {
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = const_cast<wchar_t*>(target);
    credential.UserName = const_cast<wchar_t*>(L"admin");
    credential.CredentialBlob = static_cast<LPBYTE>(const_cast<void*>(blob));
    credential.CredentialBlobSize = size;
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    return CredWriteW(&credential, 0);
}

int failures = 0;

// The default secret is empty, so the cases without a secret also check that no text comes back.
void expect(const char* name, StoredCredential::Outcome outcome, const std::u16string& secret = {}) {
    const StoredCredential got = wifi_config::read_generic_credential(target);
    const bool ok = got.outcome == outcome && got.secret == secret;
    std::printf("%s  credential %s\n", ok ? "ok  " : "FAIL", name);
    if (!ok) ++failures;
}

}  // namespace

int main() {
    // The result is ignored: an entry left by an earlier run is removed, and a missing one is
    // fine.
    CredDeleteW(target, CRED_TYPE_GENERIC, 0);
    expect("not found", StoredCredential::Outcome::not_found);

    const std::u16string ascii = u"sim-admin";
    // Two bytes for each UTF-16 unit and no terminator: nine characters give 18 bytes.
    store(ascii.data(), static_cast<DWORD>(ascii.size() * 2));
    expect("found", StoredCredential::Outcome::found, ascii);

    // The last character needs a surrogate pair, so both halves must survive the reading.
    const std::u16string wide = u"p\u00e4ss w\u00f6rd \u20ac \U0001D11E";
    store(wide.data(), static_cast<DWORD>(wide.size() * 2));
    expect("non-ASCII secret", StoredCredential::Outcome::found, wide);

    store(nullptr, 0);
    expect("empty blob holds no secret", StoredCredential::Outcome::not_found);

    // Three bytes cannot be divided into two-byte units.
    const char odd[] = {'a', 0, 'b'};
    store(odd, 3);
    expect("odd-length blob is unreadable", StoredCredential::Outcome::unreadable);

    // Leaves no test entry in the store.
    CredDeleteW(target, CRED_TYPE_GENERIC, 0);
    return failures == 0 ? 0 : 1;
}
