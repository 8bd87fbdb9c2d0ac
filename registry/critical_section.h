#pragma once

#include <windows.h>

namespace Vorn {

// A mutex that may be taken while the process ends. By then the system has killed every other
// thread, perhaps one that held it: an ordinary mutex would wait for that thread for ever, but the
// system never lets a critical section hold up the end of a process.
class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&section); }
    ~CriticalSection() { DeleteCriticalSection(&section); }

    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void lock() { EnterCriticalSection(&section); }
    void unlock() { LeaveCriticalSection(&section); }

private:
    CRITICAL_SECTION section;
};

}  // namespace Vorn
