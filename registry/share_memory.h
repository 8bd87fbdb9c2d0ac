// Named memory backed by the paging file: the kernel's calls, and owners for what they return.
#pragma once

#include <windows.h>

#include <memory>

namespace Vorn {

// These three return null on failure.
HANDLE CreateShareMemory(const char* name, DWORD size);
HANDLE OpenShareMemory(const char* name);
void* MapShareMemory(HANDLE handle);

bool UnmapShareMemory(void* view);
bool CloseShareMemory(HANDLE handle);

DWORD GetCurrentPid();

template <bool (*Release)(void*)>
struct ReleaseWith {
    void operator()(void* resource) const { Release(resource); }
};

using ShareHandle = std::unique_ptr<void, ReleaseWith<CloseShareMemory>>;
using ShareView = std::unique_ptr<void, ReleaseWith<UnmapShareMemory>>;

}  // namespace Vorn
