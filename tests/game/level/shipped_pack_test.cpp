#include <gtest/gtest.h>

#include "game/level/GuideKind.h"
#include "game/level/tools/Ascii.h"
#include "game/level/tools/Generator.h"
#include "game/level/tools/Validator.h"

using namespace rf;

namespace {
struct Shipped : ::testing::Test {
    // GoogleTest calls this once before the first test of the suite, without a fixture object, so
    // the loaded data has to be static.
    static void SetUpTestSuite() {
        pack = LoadLevelPack(DefaultLevelsDir());
        solutions = LoadSolutions(DefaultLevelsDir() + "/" + kSolutionsFile);
    }
    static LevelPack pack;
    static LevelSolutions solutions;
};
LevelPack Shipped::pack;
LevelSolutions Shipped::solutions;
}  // namespace

TEST_F(Shipped, EveryLayoutIsValidWinnableAndItsSolutionWins) {
    EXPECT_GE(pack.Table.LevelDatas.size(), 150u);
    EXPECT_GE(pack.Layouts.Datas.size(), 150u);
    PackReport report = ValidatePack(pack, &solutions);
    // Each problem becomes its own non-fatal failure, so one run lists them all.
    for (const auto& p : report.Problems) ADD_FAILURE() << p.ToString();
    for (const auto& l : report.Layouts) EXPECT_EQ(l.Solution.Status, SolveStatus::Solved) << l.LayoutIndex;
}

TEST_F(Shipped, StartsTinyAndGrows) {
    const auto& d = pack.Layouts.Datas;
    auto at = [&](int level) {
        return d[static_cast<size_t>(SelectLevel(pack.Table, pack.Layouts, level).LayoutIndex)];
    };
    EXPECT_EQ(at(1).cols * at(1).rows, 4);
    EXPECT_EQ(at(2).cols * at(2).rows, 8);
    EXPECT_EQ(at(3).cols * at(3).rows, 16);
    int biggest = 0;
    for (const auto& l : d) biggest = std::max(biggest, l.cols * l.rows);
    EXPECT_GE(biggest, 120);
}

// The pack is the generator's output for seed 1: each level can be made again from the ones before it.
TEST_F(Shipped, LevelsAreReproducibleFromTheirSeeds) {
    const auto& layouts = pack.Layouts.Datas;
    std::vector<LevelRecipe> curve = PackCurve(static_cast<int>(layouts.size()));
    // Late levels of two chambers take seconds each (a minute in the wasm build), so the late
    // one here is a single board; the chamber builder's bytes are checked in generator_test.
    for (size_t i : {0, 2, 9, 20, 30, 40, 50, 136, 189}) {
        if (i >= layouts.size()) continue;
        std::vector<LevelData> earlier(layouts.begin(), layouts.begin() + static_cast<std::ptrdiff_t>(i));
        auto g = GeneratePackLevel(curve, 1, i, earlier);
        ASSERT_TRUE(g) << i;
        EXPECT_EQ(DrawLevel(g->Level), DrawLevel(layouts[i])) << "layout " << i;
    }
}

// Level 1 shows the swipe hand, and each thing a card explains is explained on the first level
// that has it, by the table's `Guide` field (and on no earlier one).
TEST_F(Shipped, EachNewThingIsGuidedOnTheFirstLevelThatHasIt) {
    const auto& table = pack.Table.LevelDatas;
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(GuideKindOf(table.front().Guide), GuideKind::SwipeHand);
    const std::pair<GuideKind, GridPieceType> introduced[] = {
        {GuideKind::CarsToCollect, GridPieceType::SnakePiece},
        {GuideKind::Arrows, GridPieceType::Arrow},
        {GuideKind::Bridges, GridPieceType::Bridge},
        {GuideKind::StackedStart, GridPieceType::LongCat},
    };
    for (const auto& [kind, type] : introduced) {
        // Levels count from 1, so 0 can mean "not found yet"; it also keeps the search loop
        // running.
        int first = 0;
        for (int level = 1; level <= static_cast<int>(table.size()) && first == 0; ++level) {
            const LevelData& layout =
                pack.Layouts
                    .Datas[static_cast<size_t>(SelectLevel(pack.Table, pack.Layouts, level).LayoutIndex)];
            for (const auto& cell : layout.grid)
                if (cell.type == type) first = level;
        }
        ASSERT_GT(first, 0) << GuideName(kind) << ": no level has it";
        EXPECT_EQ(GuideKindOf(table[static_cast<size_t>(first - 1)].Guide), kind)
            << GuideName(kind) << " first appears on level " << first;
        for (int level = 1; level < first; ++level)
            EXPECT_NE(GuideKindOf(table[static_cast<size_t>(level - 1)].Guide), kind) << "level " << level;
    }
    // Backing up is taught before the board gets anything else new.
    int backingUp = 0;
    for (size_t i = 0; i < table.size() && backingUp == 0; ++i)
        if (GuideKindOf(table[i].Guide) == GuideKind::BackingUp) backingUp = static_cast<int>(i) + 1;
    // Fails both when no record has the guide (0) and when level 1 has it.
    EXPECT_GT(backingUp, 1);
    for (const auto& record : table)
        if (GuideKindOf(record.Guide) > GuideKind::BackingUp) {
            EXPECT_GT(record.LevelID, backingUp);
        }
}
