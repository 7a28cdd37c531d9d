#pragma once
// The difficulty model: what a level asks of a player, read from its full move graph
// (forward moves and backing up). docs/levels.md explains each figure and the formula.
#include <cstdint>
#include <vector>

#include "game/level/rules/MoveGraph.h"

namespace rf {

struct LevelModel {
    bool Placed = false;    // a train stands on the board
    bool Complete = true;   // every reachable state was explored
    bool Winnable = false;
    int Shortest = 0;       // swipes of a shortest win
    // States on that shortest win with more than one forward move (a move that does not back up).
    int Decisions = 0;
    // One entry per trap: a forward move from a decision state after which the level cannot be
    // won without backing that move out again; the value is its depth, the most further forward
    // moves a player can make inside it before being stuck.
    std::vector<int> TrapDepths;
    int64_t States = 0;          // reachable states
    bool NeedsBackingUp = false;  // no win from the start by forward moves alone
    std::vector<Direction> Solution;
    int Difficulty = 0;

    int Traps() const { return static_cast<int>(TrapDepths.size()); }
    int DeepTraps(int minDepth = 3) const;
    int MaxTrapDepth() const;
};

LevelModel AnalyzeLevel(const MoveGraph& graph);
LevelModel AnalyzeLevel(const Board& board, int64_t maxStates = 300'000);

// The one number: L + 2 decisions + 3 traps + sum of min(depth, 6) + 2 log2(states), the last
// rounded to a whole number (in integers: the same on every platform).
int DifficultyOf(const LevelModel& m);

}  // namespace rf
