/*
 * Turns a level's move graph into the figures of the difficulty model. AnalyzeLevel sweeps the
 * graph once to learn, for each state, how many forward moves can still follow and whether they
 * alone can win, then walks one shortest win and probes the forward moves it did not take for
 * traps. DifficultyOf runs last, because it weighs the figures gathered before it.
 */
#include "game/level/tools/LevelModel.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>

namespace rf {

namespace {

// Whether a win is reachable from `from` without backing up out of it: every state on the way
// keeps at least as many entered cells.
bool WinnableWithin(const MoveGraph& g, int32_t from) {
    // Dropping below the number of entered cells held at `from` would mean backing out of the move
    // that led here. Backing up inside the branch stays allowed, so a state with the same count as
    // `from` is still searched.
    const int32_t floor = g.At(from).Front;
    std::vector<int32_t> queue{from};
    std::vector<uint8_t> seen(static_cast<size_t>(g.Size()), 0);
    seen[static_cast<size_t>(from)] = 1;
    for (size_t i = 0; i < queue.size(); ++i) {
        const MoveGraph::Node& n = g.At(queue[i]);
        if (n.Won) return true;
        for (int32_t to : n.Next) {
            if (to == MoveGraph::kNone || seen[static_cast<size_t>(to)] || g.At(to).Front < floor) continue;
            seen[static_cast<size_t>(to)] = 1;
            queue.push_back(to);
        }
    }
    return false;
}

}  // namespace

int LevelModel::DeepTraps(int minDepth) const {
    return static_cast<int>(std::count_if(TrapDepths.begin(), TrapDepths.end(), [&](int d) { return d >= minDepth; }));
}

int LevelModel::MaxTrapDepth() const {
    return TrapDepths.empty() ? 0 : *std::max_element(TrapDepths.begin(), TrapDepths.end());
}

// A trap adds at most 6 for its depth, however deep it is. Example: a shortest win of 5, 2
// decisions, trap depths 1 and 8 and 32 states give 5 + 4 + 6 + (1 + 6) + 10 = 32.
int DifficultyOf(const LevelModel& m) {
    if (!m.Winnable) return 0;
    double depth = 0;
    for (int d : m.TrapDepths) depth += std::min(d, 6);
    double v = m.Shortest + 2.0 * m.Decisions + 3.0 * m.Traps() + depth +
               2.0 * std::log2(static_cast<double>(std::max<int64_t>(1, m.States)));
    return static_cast<int>(std::lround(v));
}

LevelModel AnalyzeLevel(const MoveGraph& g) {
    LevelModel m;
    m.Placed = g.Placed();
    if (!m.Placed) return m;
    m.Complete = g.Complete();
    m.States = g.Size();

    // Forward moves always enter cells, so they form a graph without cycles: walk it from the
    // states with the most entered cells down.
    std::vector<int32_t> order(static_cast<size_t>(g.Size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return g.At(a).Front > g.At(b).Front; });
    std::vector<int32_t> longest(order.size(), 0);
    std::vector<uint8_t> forwardWin(order.size(), 0);
    // A forward move leads to a state that this order has already handled, so longest[to] and
    // forwardWin[to] are final when they are read here.
    for (int32_t i : order) {
        const MoveGraph::Node& n = g.At(i);
        forwardWin[static_cast<size_t>(i)] = n.Won;
        for (Direction d : kAllDirections) {
            if (!n.IsForward(d)) continue;
            auto to = static_cast<size_t>(n.Next[static_cast<size_t>(d)]);
            longest[static_cast<size_t>(i)] = std::max(longest[static_cast<size_t>(i)], longest[to] + 1);
            if (forwardWin[to]) forwardWin[static_cast<size_t>(i)] = 1;
        }
    }
    m.NeedsBackingUp = !forwardWin[MoveGraph::kStart];

    const MoveGraph::Node& start = g.At(MoveGraph::kStart);
    m.Winnable = start.DistToWin != MoveGraph::kNone;
    // Without a win the decision and trap figures stay empty and the difficulty 0, but States and
    // NeedsBackingUp are already set.
    if (!m.Winnable) return m;
    m.Solution = g.ShortestWin(MoveGraph::kStart);
    m.Shortest = static_cast<int>(m.Solution.size());

    int32_t at = MoveGraph::kStart;
    for (Direction taken : m.Solution) {
        const MoveGraph::Node& n = g.At(at);
        int forward = 0;
        for (Direction d : kAllDirections) forward += n.IsForward(d);
        if (forward > 1) {
            ++m.Decisions;
            for (Direction d : kAllDirections) {
                if (d == taken || !n.IsForward(d)) continue;
                int32_t to = n.Next[static_cast<size_t>(d)];
                // The depth leaves out the move into the trap itself, so a wrong move that is
                // stuck at once has depth 0.
                if (!WinnableWithin(g, to)) m.TrapDepths.push_back(longest[static_cast<size_t>(to)]);
            }
        }
        at = n.Next[static_cast<size_t>(taken)];
    }
    m.Difficulty = DifficultyOf(m);
    return m;
}

LevelModel AnalyzeLevel(const Board& board, int64_t maxStates) {
    return AnalyzeLevel(MoveGraph::Explore(board, maxStates));
}

}  // namespace rf
