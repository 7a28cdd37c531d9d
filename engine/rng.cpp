#include "engine/rng.h"

#include <chrono>
#include <random>

namespace rf {

uint64_t Rng::EntropySeed() {
    uint64_t seed = 0;
    try {
        std::random_device device;
        seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        // No entropy source on this platform: the steady clock's ticks and a stack address
        // still differ between runs far more than a millisecond would.
        int here = 0;
        seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&here)) << 16);
    }
    return seed;
}

Rng Rng::FromEntropy() { return Rng(EntropySeed()); }

int64_t Rng::Between(int64_t minInclusive, int64_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(maxExclusive) - static_cast<uint64_t>(minInclusive);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do {
        x = Next();
    } while (x >= limit);
    return static_cast<int64_t>(static_cast<uint64_t>(minInclusive) + x % span);
}

}  // namespace rf
