#include "game/level/tools/CurveRules.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "game/level/tools/Ascii.h"
#include "game/level/tools/Generator.h"
#include "game/level/tools/PackFigures.h"

namespace rf {

namespace {

bool HasPiece(const Board& board, bool (*match)(const BoardCell&)) {
    for (const BoardCell& c : board.Cells())
        if (c.Present && match(c)) return true;
    return false;
}
bool IsArrowRamp(const BoardCell& c) { return c.IsArrow() && c.IsBridgeRamp; }

// The layout with every piece that `match` picks replaced by `type`.
LevelData Replaced(const Board& board, bool (*match)(const BoardCell&), GridPieceType type) {
    // Works on a copy, so the board keeps its own layout. DataIndex links a cell to its entry in
    // the grid; the position stays and the old direction is cleared along with the type.
    LevelData level = board.Level();
    for (const BoardCell& c : board.Cells())
        if (c.Present && match(c)) {
            GridPieceData& p = level.grid[static_cast<size_t>(c.DataIndex)];
            p.type = type;
            p.dir = GridPieceDirection::None;
        }
    return level;
}

// Looks for a forward-only win of `ignored` that does not win `real`: a route that a player
// who ignores the mechanic would take and lose on. nullopt when too many routes win both.
std::optional<bool> SomeIgnoringRouteLoses(const Board& ignored, const Board& real) {
    // The cap counts winning routes. The walk stops once it has passed 20000 of them, or at the
    // first one that loses on the real board.
    constexpr int kMaxRoutes = 20000;
    int routes = 0;
    std::vector<Direction> moves;
    bool found = false;
    // Depth-first walk over swipes. moves holds the swipes from the start to st, so each push
    // needs its pop. A branch gets its own copy of the train state, which spares undoing a move.
    // The lambda takes itself as self in order to recurse.
    auto walk = [&](auto&& self, const TrainState& st) -> void {
        for (Direction d : kAllDirections) {
            if (found || routes > kMaxRoutes) return;
            MovePlan plan = PlanMove(ignored, st, d);
            if (!plan.Moved || plan.Backward) continue;
            TrainState next = st;
            MoveResult r = FinishMove(ignored, next, plan).Result;
            moves.push_back(d);
            if (r == MoveResult::Success) {
                ++routes;
                // The same swipes are replayed on the real board, where the pieces may stop or
                // turn away a route that won here.
                found = !Replay(real, moves).Won;
            } else {
                self(self, next);
            }
            moves.pop_back();
        }
    };
    walk(walk, SetupTrain(ignored).State);
    // Passing the cap proves nothing about the routes not looked at, so the answer is unknown. A
    // loss found before that still counts.
    if (!found && routes > kMaxRoutes) return std::nullopt;
    return found;
}

// Empty text means the mechanic matters: some route that wins on the altered board loses on the
// real one. The other two texts become the message of a problem.
std::string RoutesVerdict(const Board& real, const LevelData& ignored, const char* what) {
    Board other = Board::Build(ignored, real.LayoutIndex());
    auto v = SomeIgnoringRouteLoses(other, real);
    if (!v) return std::string("too many routes to look through with ") + what;
    return *v ? "" : std::string("every route still wins with ") + what;
}

}  // namespace

const char* MechanicName(Mechanic m) {
    switch (m) {
        case Mechanic::BackingUp: return "backing up";
        case Mechanic::Cars: return "cars to collect";
        case Mechanic::Arrows: return "arrows";
        case Mechanic::Bridges: return "bridges";
        case Mechanic::ArrowsBesideBridges: return "arrows beside bridges";
        case Mechanic::StackedStart: return "stacked start";
    }
    return "?";
}

// Backing up cannot be read off the pieces, so it comes from the solver's model; the other
// mechanics are read from the board.
bool UsesMechanic(const Board& board, const LevelModel& model, Mechanic m) {
    switch (m) {
        case Mechanic::BackingUp: return model.Winnable && (model.NeedsBackingUp || model.Traps() > 0);
        case Mechanic::Cars: return board.SnakePieceCount() > 0;
        case Mechanic::Arrows: return HasPiece(board, [](const BoardCell& c) { return c.IsArrow(); });
        case Mechanic::Bridges: return HasPiece(board, [](const BoardCell& c) { return c.IsBridge(); });
        case Mechanic::ArrowsBesideBridges: return HasPiece(board, IsArrowRamp);
        case Mechanic::StackedStart: return !board.Entry() && board.IsLongCat();
    }
    return false;
}

// Cars are turned into blocks, because ignoring them means going around them. Arrows and bridges
// are turned into blanks, because ignoring them means driving over them as plain cells.
std::string IgnoringLoses(const Board& board, const LevelModel& model, Mechanic m) {
    switch (m) {
        case Mechanic::BackingUp:
            // A trap can only be left by backing up (or restarting): a player who ignores it is stuck.
            return model.NeedsBackingUp || model.Traps() > 0 ? "" : "no trap to back out of";
        case Mechanic::Cars: {
            // Steering around the cars: with their cells closed the rest cannot be filled.
            Board around = Board::Build(Replaced(board, [](const BoardCell& c) { return c.IsSnakePiece(); },
                                                 GridPieceType::Default),
                                        board.LayoutIndex());
            return AnalyzeLevel(around).Winnable ? "the board can be filled steering around the cars" : "";
        }
        case Mechanic::Arrows:
            // Read as plain cells, the arrows would allow a route that the real board refuses.
            return RoutesVerdict(board, Replaced(board, [](const BoardCell& c) { return c.IsArrow(); }, GridPieceType::Blank),
                                 "arrows read as plain cells");
        case Mechanic::Bridges:
            // Read as a plain cell, a bridge is crossed once and the board is left unfilled.
            return RoutesVerdict(board, Replaced(board, [](const BoardCell& c) { return c.IsBridge(); }, GridPieceType::Blank),
                                 "bridges read as plain cells");
        // Arrows away from bridges stay as they are, so a lost route is due to the ramp arrows
        // alone.
        case Mechanic::ArrowsBesideBridges:
            return RoutesVerdict(board, Replaced(board, IsArrowRamp, GridPieceType::Blank),
                                 "arrows beside bridges read as plain cells");
        case Mechanic::StackedStart:
            // The whole train rises out of one cell: there is no other way to start.
            return UsesMechanic(board, model, m) ? "" : "the train does not start stacked";
    }
    return "";
}

// Takes the smallest of the four texts made by flipping left-right, up-down, both or neither. For
// the one-row board "c>." the left-right flip is ".<c", which sorts first, so both boards give
// ".<c". Rotated boards are not matched.
std::string MirrorFreeShape(const LevelData& level) {
    std::string plain = DrawLevel(level);
    std::vector<std::string> lines;
    for (size_t at = 0; at < plain.size();) {
        size_t end = plain.find('\n', at);
        if (end == std::string::npos) end = plain.size();
        lines.push_back(plain.substr(at, end - at));
        at = end + 1;
    }
    auto flipX = [](std::vector<std::string> ls) {
        for (auto& l : ls) {
            std::reverse(l.begin(), l.end());
            // An arrow must turn with the board; bridge characters stay, since a flip does not
            // change their axis.
            for (char& ch : l) ch = ch == '<' ? '>' : ch == '>' ? '<' : ch;
        }
        return ls;
    };
    auto flipY = [](std::vector<std::string> ls) {
        std::reverse(ls.begin(), ls.end());
        for (auto& l : ls)
            for (char& ch : l) ch = ch == '^' ? 'v' : ch == 'v' ? '^' : ch;
        return ls;
    };
    auto join = [](const std::vector<std::string>& ls) {
        std::string s;
        for (const auto& l : ls) s += l + "\n";
        return s;
    };
    std::string best = join(lines);
    for (const auto& v : {flipX(lines), flipY(lines), flipY(flipX(lines))}) best = std::min(best, join(v));
    return best;
}

namespace {

constexpr int kManyForwardStates = 100;
constexpr int kSteepestBlockRise = 30;
constexpr int kAloneLevels = 3;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

}  // namespace

std::optional<uint64_t> PuzzleSignature(const LevelData& level, int64_t maxStates) {
    LevelData plain = level;
    for (GridPieceData& p : plain.grid)
        if (p.type == GridPieceType::SnakePiece || p.type == GridPieceType::Door || p.type == GridPieceType::PinBall) {
            p.type = GridPieceType::Blank;
            p.dir = GridPieceDirection::None;
        }
    Board board = Board::Build(plain);
    MoveGraph g = MoveGraph::Explore(board, maxStates);
    if (!g.Placed() || !g.Complete()) return std::nullopt;
    // Direction d seen in each mirror image: as is, left-right, up-down, both.
    static const int kMirror[4][4] = {{0, 1, 2, 3}, {0, 3, 2, 1}, {2, 1, 0, 3}, {2, 3, 0, 1}};
    std::vector<int32_t> order(static_cast<size_t>(g.Size()));
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return g.At(a).Front > g.At(b).Front; });
    std::vector<std::array<uint64_t, 4>> hash(order.size());
    for (int32_t i : order) {
        const MoveGraph::Node& n = g.At(i);
        for (int v = 0; v < 4; ++v) {
            uint64_t h = n.Won ? 0x5157ull : 0x7e11ull;
            for (int seen = 0; seen < 4; ++seen)
                for (Direction d : kAllDirections) {
                    if (kMirror[v][static_cast<int>(d)] != seen || !n.IsForward(d)) continue;
                    h = Mix(Mix(h, static_cast<uint64_t>(seen) + 1),
                            hash[static_cast<size_t>(n.Next[static_cast<size_t>(d)])][static_cast<size_t>(v)]);
                }
            hash[static_cast<size_t>(i)][static_cast<size_t>(v)] = h;
        }
    }
    const auto& start = hash[MoveGraph::kStart];
    return *std::min_element(start.begin(), start.end());
}

