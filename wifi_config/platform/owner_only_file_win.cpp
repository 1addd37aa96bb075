#include "platform/owner_only_file_win.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <climits>
#include <memory>
#include <vector>

namespace wifi_config {

namespace {

// The current user's SID, in a buffer that outlives the token.
std::vector<unsigned char> current_user_sid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    std::vector<unsigned char> sid;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        const PSID user = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
        const DWORD length = GetLengthSid(user);
        sid.resize(length);
        CopySid(length, sid.data(), user);
    }
    CloseHandle(token);
    return sid;
}

}  // namespace

bool write_owner_only_file(const std::wstring& path, std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(UINT_MAX)) return false;
    std::vector<unsigned char> sid = current_user_sid();
    if (sid.empty()) return false;
    wchar_t* sid_text = nullptr;
    if (!ConvertSidToStringSidW(sid.data(), &sid_text)) return false;
    // Owner: the user; protected DACL (nothing inherited) with one entry: full access for the user.
    const std::wstring sddl = std::wstring(L"O:") + sid_text + L"D:P(A;;FA;;;" + sid_text + L")";
    LocalFree(sid_text);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) return false;
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    LocalFree(descriptor);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool complete = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                          written == bytes.size() && FlushFileBuffers(file);
    CloseHandle(file);
    if (!complete) DeleteFileW(path.c_str());
    return complete;
}

bool owned_by_current_user(const std::wstring& path) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                              &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    std::vector<unsigned char> user = current_user_sid();
    const bool same = owner != nullptr && !user.empty() && EqualSid(owner, user.data());
    LocalFree(descriptor);
    return same;
}

}  // namespace wifi_config
