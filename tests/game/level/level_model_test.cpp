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
