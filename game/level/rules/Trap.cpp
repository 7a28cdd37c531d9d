#include "game/level/rules/Trap.h"

#include <utility>

namespace rf {

bool TrapFinder::WinsForward(int32_t start) {
    if (!m_graph || start < 0 || start >= m_graph->Size()) return false;
    if (m_winsForward.size() != static_cast<size_t>(m_graph->Size()))
        m_winsForward.assign(static_cast<size_t>(m_graph->Size()), -1);
    // Depth first over forward moves, with an explicit stack: a long board makes deep runs.
    std::vector<std::pair<int32_t, int>> stack{{start, 0}};  // node, next direction to try
    while (!stack.empty()) {
        auto& [node, dir] = stack.back();
        int8_t& known = m_winsForward[static_cast<size_t>(node)];
        if (known < 0 && m_graph->At(node).Won) known = 1;
        if (known >= 0) {
            const bool wins = known == 1;
            stack.pop_back();
            if (!stack.empty() && wins) m_winsForward[static_cast<size_t>(stack.back().first)] = 1;
            continue;
        }
        const MoveGraph::Node& n = m_graph->At(node);
        if (dir >= 4) {
            known = 0;  // every forward move was tried and none won
            continue;
        }
        const Direction d = static_cast<Direction>(dir++);
        if (!n.IsForward(d)) continue;
        const int32_t next = n.Next[static_cast<size_t>(d)];
        if (next != MoveGraph::kNone && next != node) stack.push_back({next, 0});
    }
    return m_winsForward[static_cast<size_t>(start)] == 1;
}

bool TrapFinder::Trapped(int32_t node) {
    if (!m_graph || node < 0 || node >= m_graph->Size() || m_graph->At(node).Won) return false;
    return !WinsForward(node);
}

std::optional<Direction> TrapFinder::BackUpSwipe(const MoveGraph::Node& node) {
    for (int d = 0; d < 4; ++d)
        if ((node.BackwardMask & (1u << d)) && node.Next[static_cast<size_t>(d)] != MoveGraph::kNone)
            return static_cast<Direction>(d);
    return std::nullopt;
}

std::vector<Direction> TrapFinder::BackOut(int32_t node) {
    std::vector<Direction> swipes;
    if (!Trapped(node)) return swipes;
    // Every back-up gives back cells, so the walk ends within as many steps as the graph has states.
    for (int32_t steps = 0; steps < m_graph->Size(); ++steps) {
        std::optional<Direction> back = BackUpSwipe(m_graph->At(node));
        if (!back) return {};
        swipes.push_back(*back);
        node = m_graph->At(node).Next[static_cast<size_t>(*back)];
        if (WinsForward(node)) return swipes;
    }
    return {};
}

}  // namespace rf
