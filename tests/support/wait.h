#pragma once

#include <windows.h>

// Pumps this thread's messages until `condition` holds. False if it does not within the deadline,
// which is long because only a failing test ever reaches it.
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition condition) {
    const ULONGLONG deadline = GetTickCount64() + 30'000;
    while (!condition()) {
        if (GetTickCount64() > deadline) return false;
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            DispatchMessageW(&message);
        }
        SleepEx(2, FALSE);  // Some tests put a fake in the place of Sleep.
    }
    return true;
}
