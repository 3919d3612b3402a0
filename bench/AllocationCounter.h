#pragma once
// Counts every allocation made through operator new in a benchmark program, to show that hot
// paths allocate nothing once settled. Include it in the program's one source file: it
// replaces the global allocation functions. SDL's and Box2D's own allocations go to malloc and
// are not counted.
#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchAllocations {
// Cleared to leave set-up out of a count.
inline std::atomic<bool> counting{true};
inline std::atomic<long long> count{0};

inline void Note() {
    if (counting.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace BenchAllocations

// The replacements pair malloc with free throughout; GCC cannot see that across inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    BenchAllocations::Note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    BenchAllocations::Note();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
