/*
 * Tests the level generator end to end: a recipe and a seed go into GenerateLevel, and the layout
 * that comes out is counted, validated, replayed and drawn to see that it keeps to the recipe. A
 * recipe that cannot be met gives an empty result, so the tests assert on the result before they
 * read through it. Repeated calls with one seed check that neither a progress callback nor the
 * number of threads changes the layout. PackCurve is tested apart from this, on its recipes alone,
 * without making any level.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/tools/Ascii.h"
#include "game/level/tools/Generator.h"
#include "game/level/tools/Validator.h"

using namespace rf;

// Runs each recipe with the same seed, so a failure can be repeated; the recipe or the drawn board
// in the message tells which one failed.
TEST(Generator, MakesWinnableLayoutsWithTheRequestedFeatures) {
    struct Case {
        LevelRecipe recipe;
    };
    std::vector<LevelRecipe> recipes;
    auto recipe = [](int cols, int rows, int cars, int arrows, int bridges, bool stacked, int doors, int pins) {
        LevelRecipe s;
        s.Cols = cols;
        s.Rows = rows;
        s.Cars = cars;
        s.Arrows = arrows;
        s.Bridges = bridges;
        s.Stacked = stacked;
        s.Doors = doors;
        s.PinBalls = pins;
        s.Attempts = 10;
        return s;
    };
    recipes.push_back(recipe(4, 4, 0, 0, 0, false, 0, 0));
    recipes.push_back(recipe(6, 6, 2, 1, 0, false, 1, 1));
    recipes.push_back(recipe(6, 6, 0, 0, 1, false, 0, 0));
    recipes.push_back(recipe(6, 8, 1, 1, 0, true, 0, 0));
    for (const LevelRecipe& s : recipes) {
        auto g = GenerateLevel(s, 7);
        ASSERT_TRUE(g) << DescribeRecipe(s);
        EXPECT_EQ(g->Level.cols, s.Cols);
        EXPECT_EQ(g->Level.rows, s.Rows);
        // Pieces are counted in the finished layout, so a generator that dropped or added one to
        // get a winnable board fails here.
        PieceCounts n = CountPieces(g->Level);
        EXPECT_EQ(n.Cars, s.Cars) << DescribeRecipe(s);
        EXPECT_EQ(n.Arrows, s.Arrows) << DescribeRecipe(s);
        EXPECT_EQ(n.Bridges, s.Bridges) << DescribeRecipe(s);
        EXPECT_EQ(n.LongCat, s.Stacked ? 1 : 0) << DescribeRecipe(s);
        EXPECT_EQ(n.Doors, s.Doors);
        EXPECT_EQ(n.PinBalls, s.PinBalls);
        EXPECT_TRUE(ValidateLayout(g->Level, 0).empty()) << DrawLevel(g->Level);
        // The solver's word is not enough: its moves are played on a board built afresh from the
        // layout, and they have to end in a win.
        Board b = Board::Build(g->Level);
        EXPECT_EQ(g->Solution.Status, SolveStatus::Solved);
        EXPECT_TRUE(Replay(b, g->Solution.Moves).Won) << DrawLevel(g->Level);
        // Stacked shows in two ways: one long cat in the counts above, and a built board that has
        // a long cat but no entry. Recipes without it must not give that pair.
        EXPECT_EQ(b.IsLongCat() && !b.Entry(), s.Stacked) << DrawLevel(g->Level);
    }
}

TEST(Generator, SameSeedSameLayoutAndProgressIsReported) {
    LevelRecipe s;
    s.Cars = 1;
    s.Attempts = 8;
    std::vector<std::pair<int, int>> calls;
    auto a = GenerateLevel(s, 42, [&](int done, int total) { calls.emplace_back(done, total); });
    // No callback this time, so the comparison below also shows that reporting progress leaves the
    // result alone.
    auto b = GenerateLevel(s, 42);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(SameLayout(a->Level, b->Level));
    auto c = GenerateLevel(s, 43);
    ASSERT_TRUE(c);
    EXPECT_FALSE(SameLayout(a->Level, c->Level));
    // One call per attempt, ending at (8, 8): this holds only if the generator goes through all
    // its attempts and doesn't stop at the first good layout.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls.back(), std::make_pair(8, 8));
}

TEST(Generator, ImpossibleRecipesGiveNothingOrAClearError) {
    LevelRecipe s;
    s.Cols = 2;
    s.Rows = 2;
    s.Cars = 5;
    s.Attempts = 3;
    // Five cars cannot fit on 2 x 2 = 4 cells: the size is allowed but no layout exists, so the
    // result is empty and nothing is thrown.
    EXPECT_FALSE(GenerateLevel(s, 1));
    // A single column is refused as an argument, whatever else the recipe asks for.
    s.Cols = 1;
    EXPECT_THROW(GenerateLevel(s, 1), std::invalid_argument);
}

TEST(Generator, PackCurveIntroducesEachElementOnASmallBoard) {
    std::vector<LevelRecipe> curve = PackCurve(150);
    ASSERT_EQ(curve.size(), 150u);
    // With the even sides checked below, an area of 4 means a 2 x 2 board.
    EXPECT_EQ(curve[0].Cols * curve[0].Rows, 4);
    // Gives the index of the first recipe that has the element, so comparing two indices compares
    // when the elements are introduced.
    auto firstWith = [&](auto has) {
        for (size_t i = 0; i < curve.size(); ++i)
            if (has(curve[i])) return static_cast<int>(i);
        return -1;
    };
    int cars = firstWith([](const LevelRecipe& s) { return s.Cars > 0; });
    int arrows = firstWith([](const LevelRecipe& s) { return s.Arrows > 0; });
    int bridges = firstWith([](const LevelRecipe& s) { return s.Bridges > 0; });
    int stacked = firstWith([](const LevelRecipe& s) { return s.Stacked; });
    EXPECT_LT(cars, arrows);
    EXPECT_LT(arrows, bridges);
    EXPECT_LT(bridges, stacked);
    for (int i : {cars, arrows, bridges, stacked}) {
        EXPECT_EQ(curve[static_cast<size_t>(i)].Cols, 4) << i;
        EXPECT_EQ(curve[static_cast<size_t>(i)].Rows, 4) << i;
    }
    for (const auto& s : curve) {
        EXPECT_EQ(s.Cols % 2, 0);
        EXPECT_EQ(s.Rows % 2, 0);
        EXPECT_LE(s.Cols, 10);
        EXPECT_LE(s.Rows, 12);
    }
}

// A carved recipe that asks for thinking gets it, the same on one thread or four, and a puzzle
// already taken is not made again.
TEST(Generator, CarvedLevelsMeetTheirThinkingFiguresOnAnyNumberOfThreads) {
    LevelRecipe s;
    s.Cols = 6;
    s.Rows = 8;
    s.Carve = true;
    s.DriveCare = 70;
    s.MinCoverage = 0.4;
    // In hundredths of a bit: 200 is two bits, the guessing of two even choices, won by chance one
    // time in four.
    s.MinBits100 = 200;
    s.MinHiddenTraps = 1;
    s.Attempts = 3;
    s.TriesPerAttempt = 400;
    auto one = GenerateLevel(s, 11);
    // Only the thread count differs between the two calls, so a difference in the drawings can
    // come from nothing else.
    s.Threads = 4;
    auto four = GenerateLevel(s, 11);
    ASSERT_TRUE(one && four);
    EXPECT_EQ(DrawLevel(one->Level), DrawLevel(four->Level));
    EXPECT_GE(one->Model.GuessingCentibits, 200);
    EXPECT_GE(one->Model.HiddenTraps(), 1);
    EXPECT_EQ(one->Puzzle, *PuzzleSignature(one->Level));
    std::set<uint64_t> taken{one->Puzzle};
    // Seed 11 would give the first puzzle again; the set of taken signatures is what forces
    // another one.
    auto other = GenerateLevel(s, 11, {}, &taken);
    ASSERT_TRUE(other);
    EXPECT_NE(other->Puzzle, one->Puzzle);
}

// A board of two chambers: the lower one is entered from row 0, the upper one only through a
// gate, the one open cell of its first row, and the guessing of both adds up along the line.
TEST(Generator, ChambersAddTheirGuessingAndMeetThroughOneGate) {
    LevelRecipe s;
    s.Cols = 8;
    s.Rows = 10;
    s.Cars = 2;
    s.Shape = Outline::Field;
    s.Carve = true;
    s.DriveCare = 70;
    s.MinCoverage = 0.4;
    s.ClimbSteps = 40;
    s.Chambers = 2;
    // Asked of the whole board, not of each chamber.
    s.MinBits100 = 400;
    s.MinHiddenTraps = 2;
    s.Attempts = 1;
    s.TriesPerAttempt = 400;
    auto one = GenerateLevel(s, 5);
    s.Threads = 4;
    auto four = GenerateLevel(s, 5);
    ASSERT_TRUE(one && four);
    EXPECT_EQ(DrawLevel(one->Level), DrawLevel(four->Level));
    EXPECT_GE(one->Model.GuessingCentibits, 400);
    EXPECT_GE(one->Model.HiddenTraps(), 2);
    EXPECT_EQ(one->Solution.Status, SolveStatus::Solved);
    // The same board from every compiler and in the wasm build.
    EXPECT_EQ(DrawLevel(one->Level),
              "...#...#\n.#...#..\nc...##..\n#.......\n#####.##\n"
              "...##..#\n.#.....#\n..c.#...\n#.....#.\n######..\n");
    // Row 5 from the bottom is the upper chamber's first row: one open cell.
    const std::string text = DrawLevel(one->Level);
    // The drawing starts with the top row, and each line is 8 cells and a line break, 9
    // characters. Skipping 4 lines (36 characters) passes rows 9 to 6 and lands on row 5, here
    // "#####.##" with 7 blocks.
    const std::string gateRow = text.substr(static_cast<size_t>(4 * (s.Cols + 1)), static_cast<size_t>(s.Cols));
    EXPECT_EQ(std::count(gateRow.begin(), gateRow.end(), '#'), s.Cols - 1) << text;
}