std::vector<CurveProblem> CheckCurve(const LevelPack& pack, const std::vector<LayoutReport>& layouts) {
    std::vector<CurveProblem> out;
    const int count = static_cast<int>(pack.Table.LevelDatas.size());
    auto report = [&](int level) -> const LayoutReport* {
        int index = pack.Table.LevelDatas[static_cast<size_t>(level - 1)].Index;
        if (index < 0 || index >= static_cast<int>(layouts.size())) return nullptr;
        const LayoutReport& r = layouts[static_cast<size_t>(index)];
        return r.Built && r.Model.Winnable ? &r : nullptr;
    };
    auto problem = [&](int level, const char* rule, const std::string& msg) { out.push_back({level, rule, msg}); };

    std::map<uint64_t, int> puzzles;
    std::map<Mechanic, bool> met;
    std::optional<std::pair<Mechanic, int>> lastFirst;  // the latest mechanic met and its first level
    std::vector<int> difficulty(static_cast<size_t>(count) + 1, 0);
    for (int level = 1; level <= count; ++level) {
        const LayoutReport* r = report(level);
        if (!r) continue;  // the validator reports layouts that do not build or cannot be won
        const LevelModel& m = r->Model;
        const LevelData& data = pack.Layouts.Datas[static_cast<size_t>(r->LayoutIndex)];
        difficulty[static_cast<size_t>(level)] = m.Difficulty;

        if (level <= 2 && m.Decisions > 0)
            problem(level, "swipe only", "levels 1 and 2 teach the swipe but this one has " +
                                             std::to_string(m.Decisions) + " decisions");
        if (level >= 3 && m.Decisions == 0) problem(level, "a decision", "from level 3 every level has a decision");
        if (level >= 5 && m.Traps() == 0) problem(level, "a trap", "from level 5 every level has a trap");
        if (level >= 250 && level <= 300 && m.DeepTraps(3) < 1)
            problem(level, "deep traps", "levels 250-300 have a trap of depth 3 or more, this one none");

        if (std::optional<uint64_t> puzzle = PuzzleSignature(data)) {
            auto [it, fresh] = puzzles.emplace(*puzzle, level);
            if (!fresh)
                problem(level, "unique puzzle", "the same forward swipes as level " + std::to_string(it->second) +
                                                    " (as is or mirrored, cars, doors and pin balls as plain cells)");
        }

        Board board = Board::Build(data, r->LayoutIndex);
        // The few levels after a mechanic's first use it alone (backing up aside).
        if (lastFirst && level - lastFirst->second <= kAloneLevels) {
            const Mechanic taught = lastFirst->first;
            auto part = [&](Mechanic other) {
                return other == taught || other == Mechanic::BackingUp ||
                       (taught == Mechanic::ArrowsBesideBridges && (other == Mechanic::Arrows || other == Mechanic::Bridges));
            };
            std::string others;
            for (Mechanic other : kAllMechanics)
                if (!part(other) && UsesMechanic(board, m, other)) others += std::string(others.empty() ? "" : ", ") + MechanicName(other);
            if (!UsesMechanic(board, m, taught) || !others.empty())
                problem(level, "alone", std::string("the ") + std::to_string(kAloneLevels) + " levels after the first " +
                                            MechanicName(taught) + " use it alone" +
                                            (others.empty() ? std::string(", this one does not use it") : ", this one also has " + others));
        }
        for (Mechanic mech : kAllMechanics) {
            if (met[mech] || !UsesMechanic(board, m, mech)) continue;
            met[mech] = true;
            if (mech != Mechanic::BackingUp) lastFirst = std::make_pair(mech, level);
            std::string first = std::string("first ") + MechanicName(mech);
            if (board.CellCount() > kSmallBoardCells)
                problem(level, first.c_str(), "first met on a board of " + std::to_string(board.CellCount()) +
                                                  " cells, more than " + std::to_string(kSmallBoardCells));
            if (r->Pieces.Doors || r->Pieces.PinBalls)
                problem(level, first.c_str(), "a mechanic's first level carries no doors or pin balls");
            std::string why = IgnoringLoses(board, m, mech);
            if (!why.empty()) problem(level, first.c_str(), why);
        }
    }

    // Levels 200-300: the largest boards give a player much to choose from.
    int largest = 0;
    for (int level = 200; level <= std::min(count, 300); ++level)
        if (const LayoutReport* r = report(level)) largest = std::max(largest, r->Cols * r->Rows);
    for (int level = 200; level <= std::min(count, 300); ++level)
        if (const LayoutReport* r = report(level); r && r->Cols * r->Rows == largest && r->Model.ForwardStates < kManyForwardStates)
            problem(level, "many states", "one of the largest late boards but only " +
                                              std::to_string(r->Model.ForwardStates) + " forward states, fewer than " +
                                              std::to_string(kManyForwardStates));

    // A sawtooth: every block of ten levels from level 11 has a breather, a level that takes the
    // greedy player at most four fifths of the swipes of the level before but not less than half
    // of them: easier, not trivial.
    auto effort = [&](int level) { return level >= 1 && level <= count && report(level) ? EffortOf(report(level)->Model) : 0; };
    for (int begin = 11; begin + 9 <= count; begin += 10) {
        bool breather = false;
        for (int level = begin; level < begin + 10; ++level) {
            const int64_t e = effort(level), before = effort(level - 1);
            breather = breather || (e * 5 <= before * 4 && e * 2 >= before);
        }
        if (!breather)
            problem(begin, "breather", "levels " + std::to_string(begin) + "-" + std::to_string(begin + 9) +
                                           " have no level between half and four fifths of the swipes of the one before it");
    }
    // No cliff: from level 20 on, no block of ten levels takes the greedy player more than 30%
    // more swipes on average than the block before.
    const PackFigures figures(pack, layouts);
    for (int begin = 30; begin + 9 <= count; begin += 10) {
        const int64_t before = figures.GreedyMean100(begin - 10, begin - 1), now = figures.GreedyMean100(begin, begin + 9);
        if (before > 0 && now * 100 > before * (100 + kSteepestBlockRise))
            problem(begin, "smooth", "levels " + std::to_string(begin) + "-" + std::to_string(begin + 9) + " take " +
                                         std::to_string((now - before) * 100 / before) +
                                         "% more swipes than the ten before, more than " +
                                         std::to_string(kSteepestBlockRise) + "%");
    }
    // The pack's targets for guessing bits, hidden traps and the spatial player are reported
    // by PackFigures::Describe (met or missed); they are aims for the generator, not rules a
    // layout can break on its own.
    // ... that rises: each block of 50 levels is harder on average than the one before.
    double previous = -1;
    for (int begin = 1; begin + 49 <= count; begin += 50) {
        double sum = 0;
        for (int level = begin; level < begin + 50; ++level) sum += difficulty[static_cast<size_t>(level)];
        double avg = sum / 50;
        if (previous >= 0 && avg <= previous)
            problem(begin, "rising", "levels " + std::to_string(begin) + "-" + std::to_string(begin + 49) +
                                         " are not harder on average than the 50 before");
        previous = avg;
    }
    return out;
}

}  // namespace rf
