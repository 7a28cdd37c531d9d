// The shared generator: a fixed run seed keeps the game's clock reseeding from
// breaking the seeded stream.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/time.h"

namespace rf {
namespace {

TEST(RandomTest, RunSeedKeepsClockReseedingOffTheStreamUntilReleased) {
    WallClock::SetSimulated(1'700'000'000'123);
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
    const auto fromClock = draws();
    Random::InitState(123);  // the clock's milliseconds
    EXPECT_EQ(draws(), fromClock);
    EXPECT_NE(fromClock, seeded);
    WallClock::UseHostClock();
}

}  // namespace
}  // namespace rf
