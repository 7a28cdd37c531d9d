#include "game/level/tools/LevelModel.h"

#include <algorithm>
#include <cmath>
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

int64_t CountForwardStates(const MoveGraph& g) {
    std::vector<uint8_t> seen(static_cast<size_t>(g.Size()), 0);
    std::vector<int32_t> queue{MoveGraph::kStart};
    seen[0] = 1;
    for (size_t i = 0; i < queue.size(); ++i) {
        const MoveGraph::Node& n = g.At(queue[i]);
        for (Direction d : kAllDirections) {
            if (!n.IsForward(d)) continue;
            auto to = static_cast<size_t>(n.Next[static_cast<size_t>(d)]);
            if (seen[to]) continue;
            seen[to] = 1;
            queue.push_back(static_cast<int32_t>(to));
        }
    }
    return static_cast<int64_t>(queue.size());
}

}  // namespace

int Log2Centi(double x) {
    if (!(x > 0)) return 0;
    int e = 0;
    double m = std::frexp(x, &e) * 2;  // x = m 2^(e-1), m in [1, 2): both steps are exact
    e -= 1;
    constexpr int kBits = 24;
    int64_t frac = 0;
    // Squaring doubles the logarithm: each square at or above 2 gives one more bit.
    for (int i = 1; i <= kBits; ++i) {
        m = m * m;
        if (m >= 2) {
            m /= 2;
            frac |= int64_t{1} << (kBits - i);
        }
    }
    const int64_t fixed = static_cast<int64_t>(e) * (int64_t{1} << kBits) + frac;
    const int64_t num = fixed * 100, den = int64_t{1} << kBits;
    return static_cast<int>(num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den));
}

int LevelModel::DeepTraps(int minDepth) const {
    return static_cast<int>(std::count_if(TrapDepths.begin(), TrapDepths.end(), [&](int d) { return d >= minDepth; }));
}

int LevelModel::MaxTrapDepth() const {
    return TrapDepths.empty() ? 0 : *std::max_element(TrapDepths.begin(), TrapDepths.end());
}

int LevelModel::HiddenTraps() const { return static_cast<int>(std::count(TrapHidden.begin(), TrapHidden.end(), 1)); }

int DifficultyOf(const LevelModel& m) {
    if (!m.Winnable) return 0;
    // Fitted to the simulated players' effort (the mean of the greedy and the spatial player's
    // swipes) over the pack; hundredths throughout, rounded once. docs/levels.md gives the fit.
    const int64_t bits = std::min(m.GuessingCentibits, 2000);
    const int64_t v = 50 * int64_t{m.Shortest} + 500 * int64_t{m.HiddenTraps()} + 2 * bits +
                      21 * int64_t{Log2Centi(static_cast<double>(std::max<int64_t>(1, m.ForwardStates)))} - 7500;
    return static_cast<int>(std::max<int64_t>(1, (v + 50) / 100));
}

LevelModel AnalyzeLevel(const MoveGraph& g) {
    LevelModel m;
    m.Placed = g.Placed();
    if (!m.Placed) return m;
    m.Complete = g.Complete();
    m.States = g.Size();
    m.ForwardStates = CountForwardStates(g);

    // Forward moves always enter cells, so they form a graph without cycles: walk it from the
    // states with the most entered cells down.
    std::vector<int32_t> order(static_cast<size_t>(g.Size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return g.At(a).Front > g.At(b).Front; });
    std::vector<int32_t> longest(order.size(), 0);
    // The guesser's chance to win from each state. Sums and divisions by small whole numbers
    // in one fixed order: the same bits on every platform.
    std::vector<double> chance(order.size(), 0.0);
    for (int32_t i : order) {
        const MoveGraph::Node& n = g.At(i);
        auto at = static_cast<size_t>(i);
        if (n.Won) chance[at] = 1.0;
        double sum = 0;
        int forward = 0;
        for (Direction d : kAllDirections) {
            if (!n.IsForward(d)) continue;
            auto to = static_cast<size_t>(n.Next[static_cast<size_t>(d)]);
            longest[at] = std::max(longest[at], longest[to] + 1);
            sum += chance[to];
            ++forward;
        }
        if (!n.Won && forward > 0) chance[at] = sum / forward;
    }
    const MoveGraph::Node& start = g.At(MoveGraph::kStart);
    m.NeedsBackingUp = start.ForwardDistToWin == MoveGraph::kNone;
    m.GuessingCentibits = chance[MoveGraph::kStart] > 0 ? -Log2Centi(chance[MoveGraph::kStart])
                                                        : LevelModel::kNoForwardWin;

    m.Winnable = start.DistToWin != MoveGraph::kNone;
    if (!m.Winnable) return m;
    m.FewestSwipes = start.DistToWin;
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
                if (!WinnableWithin(g, to)) m.TrapDepths.push_back(longest[static_cast<size_t>(to)]);
            }
        }
        at = n.Next[static_cast<size_t>(taken)];
    }
    m.Difficulty = DifficultyOf(m);
    return m;
}

LevelModel AnalyzeLevel(const Board& board, const MoveGraph& g, const ModelOptions& options) {
    LevelModel m = AnalyzeLevel(g);
    if (!m.Winnable || !g.HasStates()) return m;
    // The traps again, this time looking at the trains they leave.
    int32_t at = MoveGraph::kStart;
    for (Direction taken : m.Solution) {
        const MoveGraph::Node& n = g.At(at);
        int forward = 0;
        for (Direction d : kAllDirections) forward += n.IsForward(d);
        if (forward > 1)
            for (Direction d : kAllDirections) {
                if (d == taken || !n.IsForward(d)) continue;
                int32_t to = n.Next[static_cast<size_t>(d)];
                if (!WinnableWithin(g, to)) m.TrapHidden.push_back(PassesGlance(board, g.StateAt(to)) ? 1 : 0);
            }
        at = n.Next[static_cast<size_t>(taken)];
    }
    if (options.Play && m.Complete) {
        PlaySimulator sim(board, g);
        for (PlayerKind k : kAllPlayers) m.Players[static_cast<size_t>(k)] = sim.Play(k, options.Players);
        m.Played = true;
    }
    m.Difficulty = DifficultyOf(m);
    return m;
}

LevelModel AnalyzeLevel(const Board& board, const ModelOptions& options) {
    MoveGraph g = MoveGraph::Explore(board, options.MaxStates, true);
    return AnalyzeLevel(board, g, options);
}

LevelModel AnalyzeLevel(const Board& board, int64_t maxStates) {
    ModelOptions o;
    o.MaxStates = maxStates;
    return AnalyzeLevel(board, o);
}

}  // namespace rf
