/*
 * Keeps the generator behind every pick in an optional, so it can be seeded, dropped or created on
 * first use.
 */
#include "game/framework/RandomTools.h"

#include <optional>

#include "engine/rng.h"

namespace rf {
namespace {
std::optional<Rng>& Rand() {
    static std::optional<Rng> rand;
    return rand;
}

Rng& Generator() {
    auto& r = Rand();
    if (!r) r = Rng::FromEntropy();
    return *r;
}
}  // namespace

int64_t RandomTools::Range(int64_t minInclusive, int64_t maxExclusive) {
    return Generator().Between(minInclusive, maxExclusive);
}

size_t RandomTools::WeightedIndex(const std::vector<int>& weights) {
    int64_t sum = 0;
    for (int w : weights) sum += w;
    // Starting at 1 keeps zero weights from winning: with {2, 0, 5} and r = 3, r drops to 1 after
    // the 2, the 0 falls short and index 2 wins.
    int64_t r = Range(1, sum + 1);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= r) return i;
        r -= weights[i];
    }
    return 0;
}

void RandomTools::InitState(int seed) {
    Rand() = Rng(static_cast<uint32_t>(seed));
}
void RandomTools::ResetGenerator() {
    Rand().reset();
}
bool RandomTools::HasGenerator() {
    return Rand().has_value();
}

}  // namespace rf
