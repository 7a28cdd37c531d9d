#pragma once
// Every state a player can reach from a level's start, with every swipe that moves the train
// (forward and backing up), and for each state the number of swipes to the nearest win.
// The hint and the difficulty model both read it; it is built with the game's own move rules.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/level/rules/StateCodec.h"

namespace rf {

// What a hint tells a player: the next swipe of a shortest way to a win, or, from a state that
// can no longer be won at all (cars collected leave too little trail to back out), to restart.
struct Hint {
    std::optional<Direction> Swipe;
    bool Restart = false;
    bool Any() const { return Swipe || Restart; }
};

// The hint for a standing train found by a breadth-first search from it, for when no complete
// graph of the level is at hand: the first swipe of a shortest win (forward swipes first among
// equals, in the order Top, Right, Bottom, Left), or Restart when the search proves no win is
// left. When the nearest win lies past maxStates, a depth-first search by forward swipes alone
// (the swipe that leaves the fewest onward swipes first) looks for any win within as many
// steps; nothing when that finds none either.
Hint SearchHint(const Board& board, const TrainState& state, int64_t maxStates);

class MoveGraph {
public:
    static constexpr int32_t kNone = -1;
    struct Node {
        std::array<int32_t, 4> Next{kNone, kNone, kNone, kNone};  // by Direction; kNone: the swipe does not move
        uint8_t BackwardMask = 0;                                   // bit d: swipe d backs up
        bool Won = false;
        int32_t Front = 0;            // cells entered since the start (forward moves raise it)
        int32_t DistToWin = kNone;    // swipes to the nearest win; kNone: lost for good
        // Swipes to the nearest win by forward moves alone; kNone: every win needs backing up
        // first (the train stands in a trap, or no win is left).
        int32_t ForwardDistToWin = kNone;
        bool IsForward(Direction d) const {
            return Next[static_cast<size_t>(d)] != kNone && !(BackwardMask & (1u << static_cast<int>(d)));
        }
    };

    // Explores from the start; stops adding states at maxStates (then Complete() is false and
    // distances are only those proven inside the explored part).
    // keepStates: keep each state's key so that StateAt can rebuild the train (the tools).
    static MoveGraph Explore(const Board& board, int64_t maxStates = 2'000'000, bool keepStates = false);

    // The same in steps, so that a level can build its graph a few thousand states a frame:
    // Begin, then Continue until it returns true (Ready). The board must outlive the build.
    static MoveGraph Begin(const Board& board, int64_t maxStates = 2'000'000, bool keepStates = false);
    bool Continue(int32_t stateBudget);
    bool Ready() const { return m_ready; }

    bool Placed() const { return !m_nodes.empty(); }
    bool Complete() const { return m_complete; }
    int32_t Size() const { return static_cast<int32_t>(m_nodes.size()); }
    const Node& At(int32_t i) const { return m_nodes[static_cast<size_t>(i)]; }
    static constexpr int32_t kStart = 0;

    // The node of a standing train, or kNone when it is not one this graph reached.
    int32_t Find(const TrainState& state) const;
    // The first swipe of the way a hint shows: from a state with a win by forward moves alone,
    // the first forward swipe of a shortest such win, so that a player who is not in a trap is
    // never told to back up; from a trap, the first swipe of a shortest win, forward swipes
    // before backing up among equals. Ties go in the order Top, Right, Bottom, Left.
    std::optional<Direction> BestMove(int32_t node) const;
    // Swipes of the way BestMove leads from a node to a win; kNone when none.
    int32_t HintDistance(int32_t node) const;
    // The standing train of a node; only for a graph explored with keepStates.
    bool HasStates() const { return m_keepStates && !m_keys.empty(); }
    TrainState StateAt(int32_t node) const;
    // The hint for a standing train; none when won or not a state of this level.
    Hint HintFor(const TrainState& state) const;
    // The sequence BestMove leads along from a node (empty when none or already won): a
    // shortest win by forward moves alone when there is one.
    std::vector<Direction> ShortestWin(int32_t node) const;

private:
    int32_t Add(const TrainState& s, std::string key);
    void ComputeDistances();

    const Board* m_board = nullptr;
    int64_t m_maxStates = 0;
    std::optional<StateCodec> m_codec;
    std::vector<Node> m_nodes;
    std::vector<std::string> m_keys;
    std::unordered_map<std::string, int32_t> m_index;
    size_t m_expanded = 0;  // nodes whose swipes have been tried
    bool m_complete = true;
    bool m_ready = true;
    bool m_keepStates = false;
};

}  // namespace rf
