// Makes one allocation fail on purpose, to check what the program does when memory runs out.
// This header replaces the global operator new: include it in exactly one source file of a test
// program. Only allocations of the thread that armed it count.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace FailingAllocation {

struct CState {
    // Allocations still to succeed before one fails; below 0 nothing fails.
    long Countdown = -1;
    // Only allocations of at least this many bytes count.
    std::size_t MinimumSize = 0;
    bool Failed = false;
};

inline thread_local CState State;

// The allocation (of at least minimumSize bytes) after the next `allocations` ones fails, once.
inline void FailAfter(long allocations, std::size_t minimumSize = 0) {
    State.Failed = false;
    State.MinimumSize = minimumSize;
    State.Countdown = allocations;
}
inline void Stop() {
    State.Countdown = -1;
}
inline bool HasFailed() {
    return State.Failed;
}

} // namespace FailingAllocation

void* operator new(std::size_t size) {
    FailingAllocation::CState& state = FailingAllocation::State;
    if (state.Countdown >= 0 && size >= state.MinimumSize && state.Countdown-- == 0) {
        state.Failed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size > 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

// The forms that return null instead of throwing are replaced too (not counted), so that every
// plain allocation comes from malloc and goes back to free, as a sanitizer checks.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size > 0 ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size > 0 ? size : 1);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete[](void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
