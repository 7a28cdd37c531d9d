#include "engine/pool.h"

#include <cstdlib>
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

#if !defined(RF_POOL_USES_HEAP) && defined(__linux__) && !defined(__EMSCRIPTEN__)
#define RF_POOL_HUGE_PAGES 1
#include <sys/mman.h>
#else
#define RF_POOL_HUGE_PAGES 0
#endif

namespace rf::pool {
namespace {

thread_local uint64_t t_allocations = 0;

#ifndef RF_POOL_USES_HEAP
constexpr std::size_t kGrain = 16;  // also the blocks' alignment
constexpr std::size_t kSizes = kLargestBlock / kGrain;
constexpr std::size_t kChunkBytes = 16 * 1024;

// The free blocks of one size, as a stack of addresses rather than a chain through the blocks:
// a level's blocks were freed one load ago and are cold, and with their addresses at hand the
// pool can fetch a block some allocations before it is handed out instead of stalling on each
// link. The stack's own storage comes from malloc and is never given back, so that it neither
// counts as a heap allocation nor goes away while another thread's late frees still push.
struct FreeStack {
    void** items = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    void Push(void* block) {
        if (size == capacity) Grow();
        items[size++] = block;
    }
    void Grow() {
        const std::size_t next = capacity ? capacity * 2 : 256;
        auto* grown = static_cast<void**>(std::realloc(items, next * sizeof(void*)));
        if (!grown) throw std::bad_alloc();
        items = grown;
        capacity = next;
    }
};
thread_local FreeStack t_free[kSizes];

// How many allocations ahead a block is fetched: enough to cover a miss to memory while a few
// objects are built.
constexpr std::size_t kFetchAhead = 8;
constexpr std::size_t kFetchAddressesAhead = 64;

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

#if RF_POOL_HUGE_PAGES
// Chunks are cut from 2 MB regions, aligned and marked for huge pages: a large level's blocks
// then lie on a few pages instead of thousands, so walking them cold does not wait on page
// table lookups on top of memory.
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;
thread_local char* t_region = nullptr;
thread_local std::size_t t_regionLeft = 0;

char* NewChunk() {
    if (t_regionLeft < kChunkBytes) {
        void* region = std::aligned_alloc(kRegionBytes, kRegionBytes);
        if (!region) throw std::bad_alloc();
        madvise(region, kRegionBytes, MADV_HUGEPAGE);  // only advice: without it, small pages
        KeepChunk(region);
        t_region = static_cast<char*>(region);
        t_regionLeft = kRegionBytes;
    }
    char* chunk = t_region;
    t_region += kChunkBytes;
    t_regionLeft -= kChunkBytes;
    return chunk;
}
#else
char* NewChunk() {
    char* chunk = static_cast<char*>(::operator new(kChunkBytes));
    KeepChunk(chunk);
    return chunk;
}
#endif

// Cuts a new chunk into blocks of one size; returns the first and stacks the rest so that
// blocks taken one after another lie side by side.
void* Refill(std::size_t index) {
    const std::size_t size = (index + 1) * kGrain;
    const std::size_t count = kChunkBytes / size;
    char* chunk = NewChunk();
    FreeStack& stack = t_free[index];
    for (std::size_t i = count - 1; i > 0; --i) stack.Push(chunk + i * size);
    return chunk;
}
#endif

}  // namespace

void* Allocate(std::size_t bytes) {
    ++t_allocations;
#ifndef RF_POOL_USES_HEAP
    if (bytes <= kLargestBlock) {
        FreeStack& stack = t_free[SizeIndex(bytes)];
        if (stack.size == 0) return Refill(SizeIndex(bytes));
        void* block = stack.items[--stack.size];
        if (stack.size >= kFetchAhead) __builtin_prefetch(stack.items[stack.size - kFetchAhead], 1);
        // The stack itself went cold with the level: its entries further down are asked for too.
        if (stack.size >= kFetchAddressesAhead) __builtin_prefetch(&stack.items[stack.size - kFetchAddressesAhead]);
        return block;
    }
#endif
    return ::operator new(bytes);
}

void Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
#ifndef RF_POOL_USES_HEAP
    if (bytes <= kLargestBlock) {
        t_free[SizeIndex(bytes)].Push(block);
        return;
    }
#endif
    (void)bytes;
    ::operator delete(block);
}

uint64_t Allocations() {
    return t_allocations;
}

}  // namespace rf::pool
