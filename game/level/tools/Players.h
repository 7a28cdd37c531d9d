#pragma once
// Simulated players: seeded, deterministic strategies that play a level over its move graph
// the way kinds of people do, so that the tools can measure what a level costs a player
// instead of guessing it from state counts. docs/levels.md describes each one.
#include <array>
#include <cstdint>
#include <vector>

#include "game/level/rules/MoveGraph.h"

namespace rf {

enum class PlayerKind : uint8_t {
    Random,    // swipes at random among the forward moves that move the train
    Greedy,    // avoids a move that leaves it stuck at once
    TwoAhead,  // avoids a move after which every next move leaves it stuck
    Spatial,   // only makes moves whose result passes the glance test (when it can)
};
constexpr PlayerKind kAllPlayers[] = {PlayerKind::Random, PlayerKind::Greedy, PlayerKind::TwoAhead,
                                      PlayerKind::Spatial};
constexpr int kPlayerKinds = 4;
const char* PlayerName(PlayerKind k);

// The glance test: what a player sees at once on a standing train. Every free cell (not on the
// train's path, or a bridge crossed fewer than twice) is joined to the head through free cells,
// and at most one free cell that is not a bridge has one or no free neighbours (the head counts
// as a neighbour). A state that passes cannot be ruled out by looking.
// alsoBlocked: a cell read as a block (a generator trying a stop before placing it).
bool PassesGlance(const Board& board, const TrainState& state, const Coord* alsoBlocked = nullptr);

struct PlayerFigures {
    int Runs = 0;
    int Failures = 0;       // tries that did not win within the swipe budget
    int MeanSwipes100 = 0;  // mean swipes of the winning tries, in hundredths (the budget when none won)
    // Failure rate in whole percent, rounded down.
    int FailPercent() const { return Runs ? Failures * 100 / Runs : 0; }
};

struct PlayOptions {
    int Runs = 16;      // tries per kind, each with its own seed
    int Budget = 250;   // swipes per try (backing up and restarting count)
    uint64_t Seed = 1;  // the tries of a level are the same for the same seed
};

// Plays one level's graph (explored with keepStates, so that the glance test can see the
// train). Every swipe is drawn from a seeded generator of fixed width: the figures are the
// same on every platform.
class PlaySimulator {
public:
    PlaySimulator(const Board& board, const MoveGraph& graph);
    PlayerFigures Play(PlayerKind kind, const PlayOptions& options = {});
    // Whether a node's train passes the glance test (cached).
    bool Glance(int32_t node);

private:
    // Swipes of one try; -1 when it did not win within the budget.
    int PlayOnce(PlayerKind kind, int budget, uint64_t seed);
    bool Stuck(int32_t node) const;
    bool Keeps(PlayerKind kind, int32_t child, const std::vector<uint8_t>& dead);

    const Board& m_board;
    const MoveGraph& m_graph;
    std::vector<int8_t> m_glance;  // -1 unknown, else 0/1
};

}  // namespace rf
