/*
 * Finds winning ways through the states a train can reach. SearchHint answers for one state by
 * searching from it on the spot, while MoveGraph explores from the level's start once and then
 * answers from stored distances. Both step with PlanMove and FinishMove and recognise a state by
 * its StateCodec key. A graph is started by Begin, grown by Continue until that returns true, and
 * queried after that; Explore does both in one go.
 */
#include "game/level/rules/MoveGraph.h"

#include <algorithm>
#include <deque>

namespace rf {

// Returns a swipe, a restart, or an empty hint; empty means that the train is not placed, has
// already won, or that no win was found within the budget.
Hint SearchHint(const Board& board, const TrainState& state, int64_t maxStates) {
    Hint h;
    if (!state.Placed || CheckSuccess(board, state)) return h;
    StateCodec codec(board, SetupTrain(board).State);
    // Each state keeps the first swipe of the way that reached it.
    std::unordered_map<std::string, Direction> first;
    std::deque<std::pair<TrainState, Direction>> queue;
    // The direction is a filler, since the queue carries the real first swipe. The entry itself
    // matters: it keeps a way back to the start from being queued again.
    first.emplace(codec.Encode(state), Direction::Top);
    auto expand = [&](const TrainState& from, std::optional<Direction> via) -> std::optional<Direction> {
        // Forward swipes go first, so when a forward and a backward swipe both win from here, the
        // forward one is returned.
        for (bool forward : {true, false}) {
            for (Direction d : kAllDirections) {
                MovePlan plan = PlanMove(board, from, d);
                if (!plan.Moved || plan.Backward == forward) continue;
                TrainState next = from;
                FinishMove(board, next, plan);
                Direction way = via ? *via : d;
                if (CheckSuccess(board, next)) return way;
                // The win test comes before this cap, so a state too many to store can still end
                // the search with a win.
                if (static_cast<int64_t>(first.size()) >= maxStates) continue;
                if (first.emplace(codec.Encode(next), way).second) queue.emplace_back(std::move(next), way);
            }
        }
        return std::nullopt;
    };
    if (auto win = expand(state, std::nullopt)) {
        h.Swipe = win;
        return h;
    }
    while (!queue.empty()) {
        auto [at, way] = std::move(queue.front());
        queue.pop_front();
        if (auto win = expand(at, way)) {
            h.Swipe = win;
            return h;
        }
    }
    // Every state was seen and none wins: only a restart helps.
    if (static_cast<int64_t>(first.size()) < maxStates) {
        // States are skipped only once the map is full, and it never shrinks, so a size below the
        // cap proves that nothing was left out.
        h.Restart = true;
        return h;
    }
    // The nearest win lies past the budget: a win by forward swipes alone, looked for depth
    // first with the swipe that leaves the fewest ways on tried first (the train keeps to the
    // edges of what is left), within the same budget. Not the shortest, but a way that wins.
    struct Frame {
        TrainState state;
        std::vector<Direction> left;  // swipes still to try, best last
    };
    auto forwardMoves = [&](const TrainState& s) {
        std::vector<std::pair<int, Direction>> ranked;
        for (Direction d : kAllDirections) {
            MovePlan plan = PlanMove(board, s, d);
            if (!plan.Moved || plan.Backward) continue;
            TrainState next = s;
            FinishMove(board, next, plan);
            int onward = 0;
            for (Direction e : kAllDirections) {
                MovePlan p = PlanMove(board, next, e);
                onward += p.Moved && !p.Backward;
            }
            ranked.emplace_back(onward, d);
        }
        // Most ways on come first because the caller takes from the back: counts 2, 1 and 0 are
        // tried as 0, 1, 2. Among equal counts the later direction goes first.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Direction> out;
        for (const auto& r : ranked) out.push_back(r.second);
        return out;
    };
    std::vector<Frame> stack;
    stack.push_back({state, forwardMoves(state)});
    // Holds one swipe for each frame above the root, so its front is the swipe to play now. The
    // root has none, hence the empty check when a frame is popped.
    std::vector<Direction> way;
    for (int64_t expanded = 0; !stack.empty() && expanded < maxStates; ++expanded) {
        Frame& top = stack.back();
        if (top.left.empty()) {
            stack.pop_back();
            if (!way.empty()) way.pop_back();
            continue;
        }
        Direction d = top.left.back();
        top.left.pop_back();
        TrainState next = top.state;
        FinishMove(board, next, PlanMove(board, top.state, d));
        way.push_back(d);
        if (CheckSuccess(board, next)) {
            h.Swipe = way.front();
            return h;
        }
        std::vector<Direction> onward = forwardMoves(next);
        stack.push_back({std::move(next), std::move(onward)});
    }
    return h;
}

MoveGraph MoveGraph::Explore(const Board& board, int64_t maxStates, bool keepStates) {
    MoveGraph g = Begin(board, maxStates, keepStates);
    while (!g.Continue(1 << 30)) {
    }
    return g;
}

// The graph points at the board until the last Continue, so the board must stay alive and in place
// until then. A train that cannot be placed gives a graph without nodes.
MoveGraph MoveGraph::Begin(const Board& board, int64_t maxStates, bool keepStates) {
    MoveGraph g;
    g.m_keepStates = keepStates;
    TrainState start = SetupTrain(board).State;
    if (!start.Placed) return g;
    g.m_board = &board;
    g.m_maxStates = maxStates;
    g.m_ready = false;
    g.m_codec.emplace(board, start);
    g.Add(start, g.m_codec->Encode(start));
    return g;
}

int32_t MoveGraph::Add(const TrainState& s, std::string key) {
    auto id = static_cast<int32_t>(m_nodes.size());
    // The index takes a copy of the key, as the original is moved into m_keys below. A node's id
    // is its position in both m_nodes and m_keys.
    m_index.emplace(key, id);
    Node n;
    // Path entries gained since the start: a path of 7 with an initial length of 4 gives 3.
    n.Front = static_cast<int32_t>(s.Path.size()) - m_codec->Start().InitialPathLength;
    n.Won = CheckSuccess(*m_board, s);
    m_nodes.push_back(n);
    m_keys.push_back(std::move(key));
    return id;
}

bool MoveGraph::Continue(int32_t stateBudget) {
    if (m_ready) return true;
    const Board& board = *m_board;
    // The node list doubles as the breadth-first queue: Add appends at the end and m_expanded
    // marks the next node to expand, so a later call resumes where this one stopped.
    for (int32_t done = 0; m_expanded < m_nodes.size() && done < stateBudget; ++m_expanded, ++done) {
        const size_t i = m_expanded;
        if (m_nodes[i].Won) continue;  // nothing is played after a win
        TrainState state = m_codec->Decode(m_keys[i]);
        for (Direction d : kAllDirections) {
            MovePlan plan = PlanMove(board, state, d);
            if (!plan.Moved) continue;
            TrainState next = state;
            FinishMove(board, next, plan);
            std::string key = m_codec->Encode(next);
            int32_t to;
            auto it = m_index.find(key);
            if (it != m_index.end()) {
                to = it->second;
            } else if (static_cast<int64_t>(m_nodes.size()) < m_maxStates) {
                to = Add(next, std::move(key));
            } else {
                // At the cap a move to a new state gets no link, while moves to known states are
                // still recorded.
                m_complete = false;
                continue;
            }
            // Taken only after Add, which can reallocate m_nodes and would leave an earlier
            // reference dangling.
            Node& n = m_nodes[i];
            n.Next[static_cast<size_t>(d)] = to;
            if (plan.Backward) n.BackwardMask = static_cast<uint8_t>(n.BackwardMask | (1u << static_cast<int>(d)));
        }
    }
    if (m_expanded < m_nodes.size()) return false;
    ComputeDistances();
    // Without the keys StateAt has nothing to decode, but Find still works because the index has
    // its own copies.
    if (!m_keepStates) {
        m_keys.clear();
        m_keys.shrink_to_fit();
    }
    m_board = nullptr;
    m_ready = true;
    return true;
}

// Distances to the nearest win: breadth-first from every win over the reversed moves.
void MoveGraph::ComputeDistances() {
    std::vector<std::vector<int32_t>> into(m_nodes.size());
    std::deque<int32_t> queue;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        for (int32_t to : m_nodes[i].Next)
            if (to != kNone) into[static_cast<size_t>(to)].push_back(static_cast<int32_t>(i));
        if (m_nodes[i].Won) {
            m_nodes[i].DistToWin = 0;
            queue.push_back(static_cast<int32_t>(i));
        }
    }
    while (!queue.empty()) {
        int32_t at = queue.front();
        queue.pop_front();
        for (int32_t from : into[static_cast<size_t>(at)]) {
            Node& n = m_nodes[static_cast<size_t>(from)];
            // The first arrival is the shortest, since the queue hands out nodes in order of
            // distance; later arrivals are ignored.
            if (n.DistToWin != kNone) continue;
            n.DistToWin = m_nodes[static_cast<size_t>(at)].DistToWin + 1;
            queue.push_back(from);
        }
    }
    // Forward moves always enter cells, so they never lead back to a state: walking the states
    // from the most entered cells down settles every forward successor first.
    std::vector<int32_t> order(m_nodes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return m_nodes[static_cast<size_t>(a)].Front > m_nodes[static_cast<size_t>(b)].Front;
    });
    for (int32_t i : order) {
        Node& n = m_nodes[static_cast<size_t>(i)];
        if (n.Won) {
            n.ForwardDistToWin = 0;
            continue;
        }
        for (Direction d : kAllDirections) {
            if (!n.IsForward(d)) continue;
            int32_t f = m_nodes[static_cast<size_t>(n.Next[static_cast<size_t>(d)])].ForwardDistToWin;
            // One more than the best forward successor: successors at 4 and 2 give 3. A node whose
            // forward moves all lack a win keeps kNone.
            if (f != kNone && (n.ForwardDistToWin == kNone || f + 1 < n.ForwardDistToWin)) n.ForwardDistToWin = f + 1;
        }
    }
}

