#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>

// While it lives, a system function jumps to a replacement, for every library of the process and
// also for one that is still loading. The replacement cannot call the function it replaces.
class Detour {
public:
    template <typename Function>
    Detour(Function* function, Function* replacement) : code(reinterpret_cast<BYTE*>(function)) {
        std::memcpy(saved.data(), code, saved.size());
        Bytes jump = {0xE9};  // jmp rel32
        const auto distance = reinterpret_cast<std::uintptr_t>(replacement) -
                              reinterpret_cast<std::uintptr_t>(code + jump.size());
        std::memcpy(&jump[1], &distance, sizeof distance);
        Write(jump);
    }
    ~Detour() { Write(saved); }

    Detour(const Detour&) = delete;
    Detour& operator=(const Detour&) = delete;

private:
    using Bytes = std::array<BYTE, 5>;

    void Write(const Bytes& bytes) {
        DWORD protection = 0;
        VirtualProtect(code, bytes.size(), PAGE_EXECUTE_READWRITE, &protection);
        std::memcpy(code, bytes.data(), bytes.size());
        VirtualProtect(code, bytes.size(), protection, &protection);
        FlushInstructionCache(GetCurrentProcess(), code, bytes.size());
    }

    BYTE* code;
    Bytes saved;
};
