#pragma once
// Free lists of small blocks, one per size in 16-byte steps, for what a level builds and drops
// by the thousand: scene objects, components and their short lists. The system heap splits and
// merges such blocks again on every load; here a freed block waits on its size's list for the
// next one. Blocks are never handed back to the system, so memory
// stays at the largest level loaded so far. Lists are per thread; a block may be freed on
// another thread than the one that took it. Under AddressSanitizer every block comes from the
// ordinary heap, so that a use after free is still caught.
#include <cstddef>
#include <cstdint>

namespace rf::pool {

// Larger requests go to the ordinary heap.
inline constexpr std::size_t kLargestBlock = 1024;

void* Allocate(std::size_t bytes);
// `bytes` is the size that was asked for.
void Free(void* block, std::size_t bytes) noexcept;
// Blocks handed out on this thread so far, the ordinary heap's share included: a test that
// counts allocations reads this beside the heap's.
uint64_t Allocations();

}  // namespace rf::pool

namespace rf {

// A standard allocator over the pool, for containers and shared blocks.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace rf