TrainState MoveGraph::StateAt(int32_t node) const { return m_codec->Decode(m_keys[static_cast<size_t>(node)]); }

int32_t MoveGraph::Find(const TrainState& state) const {
    // A path shorter than the starting one belongs to no node, so it is turned away before
    // encoding.
    if (!m_codec || state.Path.size() < static_cast<size_t>(m_codec->Start().InitialPathLength)) return kNone;
    auto it = m_index.find(m_codec->Encode(state));
    return it == m_index.end() ? kNone : it->second;
}

std::optional<Direction> MoveGraph::BestMove(int32_t node) const {
    if (node == kNone) return std::nullopt;
    const Node& n = At(node);
    if (n.DistToWin <= 0) return std::nullopt;
    // A forward win is preferred even when it is longer: with 5 swipes forward or 3 with backing
    // up, the way of 5 is taken. Each step goes to a neighbour exactly one closer, so following it
    // again reaches the win.
    if (n.ForwardDistToWin != kNone) {
        for (Direction d : kAllDirections)
            if (n.IsForward(d) && At(n.Next[static_cast<size_t>(d)]).ForwardDistToWin == n.ForwardDistToWin - 1)
                return d;
    }
    for (bool forward : {true, false})
        for (Direction d : kAllDirections) {
            int32_t to = n.Next[static_cast<size_t>(d)];
            if (to != kNone && n.IsForward(d) == forward && At(to).DistToWin == n.DistToWin - 1) return d;
        }
    return std::nullopt;
}

