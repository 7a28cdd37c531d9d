/*
 * Simulates players of differing foresight on a level's move graph and reports how often they win
 * and in how many swipes. Play runs many seeded games; in each, PlayOnce walks from node to node,
 * lets Keeps discard moves this kind of player would see through, and picks at random among the
 * rest. The kinds therefore differ only in that filter and in whether they remember dead ends.
 * Glance results are cached per node and shared by all games of one simulator, while the memory of
 * dead ends lasts for a single game.
 */
#include "game/level/tools/Players.h"

#include <algorithm>

#include "engine/rng.h"

namespace rf {

namespace {

// Memory also decides how a blocked player goes on: with it the player backs up where it can,
// without it the level starts again.
bool Remembers(PlayerKind k) { return k != PlayerKind::Random; }

}  // namespace

const char* PlayerName(PlayerKind k) {
    switch (k) {
        case PlayerKind::Random: return "random";
        case PlayerKind::Greedy: return "greedy";
        case PlayerKind::TwoAhead: return "two-ahead";
        case PlayerKind::Spatial: return "spatial";
    }
    return "?";
}

// Tests cheaply whether the cells still to be covered could be, without searching for a route. It
// can pass a position that is lost, so true is no proof of a win. `alsoBlocked`, when given, takes
// one more cell out of the free ones.
bool PassesGlance(const Board& board, const TrainState& state, const Coord* alsoBlocked) {
    const int cells = board.CellCount();
    std::vector<uint8_t> visits(static_cast<size_t>(cells), 0);
    for (const Coord& c : state.Path)
        if (c.Height == 0 && board.Contains(c)) {
            uint8_t& v = visits[static_cast<size_t>(board.CellIndex(c))];
            // Counting stops at 2 because the test below never needs to tell more visits apart.
            if (v < 2) ++v;
        }
    std::vector<uint8_t> free(static_cast<size_t>(cells), 0);
    int freeCount = 0;
    for (const BoardCell& cell : board.Cells()) {
        if (!cell.Present || !cell.IsPassable()) continue;
        if (alsoBlocked && cell.Cell.Row == alsoBlocked->Row && cell.Cell.Col == alsoBlocked->Col) continue;
        auto i = static_cast<size_t>(board.CellIndex(cell.Cell));
        // A plain cell is used up by one visit, a bridge by two, so a bridge crossed once still
        // counts as free.
        if (visits[i] < (cell.IsBridge() ? 2 : 1)) {
            free[i] = 1;
            ++freeCount;
        }
    }
    const Coord head = state.HeadCoord();
    // The At check comes first so that a neighbour off the board is never turned into an index.
    auto isFree = [&](Coord c) { return board.At(c) && free[static_cast<size_t>(board.CellIndex(c))]; };
    auto isHead = [&](Coord c) { return c.Row == head.Row && c.Col == head.Col; };

    // Joined to the head: a walk over free cells from the head's neighbours.
    std::vector<uint8_t> seen(static_cast<size_t>(cells), 0);
    std::vector<Coord> queue;
    for (Coord n : {head.Top(), head.Bottom(), head.Left(), head.Right()})
        if (isFree(n) && !seen[static_cast<size_t>(board.CellIndex(n))]) {
            seen[static_cast<size_t>(board.CellIndex(n))] = 1;
            queue.push_back(n);
        }
    for (size_t k = 0; k < queue.size(); ++k) {
        // Copied, not referenced, because the push_back below may move the queue's storage.
        Coord c = queue[k];
        for (Coord n : {c.Top(), c.Bottom(), c.Left(), c.Right()})
            if (isFree(n) && !seen[static_cast<size_t>(board.CellIndex(n))]) {
                seen[static_cast<size_t>(board.CellIndex(n))] = 1;
                queue.push_back(n);
            }
    }
    // Fewer cells reached than counted means some free cell is cut off from the head. With no free
    // cells left both numbers are 0 and the test passes.
    if (static_cast<int>(queue.size()) != freeCount) return false;

    // Dead ends: a free plain cell with at most one way in can only be where the train ends.
    int deadEnds = 0;
    for (const Coord& c : queue) {
        if (board.At(c)->IsBridge()) continue;
        int ways = 0;
        // The head counts as a way in, since the train can enter from there; a free cell touching
        // the head and one other free cell is no dead end.
        for (Coord n : {c.Top(), c.Bottom(), c.Left(), c.Right()}) ways += isFree(n) || isHead(n);
        if (ways <= 1 && ++deadEnds > 1) return false;
    }
    return true;
}

PlaySimulator::PlaySimulator(const Board& board, const MoveGraph& graph)
    : m_board(board), m_graph(graph), m_glance(static_cast<size_t>(graph.Size()), -1) {}

bool PlaySimulator::Glance(int32_t node) {
    int8_t& g = m_glance[static_cast<size_t>(node)];
    // -1 means not yet looked at; 0 and 1 are remembered answers, so the board walk runs at most
    // once per node. A won node passes without it.
    if (g < 0) g = m_graph.At(node).Won || PassesGlance(m_board, m_graph.StateAt(node)) ? 1 : 0;
    return g != 0;
}

// Looks at forward moves only: a stuck node may still have a move that backs up.
bool PlaySimulator::Stuck(int32_t node) const {
    const MoveGraph::Node& n = m_graph.At(node);
    if (n.Won) return false;
    for (Direction d : kAllDirections)
        if (n.IsForward(d)) return false;
    return true;
}

bool PlaySimulator::Keeps(PlayerKind kind, int32_t child, const std::vector<uint8_t>& dead) {
    switch (kind) {
        case PlayerKind::Random: return true;
        case PlayerKind::Greedy: return !Stuck(child);
        case PlayerKind::TwoAhead: {
            const MoveGraph::Node& c = m_graph.At(child);
            if (c.Won) return true;
            for (Direction d : kAllDirections) {
                if (!c.IsForward(d)) continue;
                int32_t g = c.Next[static_cast<size_t>(d)];
                // One good second move is enough. It must lead to a node that is neither stuck nor
                // already ruled out in this game.
                if (!dead[static_cast<size_t>(g)] && !Stuck(g)) return true;
            }
            return false;
        }
        case PlayerKind::Spatial: return !Stuck(child) && Glance(child);
    }
    return true;
}

// Returns the swipes used to win, or -1 when the budget runs out first. The same kind, budget and
// seed replay the same game.
int PlaySimulator::PlayOnce(PlayerKind kind, int budget, uint64_t seed) {
    Rng rng(seed);
    const bool memory = Remembers(kind);
    // States this player has found to lead nowhere by forward moves (it saw them end stuck).
    std::vector<uint8_t> dead(static_cast<size_t>(m_graph.Size()), 0);
    int32_t node = MoveGraph::kStart;
    for (int swipes = 0; swipes < budget;) {
        const MoveGraph::Node& n = m_graph.At(node);
        if (n.Won) return swipes;
        std::array<int32_t, 4> options{};
        int count = 0;
        for (Direction d : kAllDirections) {
            if (!n.IsForward(d)) continue;
            int32_t to = n.Next[static_cast<size_t>(d)];
            if (!dead[static_cast<size_t>(to)]) options[static_cast<size_t>(count++)] = to;
        }
        // Counted before the kind of move is known, so backing up and restarting each cost one
        // swipe like a forward move. This also guarantees that the loop ends.
        ++swipes;
        if (count == 0) {
            // No forward move is left that is not already ruled out, so this node is ruled out
            // too; the mark thus spreads back step by step as the player retreats.
            if (memory) dead[static_cast<size_t>(node)] = 1;
            int32_t back = MoveGraph::kNone;
            for (Direction d : kAllDirections)
                if (n.Next[static_cast<size_t>(d)] != MoveGraph::kNone && !n.IsForward(d)) back = n.Next[static_cast<size_t>(d)];
            // The random swiper does not back up: it starts again.
            if (back != MoveGraph::kNone && memory) {
                node = back;
                continue;
            }
            // Restart: a player who has ruled out the start too forgets and tries afresh.
            node = MoveGraph::kStart;
            // Without this reset the start would keep finding its moves ruled out, and the
            // remaining budget would go on restarts.
            if (dead[static_cast<size_t>(node)]) std::fill(dead.begin(), dead.end(), 0);
            continue;
        }
        std::array<int32_t, 4> kept{};
        int keptCount = 0;
        for (int k = 0; k < count; ++k)
            if (Keeps(kind, options[static_cast<size_t>(k)], dead)) kept[static_cast<size_t>(keptCount++)] = options[static_cast<size_t>(k)];
        if (keptCount == 0) {
            // When every move looks bad the player still has to make one, so the filter is dropped
            // and all the options count again.
            kept = options;
            keptCount = count;
        }
        node = kept[static_cast<size_t>(rng.Below(keptCount))];
    }
    // A win on the very last swipe leaves the loop before the check at its top, so it is caught
    // here.
    return m_graph.At(node).Won ? budget : -1;
}

PlayerFigures PlaySimulator::Play(PlayerKind kind, const PlayOptions& options) {
    PlayerFigures f;
    f.Runs = options.Runs;
    int64_t swipes = 0;
    int wins = 0;
    for (int run = 0; run < options.Runs; ++run) {
        // Mixing in the kind and the run number gives each game its own seed while the whole
        // series stays repeatable. The arithmetic is unsigned, so overflow simply wraps.
        uint64_t seed = options.Seed * 0x100000001B3ull + static_cast<uint64_t>(kind) * 0x9E3779B1ull +
                        static_cast<uint64_t>(run) * 0x85EBCA77ull;
        int s = PlayOnce(kind, options.Budget, seed);
        if (s < 0) {
            ++f.Failures;
        } else {
            swipes += s;
            ++wins;
        }
    }
    // Failed games count in Failures but not in the mean: three wins with 50 swipes in total give
    // 1666, or 16.66. Without a win the full budget stands in, so the figure is not mistaken for a
    // quick one.
    f.MeanSwipes100 = wins ? static_cast<int>(swipes * 100 / wins) : options.Budget * 100;
    return f;
}

}  // namespace rf
