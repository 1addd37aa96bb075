// A stand-in for wlanapi.dll, built as a DLL for Wine: scripts the interfaces that the scan
// trigger sees and records every call in the file named by RKV3MA_WLANAPI_LOG.
//   RKV3MA_WLANAPI_MODE: three (default), none, enum-fails, open-fails
// Built with -DPLANTED it only records "planted": the copy placed beside a program, which must
// never be loaded.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void record(const char* line) {
    const char* path = std::getenv("RKV3MA_WLANAPI_LOG");
    if (path == nullptr) return;
    if (FILE* log = std::fopen(path, "a")) {
        std::fprintf(log, "%s\n", line);
        std::fclose(log);
    }
}

const char* mode() {
    const char* value = std::getenv("RKV3MA_WLANAPI_MODE");
    return value != nullptr ? value : "three";
}

struct InterfaceInfo {
    GUID guid;
    WCHAR description[256];
    DWORD state;
};

struct InterfaceList {
    DWORD count;
    DWORD index;
    InterfaceInfo entries[1];
};

void* handed_out = nullptr;
const HANDLE client = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x5A5A));

}  // namespace

extern "C" {

__declspec(dllexport) DWORD WINAPI WlanOpenHandle(DWORD, void*, DWORD* negotiated, HANDLE* handle) {
#ifdef PLANTED
    record("planted");
    return ERROR_ACCESS_DENIED;
#endif
    record("open");
    if (std::strcmp(mode(), "open-fails") == 0) return ERROR_SERVICE_NOT_ACTIVE;
    *negotiated = 2;
    *handle = client;
    return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI WlanEnumInterfaces(HANDLE handle, void*, InterfaceList** list) {
    record(handle == client ? "enum" : "enum with a wrong handle");
    if (std::strcmp(mode(), "enum-fails") == 0) return ERROR_NOT_ENOUGH_MEMORY;
    const DWORD count = std::strcmp(mode(), "none") == 0 ? 0 : 3;
    const SIZE_T size = sizeof(InterfaceList) + sizeof(InterfaceInfo) * (count > 0 ? count - 1 : 0);
    auto* result = static_cast<InterfaceList*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size));
    result->count = count;
    for (DWORD i = 0; i < count; ++i) result->entries[i].guid.Data1 = 0x100 + i;
    handed_out = result;
    *list = result;
    return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI WlanScan(HANDLE handle, const GUID* guid, const void*, const void*, void*) {
    char line[64];
    std::snprintf(line, sizeof line, "scan %lx%s", static_cast<unsigned long>(guid->Data1),
                  handle == client ? "" : " with a wrong handle");
    record(line);
    return ERROR_SUCCESS;
}

__declspec(dllexport) void WINAPI WlanFreeMemory(void* memory) {
    record(memory == handed_out ? "free" : "free of something else");
    HeapFree(GetProcessHeap(), 0, memory);
}

__declspec(dllexport) DWORD WINAPI WlanCloseHandle(HANDLE handle, void*) {
    record(handle == client ? "close" : "close with a wrong handle");
    return ERROR_SUCCESS;
}

}  // extern "C"
