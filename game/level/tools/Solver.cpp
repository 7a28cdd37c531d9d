/*
 * Keeps each distinct train state once in a single vector, which serves at the same time as search
 * queue, visited list and tree of parents. Solve decodes a state from its key, tries the four
 * swipes, appends the states not seen before, and reads the winning moves back along the parents.
 * Replay needs no search and plays given moves through ApplySwipe. Each codec here is built from
 * the start state SetupTrain gives for the board.
 */
#include "game/level/tools/Solver.h"

#include <algorithm>
#include <unordered_set>

#include "game/level/rules/StateCodec.h"

namespace rf {

namespace {

// Parent is the index in `nodes` of the state this one was reached from, -1 for the start; Move is
// the swipe that led here, a mere placeholder in the start node.
struct Node {
    std::string Key;
    int32_t Parent;
    Direction Move;
};

}  // namespace

const char* SolveStatusName(SolveStatus s) {
    switch (s) {
        case SolveStatus::Solved: return "solved";
        case SolveStatus::Unsolvable: return "unsolvable";
        case SolveStatus::GaveUp: return "gave up";
        case SolveStatus::NoTrain: return "no train";
    }
    return "?";
}

std::string StateKey(const Board& board, const TrainState& state) {
    TrainState start = SetupTrain(board).State;
    return StateCodec(board, start).Encode(state);
}

// Pass the board the key was made with: the codec decodes against that board's start.
TrainState StateFromKey(const Board& board, const std::string& key) {
    TrainState start = SetupTrain(board).State;
    return StateCodec(board, start).Decode(key);
}

SolveResult Solve(const Board& board, const SolveOptions& options) {
    SolveResult result;
    TrainState start = SetupTrain(board).State;
    if (!start.Placed) {
        result.Status = SolveStatus::NoTrain;
        return result;
    }
    StateCodec codec(board, start);
    std::vector<Node> nodes;
    nodes.push_back({codec.Encode(start), -1, Direction::Top});

    // The set holds indices and compares the keys behind them, so each key is stored once. The
    // functors point at the vector itself, not its elements, and so survive its reallocation.
    struct Hash {
        const std::vector<Node>* nodes;
        size_t operator()(int32_t i) const { return std::hash<std::string>()((*nodes)[static_cast<size_t>(i)].Key); }
    };
    struct Eq {
        const std::vector<Node>* nodes;
        bool operator()(int32_t a, int32_t b) const {
            return (*nodes)[static_cast<size_t>(a)].Key == (*nodes)[static_cast<size_t>(b)].Key;
        }
    };
    std::unordered_set<int32_t, Hash, Eq> seen(1024, Hash{&nodes}, Eq{&nodes});
    seen.insert(0);

    auto finish = [&](int32_t winner) {
        result.Status = SolveStatus::Solved;
        // Stops at the start because its Parent is -1, which leaves its placeholder Move out.
        for (int32_t i = winner; nodes[static_cast<size_t>(i)].Parent >= 0; i = nodes[static_cast<size_t>(i)].Parent)
            result.Moves.push_back(nodes[static_cast<size_t>(i)].Move);
        std::reverse(result.Moves.begin(), result.Moves.end());
    };

    if (CheckSuccess(board, start)) {
        finish(0);
        result.Stats.States = 1;
        return result;
    }
    size_t levelBegin = 0;
    int depth = 0;
    while (levelBegin < nodes.size()) {
        // Fixed before the loop because `nodes` grows during it: what is appended now belongs to
        // the next level. Finishing a level before the next is what makes the first win a shortest
        // one.
        size_t levelEnd = nodes.size();
        ++depth;
        for (size_t n = levelBegin; n < levelEnd; ++n) {
            TrainState state = codec.Decode(nodes[n].Key);
            ++result.Stats.Expanded;
            int forward = 0;
            for (Direction d : kAllDirections) {
                MovePlan plan = PlanMove(board, state, d);
                if (!plan.Moved) continue;
                // Counted before the duplicate test, so a forward move into a known state still
                // keeps this one from being a dead end.
                if (!plan.Backward) ++forward;
                TrainState next = state;
                MoveOutcome out = FinishMove(board, next, plan);
                // The node must be in the vector before the insert, since hashing looks its key up
                // by index; a duplicate is popped again.
                nodes.push_back({codec.Encode(next), static_cast<int32_t>(n), d});
                auto id = static_cast<int32_t>(nodes.size() - 1);
                if (!seen.insert(id).second) {
                    nodes.pop_back();
                    continue;
                }
                // Tested before the state limit, so a win that reaches MaxStates still counts as
                // solved.
                if (out.Result == MoveResult::Success) {
                    result.Stats.ForwardMoves += forward;
                    result.Stats.States = static_cast<int64_t>(nodes.size());
                    result.Stats.Depth = depth;
                    finish(id);
                    return result;
                }
                if (static_cast<int64_t>(nodes.size()) >= options.MaxStates) {
                    result.Status = SolveStatus::GaveUp;
                    result.Stats.States = static_cast<int64_t>(nodes.size());
                    result.Stats.Depth = depth;
                    return result;
                }
            }
            result.Stats.ForwardMoves += forward;
            if (forward == 0) ++result.Stats.DeadEnds;
        }
        levelBegin = levelEnd;
        result.Stats.Depth = depth;
    }
    result.Status = SolveStatus::Unsolvable;
    result.Stats.States = static_cast<int64_t>(nodes.size());
    return result;
}

ReplayResult Replay(const Board& board, const std::vector<Direction>& moves) {
    ReplayResult r;
    r.Final = SetupTrain(board).State;
    for (size_t i = 0; i < moves.size(); ++i) {
        // A win with moves left over is a failure. If move index 2 of four wins, the next pass
        // returns FailedMove 3 while LastResult stays Success, which lets a caller tell this from
        // a blocked swipe.
        if (r.Won) {
            r.Won = false;
            r.FailedMove = static_cast<int>(i);
            return r;
        }
        MoveOutcome out = ApplySwipe(board, r.Final, moves[i]);
        r.LastResult = out.Result;
        if (!out.Moved) {
            r.FailedMove = static_cast<int>(i);
            return r;
        }
        r.Won = out.Result == MoveResult::Success;
    }
    return r;
}

}  // namespace rf
