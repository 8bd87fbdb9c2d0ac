// What the process holds, for finding leaks.
#pragma once

#include <windows.h>

#include <tlhelp32.h>

#include <array>
#include <set>

// Wine has no count to ask for, so every plausible handle value is tried.
inline int CountHandles() {
    int count = 0;
    for (ULONG value = 4; value < 0x2000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(ULongToHandle(value), &flags)) ++count;
    }
    return count;
}

inline std::set<DWORD> ThreadIds() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    std::set<DWORD> ids;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(entry.th32ThreadID);
    }
    CloseHandle(snapshot);
    return ids;
}

inline int CountFreeTlsSlots() {
    std::array<DWORD, 2048> slots;  // More than a process has.
    int count = 0;
    while ((slots.at(count) = TlsAlloc()) != TLS_OUT_OF_INDEXES) ++count;
    for (int i = 0; i < count; ++i) TlsFree(slots[i]);
    return count;
}

inline int CountHeapBytes() {
    std::array<HANDLE, 64> heaps;
    const DWORD count = GetProcessHeaps(heaps.size(), heaps.data());
    DWORD bytes = 0;
    for (DWORD i = 0; i < count; ++i) {
        HeapLock(heaps.at(i));
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heaps[i], &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return static_cast<int>(bytes);
}
