#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/daily/CalendarDay.h"
#include "game/level/rules/Board.h"
#include "game/level/rules/Train.h"
#include "game/level/tools/DailyPuzzle.h"
#include "game/level/tools/Solver.h"

using namespace rf;

namespace {
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}
std::string PackBytes(const DailyPack& p) {
    return LevelTableToText(p.Pack.Table) + LevelDatasToText(p.Pack.Layouts) + SolutionsToText(p.Solutions);
}
}  // namespace

// One puzzle per date for every player: this program runs natively and, built for wasm, under
// node; both must make these exact bytes. A change to the generator that moves them changes
// every player's daily, so the figures below are updated on purpose only.
TEST(DailyPuzzle, TheSameDateMakesTheSameBytesOnEveryBuild) {
    struct Case {
        const char* date;
        uint64_t hash;
    };
    const Case cases[] = {{"2027-01-04", 16715120147854792697ull}, {"2027-01-10", 5955514867485503136ull}};
    std::vector<int> difficulties;
    for (const Case& c : cases) {
        const int day = *daily::ParseDateText(c.date);
        GeneratedLevel level = MakeDailyPuzzle(day);
        difficulties.push_back(level.Difficulty);
        DailyPack pack = DailyPackOf(level, day);
        const std::string bytes = PackBytes(pack);
        EXPECT_EQ(Fnv1a(bytes), c.hash) << c.date << "\n" << bytes;
        // The stored solution is a shortest win of the stored layout.
        Board board = Board::Build(pack.Pack.Layouts.Datas[0], 0);
        EXPECT_TRUE(Replay(board, pack.Solutions[0]).Won) << c.date;
        EXPECT_EQ(static_cast<int>(pack.Solutions[0].size()), level.Model.FewestSwipes) << c.date;
    }
    // The Sunday is made from its own recipe, not the Monday one a fruitless day falls back to.
    EXPECT_LT(difficulties[0], difficulties[1]);
}

TEST(DailyPuzzle, SlicesMakeWhatOneGoMakesAndTheWeekRises) {
    const int monday = *daily::ParseDateText("2027-01-11");
    DailyPuzzleMaker maker(monday);
    float last = 0;
    int slices = 0;
    while (!maker.Step()) {
        EXPECT_GE(maker.Progress(), last);
        last = maker.Progress();
        ++slices;
    }
    EXPECT_GT(slices, 1);
    EXPECT_EQ(LevelDatasToText({{maker.Result()->Level}}), LevelDatasToText({{MakeDailyPuzzle(monday).Level}}));
    EXPECT_LT(DailyRecipe(0).TargetDifficulty, DailyRecipe(3).TargetDifficulty);
    EXPECT_LT(DailyRecipe(3).TargetDifficulty, DailyRecipe(6).TargetDifficulty);
    EXPECT_NE(DailySeed(monday), DailySeed(monday + 1));
}