int32_t MoveGraph::HintDistance(int32_t node) const {
    if (node == kNone || At(node).DistToWin == kNone) return kNone;
    // Inside a trap the way follows the nearest win until forward moves alone can win, then
    // the shortest forward win from there: count it out.
    int32_t swipes = 0;
    // Each pass lowers DistToWin by one and a win has a forward distance of 0, so the loop ends.
    // Two swipes out of a trap followed by a forward win of 4 give 6.
    while (At(node).ForwardDistToWin == kNone) {
        node = At(node).Next[static_cast<size_t>(*BestMove(node))];
        ++swipes;
    }
    return swipes + At(node).ForwardDistToWin;
}

Hint MoveGraph::HintFor(const TrainState& state) const {
    Hint h;
    if (!m_ready) return h;
    int32_t node = Find(state);
    if (node == kNone || At(node).Won) return h;
    if (At(node).DistToWin == kNone) {
        // A restart is suggested only if the start itself can reach a win; otherwise the hint
        // stays empty.
        h.Restart = At(kStart).DistToWin != kNone;
        return h;
    }
    h.Swipe = BestMove(node);
    return h;
}

// Follows BestMove until it has no answer, which at a win gives an empty list. As forward ways are
// preferred, the result can be longer than DistToWin; when a win is reachable its length equals
// HintDistance.
std::vector<Direction> MoveGraph::ShortestWin(int32_t node) const {
    std::vector<Direction> moves;
    while (auto d = BestMove(node)) {
        moves.push_back(*d);
        node = At(node).Next[static_cast<size_t>(*d)];
    }
    return moves;
}

}  // namespace rf
