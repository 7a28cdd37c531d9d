// The sounds and haptics of a won level as the dump reports them, and the player's vibration switch.
#include "game/level/tools/Ascii.h"
#include "tests/e2e/PlayHarness.h"

using namespace rf;
using namespace rf::e2e;

namespace {

class FeedbackE2E : public PlayHarness {
protected:
    static size_t MoveCount(int level) {
        std::string levels = DefaultLevelsDir();
        LevelPack pack = LoadLevelPack(levels);
        LevelSolutions solutions = LoadSolutions(levels + "/" + kSolutionsFile);
        return solutions.at(static_cast<size_t>(SelectLevel(pack.Table, pack.Layouts, level).LayoutIndex))
            .size();
    }
    static bool Has(const Json& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
};

TEST_F(FeedbackE2E, WonLevelPlaysTheMoveStopAndSuccessHapticsInOrder) {
    for (int level : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        fs::remove_all(Data());
        fs::create_directories(Data());
        StoreInts({{"LevelNum", level}, {"AB_UseALevel", 1}});
        PlayRun r = Play({"--seed", "5", "--do", WinScript(level, (dir / "won.json").string())});
        ASSERT_EQ(r.status, 0) << r.err;
        Json d = Dump("won.json");
        ASSERT_EQ(d["gameState"], "Result");
        EXPECT_TRUE(Has(d["feedback"]["sounds"], "level_complete")) << d["feedback"].dump();

        // Each move: soft impacts while the train runs, then heavy where it stops; the winning
        // move ends in "failure" (the strong pattern) instead, and nothing follows it.
        const Json& haptics = d["feedback"]["haptics"];
        std::vector<std::string> ends;
        size_t softs = 0;
        for (const Json& h : haptics) {
            const std::string p = h.get<std::string>();
            if (p == "soft") {
                ++softs;
                continue;
            }
            EXPECT_GT(softs, 0u) << "a move ended without soft impacts: " << haptics.dump();
            softs = 0;
            ends.push_back(p);
        }
        EXPECT_EQ(softs, 0u) << "soft impacts after the win: " << haptics.dump();
        ASSERT_EQ(ends.size(), MoveCount(level)) << haptics.dump();
        for (size_t i = 0; i + 1 < ends.size(); ++i) EXPECT_EQ(ends[i], "heavy") << haptics.dump();
        EXPECT_EQ(ends.back(), "failure") << haptics.dump();
    }
}

TEST_F(FeedbackE2E, VibrationSwitchedOffPlaysNoHaptics) {
    StoreInts({{"VibratorEnable", 0}});
    PlayRun r = Play({"--seed", "5", "--do", WinScript(1, (dir / "won.json").string())});
    ASSERT_EQ(r.status, 0) << r.err;
    Json d = Dump("won.json");
    EXPECT_EQ(d["gameState"], "Result");
    EXPECT_EQ(d["settings"]["VibratorEnable"], 0);
    EXPECT_TRUE(d["feedback"]["haptics"].empty()) << d["feedback"].dump();
    EXPECT_TRUE(Has(d["feedback"]["sounds"], "level_complete"));
    EXPECT_EQ(StoredInt("VibratorEnable"), 0);
}

// Every swipe and press is answered: the start button's click, a swipe that moves nothing, the train
// setting off, and after a dead end a pulsing reset button that calms down at the next move.
TEST_F(FeedbackE2E, EverySwipeAndPressIsAnswered) {
    fs::path pack = dir / "pack";
    LevelPack p;
    p.Layouts.Datas.push_back(LevelFromAscii({"##..", "..#.", ".#..", "...."}));
    GameTable::LevelData record;
    record.LevelID = 1;
    record.Name = "1";
    p.Table.LevelDatas.push_back(record);
    SaveLevelPack(pack.string(), p);
    const std::string blocked = (dir / "blocked.json").string(), stuck = (dir / "stuck.json").string(),
                      out = (dir / "out.json").string();
    PlayRun r = Play({"--seed", "5", "--levels", pack.string(), "--do",
                      "frames 2; tap BtnStart; wait 0.5; swipe left; wait 0.5; dump " + blocked +
                          "; swipe up; settle; swipe right; settle; wait 0.5; dump " + stuck +
                          "; swipe left; settle; dump " + out});
    ASSERT_EQ(r.status, 0) << r.err;

    Json b = Dump("blocked.json");
    EXPECT_EQ(b["feedback"]["sounds"], Json::array({"按钮", "blocked"}));
    EXPECT_TRUE(Has(b["feedback"]["haptics"], "light")) << b["feedback"].dump();
    EXPECT_TRUE(b["ui"]["pulsing"].empty());

    Json s = Dump("stuck.json");
    EXPECT_TRUE(Has(s["feedback"]["sounds"], "move_start")) << s["feedback"].dump();
    EXPECT_EQ(s["ui"]["pulsing"], Json::array({"BtnResset"}));
    EXPECT_TRUE(Dump("out.json")["ui"]["pulsing"].empty());
}

}  // namespace
