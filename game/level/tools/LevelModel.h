#pragma once
// The difficulty model: what a level asks of a player, read from its full move graph
// (forward moves and backing up) and from simulated players. docs/levels.md explains each
// figure and the formula. Every figure is a whole number or computed in a way that gives the
// same bits on every platform, so that a pack made from a seed is the same everywhere.
#include <array>
#include <cstdint>
#include <vector>

#include "game/level/rules/MoveGraph.h"
#include "game/level/tools/Players.h"

namespace rf {

struct LevelModel {
    // Guessing bits of a level that cannot be won by forward moves alone.
    static constexpr int kNoForwardWin = 9999;

    bool Placed = false;    // a train stands on the board
    bool Complete = true;   // every reachable state was explored
    bool Winnable = false;
    // Swipes of the model's line: a shortest win by forward moves alone when there is one
    // (else a shortest win, forward moves first among equals). The hint follows the same line.
    int Shortest = 0;
    int FewestSwipes = 0;   // swipes of a shortest win with backing up allowed
    // States on that line with more than one forward move (a move that does not back up).
    int Decisions = 0;
    // One entry per trap: a forward move from a decision state after which the level cannot be
    // won without backing that move out again; the value is its depth, the most further forward
    // moves a player can make inside it before being stuck.
    std::vector<int> TrapDepths;
    // Per trap: whether the state it leads to passes the glance test (it cannot be ruled out by
    // looking). Known only when the model saw the trains (AnalyzeLevel with a board).
    std::vector<uint8_t> TrapHidden;
    int64_t States = 0;          // reachable states
    int64_t ForwardStates = 0;   // states reachable by forward moves alone
    // -log2 of the chance that a player who never backs up and picks uniformly among the
    // forward moves wins, in hundredths of a bit (kNoForwardWin when that chance is 0).
    int GuessingCentibits = 0;
    bool NeedsBackingUp = false;  // no win from the start by forward moves alone
    std::vector<Direction> Solution;
    bool Played = false;  // the simulated players' figures below were measured
    std::array<PlayerFigures, kPlayerKinds> Players{};
    int Difficulty = 0;

    int Traps() const { return static_cast<int>(TrapDepths.size()); }
    int DeepTraps(int minDepth = 3) const;
    int MaxTrapDepth() const;
    int HiddenTraps() const;
    // Traps that last: the player can make at least one more forward move inside before being
    // stuck. A trap that ends with the swipe into it shows itself at once.
    int LastingTraps() const { return DeepTraps(1); }
    const PlayerFigures& Player(PlayerKind k) const { return Players[static_cast<size_t>(k)]; }
    // Mean swipes of a player above the fewest, in hundredths.
    int Waste100(PlayerKind k) const { return Player(k).MeanSwipes100 - 100 * FewestSwipes; }
};

struct ModelOptions {
    int64_t MaxStates = 300'000;
    bool Play = true;  // run the simulated players
    PlayOptions Players;
};

// From a graph alone: no glance test and no players (TrapHidden stays empty).
LevelModel AnalyzeLevel(const MoveGraph& graph);
// Every figure; the graph must be explored with keepStates for the glance test and players.
LevelModel AnalyzeLevel(const Board& board, const MoveGraph& graph, const ModelOptions& options = {});
LevelModel AnalyzeLevel(const Board& board, int64_t maxStates = 300'000);
LevelModel AnalyzeLevel(const Board& board, const ModelOptions& options);

// The one number, fitted to the simulated players' effort (docs/levels.md gives the weights and
// how well it predicts them): 0.5 L + 5 hidden traps + 2 guessing bits + 21 log2(forward
// states) - 75, at least 1.
int DifficultyOf(const LevelModel& m);

// log2 of a positive number in hundredths, rounded to nearest, from exact operations only
// (a binary exponent and repeated squaring), so that it is the same on every platform.
int Log2Centi(double x);

}  // namespace rf
