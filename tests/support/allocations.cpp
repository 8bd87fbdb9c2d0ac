#include "tests/support/allocations.h"

#include <windows.h>

#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
    static const DWORD main_thread = GetCurrentThreadId();
    if (GetCurrentThreadId() != main_thread) ++allocations::off_main_thread;
    if (allocations::until_failure > 0 && --allocations::until_failure == 0) throw std::bad_alloc();

    void* memory = std::malloc(size);
    if (!memory) throw std::bad_alloc();
    ++allocations::live;
    return memory;
}

void operator delete(void* memory) noexcept {
    if (memory) --allocations::live;
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    operator delete(memory);
}
