// Counts every allocation of a benchmark program, so that the live heap and its peak can be read
// around the work measured. Include it from exactly one source file of a program: it replaces
// the global operator new and delete.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> LiveBytes{0};
inline std::atomic<long long> PeakBytes{0};

inline void CountAllocation(void* p) {
    if (p == nullptr)
        return;
    const long long now = LiveBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = PeakBytes.load();
    while (now > peak && !PeakBytes.compare_exchange_weak(peak, now)) {
    }
}

// The peak of the live heap above its level now, from now on.
inline long long StartPeakCount() {
    const long long now = LiveBytes.load();
    PeakBytes = now;
    return now;
}

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    // A benchmark that runs out of memory has nothing left to measure.
    if (p == nullptr)
        std::abort();
    CountAllocation(p);
    return p;
}

void operator delete(void* p) noexcept {
    if (p != nullptr)
        LiveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
