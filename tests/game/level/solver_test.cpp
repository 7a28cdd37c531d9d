/*
 * Runs the solver on small hand-drawn boards and checks its verdicts, its search counts and its
 * state keys. Winning move lists go back through Replay, so a solution counts only if playing it
 * on the same board really wins. Boards are drawn with the top row first, while row 0, where the
 * train enters, is the last string.
 */
#include <gtest/gtest.h>

#include "game/level/tools/Ascii.h"
#include "game/level/tools/LevelModel.h"
#include "game/level/tools/Solver.h"

using namespace rf;

namespace {
Board Make(const std::vector<std::string>& lines) { return Board::Build(LevelFromAscii(lines), 0); }
}  // namespace

TEST(Solver, KnownAnswers) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        SolveStatus status;
        int length;  // shortest win; -1 when not solved
    } cases[] = {
        {"open 2x2", {"..", ".."}, SolveStatus::Solved, 3},
        {"a cell that cannot be reached", {".#", ".."}, SolveStatus::Unsolvable, -1},
        {"arrows only", {"<.", ".."}, SolveStatus::Solved, 4},
        {"an arrow that shuts the only way", {".<", ".."}, SolveStatus::Unsolvable, -1},
        {"bridge crossed twice", {"....", "..#.", ".|..", "#..."}, SolveStatus::Solved, 7},
        {"stacked start", {"L...", "####"}, SolveStatus::Solved, 1},
        {"stacked start, backing up needed", {"....", "....", "L...", "####"}, SolveStatus::Solved, -2},
        {"cars to collect", {"c.", "c.", "..", ".."}, SolveStatus::Solved, 3},
        {"no entry and no LongCat", {"..", "##"}, SolveStatus::NoTrain, -1},
    };
    for (const auto& c : cases) {
        Board b = Make(c.lines);
        // For the open 2x2 board the shortest win is up, right, down: the train enters at the
        // bottom left and goes around the other three cells, which gives 3 moves.
        SolveResult r = Solve(b);
        EXPECT_EQ(r.Status, c.status) << c.name << ": " << SolveStatusName(r.Status);
        // A negative length skips this check, so the case marked -2 must be solved but may take
        // any number of moves.
        if (c.length >= 0) {
            EXPECT_EQ(static_cast<int>(r.Moves.size()), c.length) << c.name << ": " << MovesToText(r.Moves);
        }
        if (r.Status == SolveStatus::Solved) {
            ReplayResult replay = Replay(b, r.Moves);
            EXPECT_TRUE(replay.Won) << c.name << ": " << MovesToText(r.Moves);
            EXPECT_GT(AnalyzeLevel(b).Difficulty, 0);
        }
        if (r.Status != SolveStatus::NoTrain) {
            EXPECT_GT(r.Stats.States, 0) << c.name;
        }
    }
}

TEST(Solver, UnsolvableSearchCountsEveryReachableState) {
    // From the start only "up" moves; from there only backing down.
    SolveResult r = Solve(Make({".#", ".."}));
    EXPECT_EQ(r.Status, SolveStatus::Unsolvable);
    // The two states are the train waiting below the entry and its head at the top left. Backing
    // down leads to the first again, which is not counted twice.
    EXPECT_EQ(r.Stats.States, 2);
    EXPECT_EQ(r.Stats.DeadEnds, 1);
}

TEST(Solver, GivesUpAtItsStateLimit) {
    SolveOptions opt;
    opt.MaxStates = 5;
    // Unsolvable (the top-right cell is walled in) and larger than the limit.
    SolveResult r = Solve(Make({"......#.", ".......#", "........", "...#....", "........", "........"}), opt);
    EXPECT_EQ(r.Status, SolveStatus::GaveUp);
    // Only a lower bound, so the search may go somewhat past the limit before it stops.
    EXPECT_GE(r.Stats.States, 5);
}

TEST(Solver, ReplayRejectsMovesThatDoNothingOrComeAfterTheWin) {
    Board b = Make({"..", ".."});
    EXPECT_TRUE(Replay(b, {Direction::Top, Direction::Right, Direction::Bottom}).Won);
    ReplayResult stuck = Replay(b, {Direction::Left});
    EXPECT_FALSE(stuck.Won);
    // FailedMove counts from 0: the swipe left at the start moves nothing, so move 0 fails. Below,
    // the win comes with move 2 and the extra swipe fails as move 3.
    EXPECT_EQ(stuck.FailedMove, 0);
    ReplayResult extra = Replay(b, {Direction::Top, Direction::Right, Direction::Bottom, Direction::Top});
    EXPECT_FALSE(extra.Won);
    EXPECT_EQ(extra.FailedMove, 3);
    EXPECT_FALSE(Replay(b, {Direction::Top}).Won);
}

// The search keeps states as compact keys; a key must give back exactly the train it came from.
TEST(Solver, StateKeysGiveBackTheSameTrain) {
    const std::vector<std::vector<std::string>> layouts = {
        {"c.c.", "....", ".=..", "...."}, {"....", "c...", "L.|.", "####"}, {"||", "||"}, {"<..c", "...."}};
    // A fixed seed makes every run repeat the same swipes. It carries on from layout to layout, so
    // the sequence does not restart for each board.
    uint32_t seed = 1;
    for (const auto& lines : layouts) {
        Board b = Make(lines);
        TrainState s = SetupTrain(b).State;
        for (int step = 0; step < 40; ++step) {
            seed = seed * 1103515245u + 12345u;
            // Uses bits 16 and 17 because the lowest bits of such a generator repeat after a few
            // steps. The first seed is 1103527590; shifted it is 16838, which picks index 2.
            // Swipes that do not move the train are checked as well.
            ApplySwipe(b, s, kAllDirections[(seed >> 16) & 3]);
            TrainState back = StateFromKey(b, StateKey(b, s));
            ASSERT_EQ(back.Path, s.Path) << DrawBoard(b, &s);
            ASSERT_EQ(back.Length, s.Length);
            ASSERT_EQ(back.Eaten, s.Eaten);
            ASSERT_EQ(back.EatenCount, s.EatenCount);
        }
    }
}
