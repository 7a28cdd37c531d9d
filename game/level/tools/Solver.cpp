#include "game/level/tools/Solver.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace rf {

namespace {

// Ordinal of each car-to-collect cell, for the collected bits of a key.
std::vector<int> CarOrdinals(const Board& board) {
    std::vector<int> ord(static_cast<size_t>(board.CellCount()), -1);
    int n = 0;
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c)
            if (board.At(Coord(r, c))->IsSnakePiece()) ord[static_cast<size_t>(board.CellIndex(Coord(r, c)))] = n++;
    return ord;
}

class KeyCodec {
public:
    static constexpr int kCountBytes = 3;

    KeyCodec(const Board& board, const TrainState& start)
        : m_start(start), m_ordinals(CarOrdinals(board)) {
        for (int o : m_ordinals) m_cars = std::max(m_cars, o + 1);
    }

    // The entries in front of the start's entries, walked from the start toward the head.
    std::string Encode(const TrainState& s) const {
        int front = static_cast<int>(s.Path.size()) - m_start.InitialPathLength;
        std::string key;
        key.reserve(static_cast<size_t>(kCountBytes + (front + 3) / 4 + (m_cars + 7) / 8));
        for (int b = 0; b < kCountBytes; ++b) key.push_back(static_cast<char>((front >> (8 * b)) & 0xff));
        uint8_t acc = 0;
        int bits = 0;
        for (int i = front - 1; i >= 0; --i) {
            Coord step = s.Path[static_cast<size_t>(i)] - s.Path[static_cast<size_t>(i) + 1];
            auto d = StepDirection(step);
            acc = static_cast<uint8_t>(acc | (static_cast<int>(d ? *d : Direction::Top) << bits));
            bits += 2;
            if (bits == 8) {
                key.push_back(static_cast<char>(acc));
                acc = 0;
                bits = 0;
            }
        }
        if (bits) key.push_back(static_cast<char>(acc));
        std::vector<uint8_t> eaten(static_cast<size_t>((m_cars + 7) / 8), 0);
        for (size_t i = 0; i < m_ordinals.size(); ++i)
            if (m_ordinals[i] >= 0 && s.Eaten[i]) eaten[static_cast<size_t>(m_ordinals[i] / 8)] |= 1 << (m_ordinals[i] % 8);
        key.append(eaten.begin(), eaten.end());
        return key;
    }

    TrainState Decode(const std::string& key) const {
        TrainState s = m_start;
        int front = 0;
        for (int b = 0; b < kCountBytes; ++b) front |= static_cast<uint8_t>(key[static_cast<size_t>(b)]) << (8 * b);
        std::vector<Coord> cells(static_cast<size_t>(front));
        Coord at = m_start.Path[0];
        for (int k = 0; k < front; ++k) {
            auto byte = static_cast<uint8_t>(key[static_cast<size_t>(kCountBytes + k / 4)]);
            auto d = static_cast<Direction>((byte >> ((k % 4) * 2)) & 3);
            at = GetNextCoord(at, d);
            cells[static_cast<size_t>(front - 1 - k)] = at;
        }
        s.Path.insert(s.Path.begin(), cells.begin(), cells.end());
        size_t eatenAt = static_cast<size_t>(kCountBytes + (front + 3) / 4);
        for (size_t i = 0; i < m_ordinals.size(); ++i) {
            int o = m_ordinals[i];
            if (o < 0) continue;
            if (static_cast<uint8_t>(key[eatenAt + static_cast<size_t>(o / 8)]) & (1 << (o % 8))) {
                s.Eaten[i] = 1;
                ++s.EatenCount;
            }
        }
        s.Length = m_start.Length + s.EatenCount;
        return s;
    }

private:
    const TrainState& m_start;
    std::vector<int> m_ordinals;
    int m_cars = 0;
};

struct Node {
    std::string Key;
    int32_t Parent;
    Direction Move;
};

}  // namespace

const char* SolveStatusName(SolveStatus s) {
    switch (s) {
        case SolveStatus::Solved: return "solved";
        case SolveStatus::Unsolvable: return "unsolvable";
        case SolveStatus::GaveUp: return "gave up";
        case SolveStatus::NoTrain: return "no train";
    }
    return "?";
}

std::string StateKey(const Board& board, const TrainState& state) {
    TrainState start = SetupTrain(board).State;
    return KeyCodec(board, start).Encode(state);
}

