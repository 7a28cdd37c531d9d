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
// 0.5 L + 5 hidden traps + 2 guessing bits + 21 log2(forward states) - 75, at least 1, in
// whole hundredths (the guessing bits of a level with no forward win count as 20).
TEST(LevelModel, DifficultyIsTheFittedSumInWholeHundredths) {
    struct Case {
        int shortest, hidden, bits100;
        int64_t forward;
        int difficulty;
    };
    const Case cases[] = {
        {10, 0, 0, 1, 1},                           // below zero: at least 1
        {20, 2, 300, 128, 98},                      // 10 + 10 + 6 + 147 - 75
        {16, 1, 200, 64, 68},                       // 8 + 5 + 4 + 126 - 75
        {0, 0, LevelModel::kNoForwardWin, 1024, 175},  // 40 + 210 - 75
        {3, 0, 158, 3, 1},                          // 1.5 + 3.16 + 33.18 - 75 < 0
    };
    for (const Case& c : cases) {
        LevelModel m;
        m.Winnable = true;
        m.Shortest = c.shortest;
        m.TrapHidden.assign(static_cast<size_t>(c.hidden), 1);
        m.GuessingCentibits = c.bits100;
        m.ForwardStates = c.forward;
        EXPECT_EQ(DifficultyOf(m), c.difficulty) << c.shortest << " " << c.forward;
    }
}

TEST(LevelModel, Log2InHundredthsIsExact) {
    const std::pair<double, int> cases[] = {{1, 0}, {2, 100}, {0.5, -100}, {3, 158}, {0.25, -200}, {1000, 997}, {1.0 / 3, -158}};
    for (auto [x, want] : cases) EXPECT_EQ(Log2Centi(x), want) << x;
}

TEST(LevelModel, ForwardFiguresGlanceAndPlayers) {
    // The one choice of "one choice, one trap": a guesser wins half the time (one bit).
    Board b = Make({"...#", ".#.#", "...#", "#..#"});
    LevelModel m = AnalyzeLevel(b);
    EXPECT_EQ(m.GuessingCentibits, 100);
    EXPECT_EQ(m.FewestSwipes, m.Shortest);
    EXPECT_LE(m.ForwardStates, m.States);
    EXPECT_EQ(m.TrapHidden.size(), m.TrapDepths.size());
    EXPECT_EQ(m.LastingTraps(), 1);
    ASSERT_TRUE(m.Played);
    for (PlayerKind k : kAllPlayers) {
        const PlayerFigures& f = m.Player(k);
        EXPECT_EQ(f.Runs, 16) << PlayerName(k);
        EXPECT_GE(f.MeanSwipes100, 100 * m.FewestSwipes) << PlayerName(k);
    }
    // Players who remember where they were stuck always win a board this small.
    EXPECT_EQ(m.Player(PlayerKind::Greedy).Failures, 0);
    // The same seed plays the same tries.
    LevelModel again = AnalyzeLevel(b);
    for (PlayerKind k : kAllPlayers) EXPECT_EQ(again.Player(k).MeanSwipes100, m.Player(k).MeanSwipes100);

    // A board that needs no choice: no bits, the fewest swipes for everyone.
    LevelModel plain = AnalyzeLevel(Make({"..", ".."}));
    EXPECT_EQ(plain.GuessingCentibits, 0);
    EXPECT_EQ(plain.Waste100(PlayerKind::Random), 0);
}

TEST(LevelModel, GlanceTest) {
    Board b = Make({"....", "....", "....", "...."});
    TrainState st = SetupTrain(b).State;
    EXPECT_TRUE(PassesGlance(b, st));
    // Up the first column, then right along the top: the rest is one open field.
    ApplySwipe(b, st, Direction::Top);
    ApplySwipe(b, st, Direction::Right);
    EXPECT_TRUE(PassesGlance(b, st));
    // Down the last column cuts nothing off, and leaves one field joined to the head.
    ApplySwipe(b, st, Direction::Bottom);
    EXPECT_TRUE(PassesGlance(b, st));

    // Up the second column of a 3-wide board cuts the first column off from the head.
    Board c = Make({"...", "...", "...", "#.."});
    TrainState cut = SetupTrain(c).State;
    ApplySwipe(c, cut, Direction::Top);
    EXPECT_FALSE(PassesGlance(c, cut)) << DrawBoard(c, &cut);
}

TEST(LevelModel, PuzzleSignatureSeesMirrorsAndPlainCells) {
    // One way in, so that the mirror image enters at the mirrored cell.
    LevelData a = LevelFromAscii({"..>.", "....", "#.##"});
    LevelData flippedX = LevelFromAscii({".<..", "....", "##.#"});
    LevelData withCar = LevelFromAscii({"..>c", "....", "#.##"});
    LevelData other = LevelFromAscii({"..<.", "....", "#.##"});
    ASSERT_TRUE(PuzzleSignature(a));
    EXPECT_EQ(PuzzleSignature(a), PuzzleSignature(flippedX));
    EXPECT_EQ(PuzzleSignature(a), PuzzleSignature(withCar));
    EXPECT_NE(PuzzleSignature(a), PuzzleSignature(other));
}
