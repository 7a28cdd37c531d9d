#include <gtest/gtest.h>

#include "game/level/tools/Ascii.h"
#include "game/level/tools/CurveRules.h"
#include "game/level/tools/LevelModel.h"

using namespace rf;

namespace {
Board Make(const std::vector<std::string>& lines) { return Board::Build(LevelFromAscii(lines), 0); }
}  // namespace

TEST(LevelModel, FiguresOfSmallBoards) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int shortest, decisions, traps, maxDepth;
        int64_t states;
    };
    const Case cases[] = {
        // Up, right, down: every state has one forward move.
        {"open 2x2", {"..", ".."}, 3, 0, 0, 0, 4},
        // Up stops under the block at (1, 1): left wins (left, up, right, down); right is a
        // trap that still allows up, left, down before the train is stuck with (0, 2) empty.
        {"one choice, one trap of depth 3", {"...#", ".#.#", "...#", "#..#"}, 5, 1, 1, 3, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b = Make(c.lines);
        LevelModel m = AnalyzeLevel(b);
        ASSERT_TRUE(m.Winnable);
        EXPECT_TRUE(m.Complete);
        EXPECT_EQ(static_cast<int>(m.Solution.size()), m.Shortest);
        EXPECT_TRUE(Replay(b, m.Solution).Won);
        EXPECT_EQ(m.Shortest, c.shortest);
        EXPECT_EQ(m.Decisions, c.decisions);
        EXPECT_EQ(m.Traps(), c.traps);
        EXPECT_EQ(m.MaxTrapDepth(), c.maxDepth);
        EXPECT_EQ(m.States, c.states);
        EXPECT_FALSE(m.NeedsBackingUp);
        EXPECT_EQ(m.Difficulty, DifficultyOf(m));
    }
}

TEST(LevelModel, MirrorImagesShareOneShape) {
    LevelData a = LevelFromAscii({"..>.", "#..."});
    LevelData flippedX = LevelFromAscii({".<..", "...#"});
    LevelData flippedY = LevelFromAscii({"#...", "..>."});
    LevelData other = LevelFromAscii({"..<.", "#..."});
    EXPECT_EQ(MirrorFreeShape(a), MirrorFreeShape(flippedX));
    EXPECT_EQ(MirrorFreeShape(a), MirrorFreeShape(flippedY));
    EXPECT_NE(MirrorFreeShape(a), MirrorFreeShape(other));
}

// The states' share, 2 log2(states), is rounded in integers: near the half-way points where a
// last-bit difference in a library's log2 could tip it, the answer is fixed.
TEST(LevelModel, DifficultyRoundsTwiceLog2OfTheStatesExactly) {
    struct Case {
        int64_t states;
        int share;
    };
    // 2 log2(n) crosses k + 0.5 at n = 2^((2k+1)/4): 1.19, 1.68, 2.38, 3.36, ...
    const Case cases[] = {{0, 0},        {1, 0},      {2, 2},      {3, 3},      {4, 4},          {5, 5},
                          {6, 5},        {7, 6},      {152, 14},   {153, 15},   {83507, 33},     {1000, 20},
                          {65535, 32},   {65536, 32}, {77935, 32}, {77936, 33}, {4294967296, 64}};
    for (const Case& c : cases) {
        LevelModel m;
        m.Winnable = true;
        m.States = c.states;
        EXPECT_EQ(DifficultyOf(m), c.share) << c.states;
    }
}
