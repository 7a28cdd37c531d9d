#pragma once
// Traps: states of a level from which no run of forward moves can win any more, so the only way
// on is to back the train up (or to restart). Read off the level's move graph: forward moves
// always enter new cells, so the forward moves of a graph never loop, and whether a state still
// wins forward is settled once per state and kept.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/level/rules/MoveGraph.h"

namespace rf {

class TrapFinder {
public:
    TrapFinder() = default;
    // The graph must outlive the finder, be Ready and Complete: in a graph stopped at its budget
    // the states at its edge have no moves yet and would all look trapped.
    explicit TrapFinder(const MoveGraph& graph) : m_graph(&graph) {}
    const MoveGraph* Graph() const { return m_graph; }

    // Some run of forward moves from `node` wins (true for a won state).
    bool WinsForward(int32_t node);
    // A state of the graph, not won, that no forward move can win from.
    bool Trapped(int32_t node);
    // The swipe that backs the train up from `node`, if any backs it up.
    static std::optional<Direction> BackUpSwipe(const MoveGraph::Node& node);
    // The back-up swipes from a trapped `node` to the nearest state on the way back from which a
    // forward run wins (the last decision); empty when `node` is no trap or backing up never
    // gets there (then only a restart helps).
    std::vector<Direction> BackOut(int32_t node);

private:
    const MoveGraph* m_graph = nullptr;
    std::vector<int8_t> m_winsForward;  // by node: -1 not known yet, 0 no, 1 yes
};

}  // namespace rf
