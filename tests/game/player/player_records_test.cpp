#include <gtest/gtest.h>

#include "engine/settings/memory_settings_store.h"
#include "engine/settings/prefs.h"
#include "game/daily/CalendarDay.h"
#include "game/player/PlayerRecords.h"

using namespace rf;

namespace {
struct PlayerRecordsTest : ::testing::Test {
    void SetUp() override { Prefs::Use(std::make_unique<MemorySettingsStore>()); }
    void TearDown() override { Prefs::Use(nullptr); }
    static int D(const char* text) { return *daily::ParseDateText(text); }
};
}  // namespace

TEST_F(PlayerRecordsTest, DailyStateAndStreakAreStoredAsTheyHappen) {
    const int mon = D("2027-01-04");
    {
        PlayerRecords r;
        EXPECT_EQ(r.StateOf(mon), DailyState::New);
        r.StartDaily(mon, mon);
        EXPECT_EQ(r.StateOf(mon), DailyState::InPlay);
        EXPECT_TRUE(r.WinDaily(mon, mon).Counted);
        EXPECT_TRUE(r.WinDaily(mon + 1, mon + 1).Counted);
    }
    // What a restart reads back: nothing is kept only in memory.
    EXPECT_EQ(Prefs::GetString("DailySolved", ""), std::to_string(mon) + "|" + std::to_string(mon + 1));
    EXPECT_EQ(Prefs::GetInt("DailyStreak", -1), 2);
    EXPECT_EQ(Prefs::GetInt("DailyBestStreak", -1), 2);
    EXPECT_EQ(Prefs::GetInt("DailyLastDay", -1), mon + 1);
    PlayerRecords again;
    EXPECT_EQ(again.StateOf(mon + 1), DailyState::Solved);
    EXPECT_EQ(again.CurrentStreak(mon + 2), 2);
    EXPECT_EQ(again.CurrentStreak(mon + 3), 0);
    // Queries do not move the latest date seen; the game's look at the clock does.
    EXPECT_EQ(again.Today(mon), mon + 1);
    again.SeeClock(mon + 3);
    EXPECT_EQ(Prefs::GetInt("DailyLastDay", -1), mon + 3);
    EXPECT_EQ(again.Today(mon), mon + 3);  // a clock set back reads as the latest date seen
}

TEST_F(PlayerRecordsTest, ACountedWinPaysInTheWriteThatCountsTheDate) {
    const int d = D("2027-03-01");
    IntAttrValue coins("Coins", 0, 0);
    coins.Init();
    coins.SetValue(7);
    PlayerRecords r;
    EXPECT_EQ(r.WinDaily(d, d, &coins).Coins, daily::kDailyWinCoins);
    EXPECT_EQ(Prefs::GetInt("Coins", -1), 7 + daily::kDailyWinCoins);
    EXPECT_EQ(coins.Value(), 7 + daily::kDailyWinCoins);
    EXPECT_EQ(Prefs::GetString("DailySolved", ""), std::to_string(d));
    EXPECT_EQ(r.WinDaily(d, d, &coins).Coins, 0);  // the same date again pays nothing
    EXPECT_EQ(Prefs::GetInt("Coins", -1), 7 + daily::kDailyWinCoins);
}

TEST_F(PlayerRecordsTest, AKillBetweenWritesIsMendedFromTheSolvedDates) {
    // The solved dates were written, the streak copies were not (or were edited).
    const int d = D("2027-02-10");
    Prefs::SetString("DailySolved", std::to_string(d) + "|" + std::to_string(d + 1) + "|" + std::to_string(d + 2));
    Prefs::SetInt("DailyStreak", 1);
    Prefs::SetInt("DailyBestStreak", 9);
    PlayerRecords r;
    EXPECT_EQ(r.DailyStreak.Value(), 3);
    EXPECT_EQ(r.DailyBestStreak.Value(), 3);
    EXPECT_EQ(Prefs::GetInt("DailyStreak", 0), 3);
}

TEST_F(PlayerRecordsTest, LevelRecordsAndStatistics) {
    Prefs::SetString("LevelRecords", "2|9|0|3|7|5");  // a half-written group at the end
    PlayerRecords r;
    EXPECT_EQ(Prefs::GetString("LevelRecords", ""), "2|9|0|3");
    EXPECT_TRUE(r.WinLevel(3, 14, 12, 1));
    EXPECT_FALSE(r.WinLevel(2, 10, 9, 0));  // worse than the record: nothing to store
    r.CountHint();
    EXPECT_EQ(Prefs::GetString("LevelRecords", ""), "2|9|0|3|3|14|1|1");
    PlayerStats s = r.Stats(D("2027-01-01"));
    EXPECT_EQ(s.LevelsWon, 2);
    EXPECT_EQ(s.Stars, 4);
    EXPECT_EQ(s.HintsUsed, 1);
    EXPECT_EQ(s.DailiesSolved, 0);
}
