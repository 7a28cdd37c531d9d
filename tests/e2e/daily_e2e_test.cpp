// The daily puzzle and the level map in the built game, on the runner's simulated clock
// (--now): today's puzzle opened, won with its stored solution and paid; the streak across
// restarts and a clock set back; a won level replayed without moving the level number.
#include "tests/e2e/PlayHarness.h"

#include "game/daily/CalendarDay.h"
#include "game/daily/DailyRules.h"
#include "game/level/tools/DailyPuzzle.h"

namespace rf::e2e {
namespace {

class DailyE2E : public PlayHarness {
protected:
    Json Run(const std::string& now, const std::string& script) {
        PlayRun r = Play({"--seed", "5", "--now", now, "--do", script + "; dump " + (dir / "dump.json").string()});
        EXPECT_EQ(r.status, 0) << r.err;
        return Dump("dump.json");
    }
    // Opens the daily from the home view, plays the date's stored solution and takes the card.
    static std::string WinDaily(const std::string& date) {
        const int day = *daily::ParseDateText(date);
        std::string script = "wait 1; tap BtnDaily; wait 0.3; tap BtnPlayDaily; wait 2";
        for (Direction d : MakeDailyPuzzle(day).Solution.Moves) script += std::string("; swipe ") + MoveName(d) + "; wait 1.2";
        return script + "; wait 14";
    }
    int Designs(const std::string& id) {
        int n = 0;
        for (const Json& e : AnalyticsEvents()) n += e.value("kind", "") == "design" && e.value("eventId", "") == id;
        return n;
    }
};

TEST_F(DailyE2E, TodaysPuzzleIsWonPaidAndItsStreakLastsAcrossRestartsAndClockChanges) {
    Json d = Run("2027-01-04T09:30:00", WinDaily("2027-01-04") + "; tap BtnShare; frames 2");
    EXPECT_EQ(d["ui"]["popups"], Json::array({"DailyWinScreen"}));
    EXPECT_EQ(d["ui"]["daily"]["state"], "solved");
    EXPECT_EQ(d["ui"]["daily"]["streak"], 1);
    EXPECT_EQ(d["settings"]["Coins"], daily::kDailyWinCoins);
    EXPECT_EQ(d["settings"]["LevelNum"], 1);  // the daily is not a level of the pack
    const std::string shared = d["ui"]["daily"]["shared"];
    EXPECT_EQ(shared.rfind("Railfill daily 2027-01-04 \xC2\xB7 ", 0), 0u) << shared;
    EXPECT_NE(shared.find("no hint \xC2\xB7 streak 1"), std::string::npos) << shared;
    EXPECT_EQ(Designs("daily:start:2027-01-04"), 1);
    const int shortest = static_cast<int>(MakeDailyPuzzle(*daily::ParseDateText("2027-01-04")).Solution.Moves.size());
    EXPECT_EQ(Designs("daily:win:2027-01-04:" + std::to_string(shortest)), 1);

    // The next morning: a streak of one still alive, today's puzzle new; won, it is two.
    d = Run("2027-01-05T07:00:00", "wait 1");
    EXPECT_EQ(d["ui"]["daily"]["today"], "2027-01-05");
    EXPECT_EQ(d["ui"]["daily"]["state"], "new");
    EXPECT_EQ(d["ui"]["daily"]["streak"], 1);
    d = Run("2027-01-05T07:05:00", WinDaily("2027-01-05"));
    EXPECT_EQ(d["ui"]["daily"]["streak"], 2);
    EXPECT_EQ(d["settings"]["DailyBestStreak"], 2);

    // The clock set back two days: today stays the 5th, solved, and the streak stands.
    d = Run("2027-01-03T12:00:00", "wait 1");
    EXPECT_EQ(d["ui"]["daily"]["today"], "2027-01-05");
    EXPECT_EQ(d["ui"]["daily"]["state"], "solved");
    EXPECT_EQ(d["ui"]["daily"]["streak"], 2);
    EXPECT_EQ(d["settings"]["DailySolved"], std::to_string(*daily::ParseDateText("2027-01-04")) + "|" +
                                                std::to_string(*daily::ParseDateText("2027-01-05")));

    // Set forward to the 8th: the 6th and 7th are missed, the 8th starts a new run; brought back
    // to the 6th, the 8th stays today and solved, so nothing unlocks twice.
    d = Run("2027-01-08T10:00:00", WinDaily("2027-01-08"));
    EXPECT_EQ(d["ui"]["daily"]["streak"], 1);
    EXPECT_EQ(d["settings"]["Coins"], 3 * daily::kDailyWinCoins);
    d = Run("2027-01-06T10:00:00", "wait 1");
    EXPECT_EQ(d["ui"]["daily"]["today"], "2027-01-08");
    EXPECT_EQ(d["ui"]["daily"]["state"], "solved");
    EXPECT_EQ(d["ui"]["daily"]["best"], 2);
}

TEST_F(DailyE2E, AWonLevelReplayedPaysAsThatLevelAndLeavesTheLevelNumber) {
    // Level 1 won in its shortest way, then on to level 2.
    std::string script = WinScript(1, (dir / "first.json").string()) + "; tap BtnNext; wait 3";
    // From the settings, the level map, level 1 again, won again and its reward taken.
    script += "; tap BtnSetting; wait 0.3; tap BtnSettingsLevels; wait 0.3; tap Level1; wait 1.5; tap GuideCard";
    LevelPack pack = LoadLevelPack(DefaultLevelsDir());
    LevelSolutions solutions = LoadSolutions(DefaultLevelsDir() + "/" + kSolutionsFile);
    for (Direction m : solutions.at(static_cast<size_t>(SelectLevel(pack.Table, pack.Layouts, 1).LayoutIndex)))
        script += std::string("; swipe ") + MoveName(m) + "; wait 1.6";
    script += "; wait 12; dump " + (dir / "replay.json").string() + "; tap BtnNext; wait 3";
    Json d = Run("2027-01-04T09:30:00", script);

    Json first = Dump("first.json");
    EXPECT_EQ(first["ui"]["records"]["levels"]["1"]["stars"], 3);
    Json replay = Dump("replay.json");
    EXPECT_EQ(replay["ui"]["records"]["playing"], "replay");
    EXPECT_EQ(replay["currentLevel"], 1);
    EXPECT_EQ(replay["ui"]["popups"], Json::array({"SuccScreen"}));
    EXPECT_EQ(d["settings"]["LevelNum"], 2);   // a replay never moves it
    EXPECT_EQ(d["settings"]["Coins"], 5 + 5);  // each win of level 1 pays as level 1
    EXPECT_EQ(d["currentLevel"], 2);
    EXPECT_EQ(d["ui"]["records"]["playing"], "next");
    EXPECT_EQ(Designs("levels:replay:1"), 1);
}

}  // namespace
}  // namespace rf::e2e
