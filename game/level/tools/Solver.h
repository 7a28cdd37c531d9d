#pragma once
// Breadth-first search over train states under the game's own move rules (PlanMove /
// FinishMove): finds a shortest winning swipe sequence or proves that none exists.
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/rules/Train.h"

namespace rf {

struct SolveOptions {
    int64_t MaxStates = 2'000'000;  // give up beyond this many distinct states
};

struct SolveStats {
    int64_t States = 0;     // distinct states reached
    int64_t Expanded = 0;   // states whose swipes were tried
    int64_t DeadEnds = 0;   // expanded states with no forward move left (the player must back up)
    int64_t ForwardMoves = 0;  // forward moves found over all expanded states
    int Depth = 0;             // deepest level searched
    double Branching() const { return Expanded ? static_cast<double>(ForwardMoves) / static_cast<double>(Expanded) : 0; }
};

enum class SolveStatus { Solved, Unsolvable, GaveUp, NoTrain };
const char* SolveStatusName(SolveStatus s);

struct SolveResult {
    SolveStatus Status = SolveStatus::Unsolvable;
    std::vector<Direction> Moves;  // shortest winning sequence when solved
    SolveStats Stats;
};

SolveResult Solve(const Board& board, const SolveOptions& options = {});

struct ReplayResult {
    bool Won = false;
    int FailedMove = -1;  // index of the first move that did not move the train, or that came after a win
    MoveResult LastResult = MoveResult::NotMoved;
    TrainState Final;
};
// Plays a sequence from the start. A win must come with the last move.
ReplayResult Replay(const Board& board, const std::vector<Direction>& moves);

// Compact identity of a standing train: the cells entered since the start as steps, and
// which cars have been collected. Two states with the same key play the same from here.
std::string StateKey(const Board& board, const TrainState& state);
// The standing train a key stands for.
TrainState StateFromKey(const Board& board, const std::string& key);

}  // namespace rf