TrainState StateFromKey(const Board& board, const std::string& key) {
    TrainState start = SetupTrain(board).State;
    return KeyCodec(board, start).Decode(key);
}

SolveResult Solve(const Board& board, const SolveOptions& options) {
    SolveResult result;
    TrainState start = SetupTrain(board).State;
    if (!start.Placed) {
        result.Status = SolveStatus::NoTrain;
        return result;
    }
    KeyCodec codec(board, start);
    std::vector<Node> nodes;
    nodes.push_back({codec.Encode(start), -1, Direction::Top});

    struct Hash {
        const std::vector<Node>* nodes;
        size_t operator()(int32_t i) const { return std::hash<std::string>()((*nodes)[static_cast<size_t>(i)].Key); }
    };
    struct Eq {
        const std::vector<Node>* nodes;
        bool operator()(int32_t a, int32_t b) const {
            return (*nodes)[static_cast<size_t>(a)].Key == (*nodes)[static_cast<size_t>(b)].Key;
        }
    };
    std::unordered_set<int32_t, Hash, Eq> seen(1024, Hash{&nodes}, Eq{&nodes});
    seen.insert(0);

    auto finish = [&](int32_t winner) {
        result.Status = SolveStatus::Solved;
        for (int32_t i = winner; nodes[static_cast<size_t>(i)].Parent >= 0; i = nodes[static_cast<size_t>(i)].Parent)
            result.Moves.push_back(nodes[static_cast<size_t>(i)].Move);
        std::reverse(result.Moves.begin(), result.Moves.end());
    };

    if (CheckSuccess(board, start)) {
        finish(0);
        result.Stats.States = 1;
        return result;
    }
    size_t levelBegin = 0;
    int depth = 0;
    while (levelBegin < nodes.size()) {
        size_t levelEnd = nodes.size();
        ++depth;
        for (size_t n = levelBegin; n < levelEnd; ++n) {
            TrainState state = codec.Decode(nodes[n].Key);
            ++result.Stats.Expanded;
            int forward = 0;
            for (Direction d : kAllDirections) {
                MovePlan plan = PlanMove(board, state, d);
                if (!plan.Moved) continue;
                if (!plan.Backward) ++forward;
                TrainState next = state;
                MoveOutcome out = FinishMove(board, next, plan);
                nodes.push_back({codec.Encode(next), static_cast<int32_t>(n), d});
                auto id = static_cast<int32_t>(nodes.size() - 1);
                if (!seen.insert(id).second) {
                    nodes.pop_back();
                    continue;
                }
                if (out.Result == MoveResult::Success) {
                    result.Stats.ForwardMoves += forward;
                    result.Stats.States = static_cast<int64_t>(nodes.size());
                    result.Stats.Depth = depth;
                    finish(id);
                    return result;
                }
                if (static_cast<int64_t>(nodes.size()) >= options.MaxStates) {
                    result.Status = SolveStatus::GaveUp;
                    result.Stats.States = static_cast<int64_t>(nodes.size());
                    result.Stats.Depth = depth;
                    return result;
                }
            }
            result.Stats.ForwardMoves += forward;
            if (forward == 0) ++result.Stats.DeadEnds;
        }
        levelBegin = levelEnd;
        result.Stats.Depth = depth;
    }
    result.Status = SolveStatus::Unsolvable;
    result.Stats.States = static_cast<int64_t>(nodes.size());
    return result;
}

int Difficulty(const SolveResult& r) {
    if (r.Status != SolveStatus::Solved) return 0;
    double d = static_cast<double>(r.Moves.size()) + 3.0 * std::log2(1.0 + static_cast<double>(r.Stats.DeadEnds)) +
               std::log2(1.0 + static_cast<double>(r.Stats.States));
    return static_cast<int>(std::lround(d));
}

ReplayResult Replay(const Board& board, const std::vector<Direction>& moves) {
    ReplayResult r;
    r.Final = SetupTrain(board).State;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (r.Won) {
            r.Won = false;
            r.FailedMove = static_cast<int>(i);
            return r;
        }
        MoveOutcome out = ApplySwipe(board, r.Final, moves[i]);
        r.LastResult = out.Result;
        if (!out.Moved) {
            r.FailedMove = static_cast<int>(i);
            return r;
        }
        r.Won = out.Result == MoveResult::Success;
    }
    return r;
}

}  // namespace rf
