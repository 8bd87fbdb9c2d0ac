// The test programs that link allocations.cpp have an operator new that can be watched and failed.
#pragma once

#include <atomic>

namespace allocations {

inline std::atomic<int> live{0};
inline std::atomic<int> off_main_thread{0};
// If positive, counts allocations down; the one that reaches zero throws std::bad_alloc.
inline std::atomic<int> until_failure{0};

}  // namespace allocations
