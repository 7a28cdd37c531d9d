// The one generator (Rng) and the shared stream on top of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/random.h"
#include "engine/rng.h"

namespace rf {
namespace {

// The draws are part of every seeded run's bytes (level packs, dumps): they must never move,
// whatever the compiler or standard library.
TEST(RngTest, DrawsAreTheFixedSplitMix64Stream) {
    Rng r(0);
    EXPECT_EQ(r.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(r.Next(), 0x6E789E6AA1B965F4ull);
    Rng a(1234567);
    const uint64_t first = a.Next();
    EXPECT_EQ(first, 0x599ED017FB08FC85ull);
    Rng b(1234567);
    EXPECT_EQ(b.NextU32(), static_cast<uint32_t>(first >> 32));
    Rng c(1234567);
    EXPECT_EQ(c.Below(1000), static_cast<int>(((first >> 32) * 1000) >> 32));
    Rng d(1234567);
    EXPECT_EQ(d.Unit(), static_cast<double>(first >> 11) / 9007199254740992.0);
}

TEST(RngTest, RangesStayInsideAndReachBothEnds) {
    struct Case {
        int64_t lo, hi;
        bool small;  // both ends should come up in 2000 draws
    };
    for (Case c : {Case{0, 1, true}, Case{-3, 4, true}, Case{5, 5, false}, Case{7, 2, false},
                   Case{INT64_MIN, INT64_MAX, false}}) {
        Rng r(99);
        bool lowSeen = false, highSeen = false;
        for (int i = 0; i < 2000; ++i) {
            int64_t v = r.Between(c.lo, c.hi);
            if (c.hi <= c.lo) {
                ASSERT_EQ(v, c.lo);
                continue;
            }
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            lowSeen |= v == c.lo;
            highSeen |= v == c.hi - 1;
        }
        if (c.small) {
            EXPECT_TRUE(lowSeen && highSeen) << c.lo << ".." << c.hi;
        }
    }
    Rng r(5);
    for (int n : {-4, 0, 1}) EXPECT_EQ(r.Below(n), 0);
    for (int i = 0; i < 1000; ++i) {
        int v = r.Below(3);
        ASSERT_TRUE(v >= 0 && v < 3);
        double u = r.Unit();
        ASSERT_TRUE(u >= 0 && u < 1);
        float f = r.Fraction();
        ASSERT_TRUE(f >= 0 && f <= 1);
    }
}

TEST(RngTest, ShuffleIsAPermutationFixedByTheSeed) {
    std::vector<int> v(50);
    std::iota(v.begin(), v.end(), 0);
    auto a = v, b = v;
    Rng ra(3), rb(3);
    ra.Shuffle(a);
    rb.Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, v);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, v);
}

TEST(RngTest, EntropySeedsDifferBetweenGenerators) {
    // Not a millisecond of the clock: two generators made at once start apart.
    EXPECT_NE(Rng::FromEntropy().Next(), Rng::FromEntropy().Next());
}

TEST(RandomTest, RunSeedKeepsStartUpReseedingOffTheStreamUntilReleased) {
    auto draws = [] {
        std::vector<uint32_t> v;
        for (int i = 0; i < 4; ++i) v.push_back(Random::NextU32());
        return v;
    };
    Random::InitState(77);
    const auto seeded = draws();

    Random::FixRunSeed(77);
    Random::InitStateFromClock();  // as the game does at start-up
    EXPECT_TRUE(Random::HasRunSeed());
    EXPECT_EQ(draws(), seeded);

    Random::ReleaseRunSeed();
    Random::InitStateFromClock();
    const auto fresh = draws();
    EXPECT_NE(fresh, seeded);
    Random::InitStateFromClock();
    EXPECT_NE(draws(), fresh);  // from entropy each time, not from a clock reading
}

}  // namespace
}  // namespace rf
