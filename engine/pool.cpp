#include "engine/pool.h"

#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define RF_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RF_POOL_USES_HEAP 1
#endif
#endif

namespace rf::pool {
namespace {

thread_local uint64_t t_allocations = 0;

#ifndef RF_POOL_USES_HEAP
constexpr std::size_t kGrain = 16;  // also the blocks' alignment
constexpr std::size_t kSizes = kLargestBlock / kGrain;
constexpr std::size_t kChunkBytes = 16 * 1024;

// A free block holds the next free block of its size.
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* t_free[kSizes] = {};

// Every chunk stays listed for the whole run: the memory is reused, never returned, and a
// leak checker sees it as still reachable.
void KeepChunk(void* chunk) {
    static std::mutex mutex;
    static auto* chunks = new std::vector<void*>();
    std::lock_guard<std::mutex> lock(mutex);
    chunks->push_back(chunk);
}

std::size_t SizeIndex(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / kGrain;
}

// Cuts a new chunk into blocks of one size; returns the first and lists the rest in address
// order, so that blocks taken one after another lie side by side.
void* Refill(std::size_t index) {
    const std::size_t size = (index + 1) * kGrain;
    const std::size_t count = kChunkBytes / size;
    char* chunk = static_cast<char*>(::operator new(count * size));
    KeepChunk(chunk);
    FreeBlock* list = t_free[index];
    for (std::size_t i = count - 1; i > 0; --i) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * size);
        b->next = list;
        list = b;
    }
    t_free[index] = list;
    return chunk;
}
#endif

}  // namespace

void* Allocate(std::size_t bytes) {
    ++t_allocations;
#ifndef RF_POOL_USES_HEAP
    if (bytes <= kLargestBlock) {
        const std::size_t index = SizeIndex(bytes);
        FreeBlock* b = t_free[index];
        if (!b) return Refill(index);
        t_free[index] = b->next;
        // The next block of this size is likely cold (freed with the last level): fetching it
        // now overlaps that wait with building this object instead of stalling the next one.
        if (b->next) __builtin_prefetch(b->next, 1);
        return b;
    }
#endif
    return ::operator new(bytes);
}

void Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
#ifndef RF_POOL_USES_HEAP
    if (bytes <= kLargestBlock) {
        auto* b = static_cast<FreeBlock*>(block);
        const std::size_t index = SizeIndex(bytes);
        b->next = t_free[index];
        t_free[index] = b;
        return;
    }
#endif
    (void)bytes;
    ::operator delete(block);
}

uint64_t Allocations() { return t_allocations; }

}  // namespace rf::pool
