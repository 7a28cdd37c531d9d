#include "engine/settings/data_folder.h"
#include "game/analytics/ABTest.h"
#include "tests/game/analytics/analytics_fixture.h"

using namespace rf;
using rf::testing::AnalyticsFixture;

namespace {
// What a fresh install would draw at this millisecond.
bool DrawAt(int millisecond) {
    Random::InitState(millisecond);
    return Random::value() < 0.5f;
}

// A run of the A/B start-up at a given millisecond of the clock.
bool RunAt(int millisecond) {
    WallClock::SetSimulated(DateTime{2024, 5, 1, 12, 0, 0, millisecond}.ToUnixMs());
    ABTest test;
    test.Init();
    return test.UseALevel.Value();
}
}  // namespace

TEST_F(AnalyticsFixture, TheFirstDrawIsStoredAndWinsOverEveryLaterOne) {
    int variantA = 0;
    for (int ms = 0; ms < 1000; ++ms) {
        Prefs::Use(std::make_unique<MemorySettingsStore>());  // a fresh install
        bool first = RunAt(ms);
        variantA += first ? 1 : 0;
        ASSERT_TRUE(Prefs::HasKey(ABTest::Key));
        ASSERT_EQ(Prefs::GetInt(ABTest::Key, -1), first ? 1 : 0);
        // Later starts draw again at other milliseconds but keep the first variant.
        for (int later : {(ms + 1) % 1000, (ms + 500) % 1000}) ASSERT_EQ(RunAt(later), first) << ms;
    }
    // Both variants are handed out in roughly equal shares.
    EXPECT_GT(variantA, 400);
    EXPECT_LT(variantA, 600);
}

TEST_F(AnalyticsFixture, AStoredFlagIsNormalisedAndKept) {
    const std::pair<int, bool> stored[] = {{0, false}, {1, true}, {5, true}, {-1, true}};
    for (auto [value, useA] : stored) {
        Prefs::SetInt(ABTest::Key, value);
        for (int ms : {0, 250, 999}) {
            EXPECT_EQ(RunAt(ms), useA) << value;
            EXPECT_EQ(Prefs::GetInt(ABTest::Key, -7), useA ? 1 : 0);
        }
    }
}

TEST_F(AnalyticsFixture, TheVariantSurvivesARestartAndIsReported) {
    // The second start happens at a millisecond that would draw the other variant.
    int other = 1;
    while (DrawAt(other) == DrawAt(0)) ++other;
    std::optional<bool> first;
    for (int ms : {0, other}) {
        SCOPED_TRACE(ms);
        WallClock::SetSimulated(DateTime{2024, 5, 1, 12, 0, 0, ms}.ToUnixMs());
        Prefs::Use(OpenSettingsStore(data.Path()));
        world = std::make_unique<World>();
        GAWrapper* facade = AddFacade();
        bool useA = facade->ABTest->UseALevel.Value();
        if (!first) first = useA;
        EXPECT_EQ(useA, *first);
        EXPECT_EQ(GameAnalytics::CustomDimension01(), useA ? "level-a" : "level-b");
        world.reset();
        Prefs::Use(std::make_unique<MemorySettingsStore>());  // closes the database
    }
}
