// Run under Wine, linked with the program's own resources: reads its version information back
// as Windows' Explorer would, and the manifest that the loader sees.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The path names one string table, language 0409 with code page 04B0, so a string that is missing
// or stored under another pair comes back empty.
std::wstring value_of(const std::vector<char>& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return {};
    // The found value lies inside block; copying it up to its terminating null lets the result
    // outlive the block.
    return std::wstring(static_cast<const wchar_t*>(value));
}

}  // namespace

int main() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    DWORD ignored = 0;
    // A size of 0 means there is no version resource, and it is tested first, before the empty
    // block's pointer is passed on.
    const DWORD size = GetFileVersionInfoSizeW(self, &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoW(self, 0, size, block.data())) {
        std::printf("no version information\n");
        return 1;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
    // Each DWORD packs two 16-bit numbers, high word first: 0x00010002 prints as 1.2.
    std::printf("fixed: %u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)}, unsigned{LOWORD(fixed->dwFileVersionMS)},
                unsigned{HIWORD(fixed->dwFileVersionLS)}, unsigned{LOWORD(fixed->dwFileVersionLS)});
    std::printf("FileVersion: %ls\n", value_of(block, L"FileVersion").c_str());
    std::printf("ProductVersion: %ls\n", value_of(block, L"ProductVersion").c_str());
    std::printf("ProductName: %ls\n", value_of(block, L"ProductName").c_str());
    // Type 24 is a manifest and 14 an icon group; both are looked up under ID 1.
    const bool manifest = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) != nullptr;
    const bool icon = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)) != nullptr;
    std::printf("manifest: %s\nicon: %s\n", manifest ? "yes" : "no", icon ? "yes" : "no");
    return 0;
}
