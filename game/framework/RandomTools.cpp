/*
 * Draws integers and weighted indices from one shared 64-bit Mersenne Twister, which Generator
 * creates on demand unless InitState has already seeded it.
 */
#include "game/framework/RandomTools.h"

#include <memory>
#include <random>

#include "engine/time.h"

namespace rf {
namespace {
std::unique_ptr<std::mt19937_64>& Rand() {
    static std::unique_ptr<std::mt19937_64> rand;
    return rand;
}

std::mt19937_64& Generator() {
    auto& r = Rand();
    if (!r) r = std::make_unique<std::mt19937_64>(static_cast<uint64_t>(WallClock::Now().Millisecond));
    return *r;
}
}  // namespace

int64_t RandomTools::Range(int64_t minInclusive, int64_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Unsigned subtraction avoids signed overflow on very wide ranges. With span 10, UINT64_MAX %
    // 10 is 5, so the top six values are redrawn.
    const uint64_t span = static_cast<uint64_t>(maxExclusive) - static_cast<uint64_t>(minInclusive);
    // Rejection keeps every value of the span equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do {
        x = Generator()();
    } while (x >= limit);
    return static_cast<int64_t>(static_cast<uint64_t>(minInclusive) + x % span);
}

// For weights {2, 0, 3}, r = 4 becomes 2 after index 0, passes the zero weight and stops at index
// 2.
size_t RandomTools::WeightedIndex(const std::vector<int>& weights) {
    int64_t sum = 0;
    for (int w : weights) sum += w;
    int64_t r = Range(1, sum + 1);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= r) return i;
        r -= weights[i];
    }
    return 0;
}

void RandomTools::InitState(int seed) {
    Rand() = std::make_unique<std::mt19937_64>(static_cast<uint64_t>(seed));
}
void RandomTools::ResetGenerator() {
    Rand().reset();
}
bool RandomTools::HasGenerator() {
    return Rand() != nullptr;
}

}  // namespace rf
