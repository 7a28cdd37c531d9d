#include <gtest/gtest.h>

#include <random>

#include "game/level/LevelPack.h"
#include "game/level/rules/MoveGraph.h"
#include "game/level/tools/Ascii.h"
#include "game/level/tools/LevelModel.h"
#include "game/ui/HintButton.h"

using namespace rf;

namespace {

// A state reached by a random walk of swipes (backing up included), stopping short of a win.
TrainState RandomState(const Board& board, std::mt19937& rng, int steps) {
    TrainState st = SetupTrain(board).State;
    for (int i = 0; i < steps; ++i) {
        Direction d = kAllDirections[rng() % 4];
        TrainState next = st;
        // The swipe is tried on a copy, so one that wins or does not move is simply dropped. It
        // still uses up a step, which means the state may be fewer than the given number of moves
        // from the start.
        MoveOutcome out = ApplySwipe(board, next, d);
        if (out.Moved && out.Result != MoveResult::Success) st = next;
    }
    return st;
}

}  // namespace

TEST(Hint, FollowingHintsFromAnyReachableStateWins) {
    LevelPack pack = LoadLevelPack(DefaultLevelsDir());
    std::mt19937 rng(7);
    int trapped = 0, lost = 0;
    const int layouts = static_cast<int>(pack.Layouts.Datas.size());
    for (int layout = 0; layout < layouts; layout += std::max(1, layouts / 40)) {
        Board board = Board::Build(pack.Layouts.Datas[static_cast<size_t>(layout)], layout);
        MoveGraph graph = MoveGraph::Explore(board);
        ASSERT_TRUE(graph.Complete()) << "layout " << layout;
        for (int sample = 0; sample < 8; ++sample) {
            TrainState st = RandomState(board, rng, static_cast<int>(rng() % 30));
            Hint hint = graph.HintFor(st);
            ASSERT_TRUE(hint.Any()) << "layout " << layout << "\n" << DrawBoard(board, &st);
            if (hint.Restart) {
                // Too little trail left to back out of this one: the hint is to start again.
                ++lost;
                st = SetupTrain(board).State;
            } else if (PlanMove(board, st, *hint.Swipe).Backward) {
                // Backing up only from a trap: no win by forward moves alone is left.
                EXPECT_EQ(graph.At(graph.Find(st)).ForwardDistToWin, MoveGraph::kNone)
                    << "layout " << layout << "\n" << DrawBoard(board, &st);
                ++trapped;
            }
            int dist = graph.HintDistance(graph.Find(st));
            int moves = 0;
            while (auto next = graph.HintFor(st).Swipe) {
                ASSERT_LT(moves, dist) << "layout " << layout << "\n" << DrawBoard(board, &st);
                MoveOutcome out = ApplySwipe(board, st, *next);
                ASSERT_TRUE(out.Moved);
                ++moves;
            }
            EXPECT_EQ(moves, dist) << "layout " << layout;
            EXPECT_TRUE(CheckSuccess(board, st)) << "layout " << layout << "\n" << DrawBoard(board, &st);
        }
    }
    EXPECT_GT(trapped, 0) << "some samples start inside a trap";
    RecordProperty("lost", lost);
}

TEST(Hint, AStateTheGraphNeverReachedHasNoHint) {
    Board board = Board::Build(LevelFromAscii({"..", ".."}), 0);
    MoveGraph graph = MoveGraph::Explore(board);
    TrainState won = SetupTrain(board).State;
    // Each swipe updates the state in place; these three fill the open 2 x 2 board.
    for (Direction d : {Direction::Top, Direction::Right, Direction::Bottom}) ApplySwipe(board, won, d);
    ASSERT_TRUE(CheckSuccess(board, won));
    EXPECT_FALSE(graph.HintFor(won).Any());  // won: nothing left to hint
    EXPECT_FALSE(graph.BestMove(MoveGraph::kNone));
    EXPECT_EQ(graph.BestMove(MoveGraph::kStart), Direction::Top);
    EXPECT_EQ(graph.ShortestWin(MoveGraph::kStart).size(), 3u);
}

TEST(Hint, PriceComesFromItsAssetOrFallsBackToTwenty) {
    EXPECT_EQ(HintPrice::FromJson(ParseJson(R"({"Price": 35})", "p"), "p"), 35);
    // A negative price, text in place of a number and a missing key are all errors when parsing,
    // whereas Load answers an absent asset with the built-in price.
    for (const char* bad : {R"({"Price": -1})", R"({"Price": "x"})", R"({})"})
        EXPECT_THROW(HintPrice::FromJson(ParseJson(bad, "p"), "p"), JsonError) << bad;
    EXPECT_EQ(HintPrice::Load("ui/NoSuchAsset"), HintPrice::BuiltIn);
    EXPECT_EQ(HintPrice::BuiltIn, 20);
}

// The search a board past the graph's budget falls back to: with room for the whole level it
// names a first swipe of a shortest win like the graph, or a restart; with too little room it
// may still find a way that wins (forward swipes, depth first), and a swipe it gives leads on to
// a win.
TEST(Hint, TheSearchFromTheTrainLeadsToAWinWithAnyBudget) {
    LevelPack pack = LoadLevelPack(DefaultLevelsDir());
    std::mt19937 rng(11);
    int given = 0;
    const int layouts = static_cast<int>(pack.Layouts.Datas.size());
    for (int layout = 0; layout < layouts; layout += std::max(1, layouts / 20)) {
        Board board = Board::Build(pack.Layouts.Datas[static_cast<size_t>(layout)], layout);
        MoveGraph graph = MoveGraph::Explore(board);
        for (int trial = 0; trial < 5; ++trial) {
            TrainState start = RandomState(board, rng, static_cast<int>(rng() % 8));
            int32_t node = graph.Find(start);
            ASSERT_NE(node, MoveGraph::kNone);
            const bool winnable = graph.At(node).DistToWin != MoveGraph::kNone;
            Hint whole = SearchHint(board, start, 1'000'000);
            if (!winnable) {
                EXPECT_TRUE(whole.Restart) << "layout " << layout;
                continue;
            }
            ASSERT_TRUE(whole.Swipe) << "layout " << layout;
            EXPECT_EQ(graph.At(graph.At(node).Next[static_cast<size_t>(*whole.Swipe)]).DistToWin,
                      graph.At(node).DistToWin - 1)
                << "a first swipe of a shortest win, layout " << layout;
            // Too little room for a breadth-first answer: a swipe given still leads on to a win.
            for (int64_t budget : {3, 20}) {
                Hint h = SearchHint(board, start, budget);
                EXPECT_FALSE(h.Restart) << "no restart told without seeing every state";
                if (!h.Swipe) continue;
                ++given;
                EXPECT_NE(graph.At(graph.At(node).Next[static_cast<size_t>(*h.Swipe)]).DistToWin, MoveGraph::kNone)
                    << "layout " << layout << ", budget " << budget << "\n" << DrawBoard(board, &start);
            }
        }
    }
    EXPECT_GT(given, 0) << "the small budgets gave no swipe at all";
}
