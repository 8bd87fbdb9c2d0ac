#include "registry/share_memory.h"

namespace Vorn {

HANDLE CreateShareMemory(const char* name, DWORD size) {
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
}

HANDLE OpenShareMemory(const char* name) {
    return OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
}

void* MapShareMemory(HANDLE handle) {
    return MapViewOfFile(handle, FILE_MAP_ALL_ACCESS, 0, 0, 0);
}

bool UnmapShareMemory(void* view) {
    return UnmapViewOfFile(view) != FALSE;
}

bool CloseShareMemory(HANDLE handle) {
    return CloseHandle(handle) != FALSE;
}

DWORD GetCurrentPid() {
    return GetCurrentProcessId();
}

}  // namespace Vorn
