#include "game/level/tools/Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/rng.h"
#include "game/level/GuideKind.h"
#include "game/level/rules/StateCodec.h"
#include "game/level/tools/Ascii.h"
#include "game/level/tools/Players.h"

namespace rf {

namespace {

// Working grid of cell characters (the Ascii vocabulary), row 0 first.
struct Sketch {
    int Rows, Cols;
    std::vector<char> Cells;
    char& At(int r, int c) { return Cells[static_cast<size_t>(r * Cols + c)]; }
    char At(int r, int c) const { return Cells[static_cast<size_t>(r * Cols + c)]; }
    LevelData ToLevel() const {
        std::vector<std::string> lines;
        // LevelFromAscii wants the top row first, so the rows go out from the last down to row 0.
        for (int r = Rows - 1; r >= 0; --r) lines.emplace_back(&Cells[static_cast<size_t>(r * Cols)], static_cast<size_t>(Cols));
        return LevelFromAscii(lines);
    }
};

// Blocks that give the board its outline; the drive then keeps only what it covered.
void DrawOutline(Sketch& s, Outline shape, Coord start, Rng& rng) {
    const int R = s.Rows, C = s.Cols;
    auto block = [&](int r, int c) {
        if (r >= 0 && r < R && c >= 0 && c < C && Coord(r, c) != start && s.At(r, c) == '.') s.At(r, c) = '#';
    };
    switch (shape) {
        case Outline::Open: break;
        case Outline::Ring: {
            // A hole in the middle, a cell or two thick.
            int inset = R >= 8 && C >= 8 ? 2 + rng.Below(2) : 2;
            for (int r = inset; r < R - inset; ++r)
                for (int c = inset; c < C - inset; ++c) block(r, c);
            break;
        }
        case Outline::Corridors: {
            // Walls across the board with one gap each, alternating sides.
            int first = 2 + rng.Below(2);
            bool left = rng.Below(2) != 0;
            for (int r = first; r < R - 1; r += 3) {
                int gap = left ? rng.Below(2) : C - 1 - rng.Below(2);
                for (int c = 0; c < C; ++c)
                    if (c != gap) block(r, c);
                left = !left;
            }
            break;
        }
        case Outline::Islands: {
            // Small clumps of blocks standing inside the track.
            int clumps = std::max(1, R * C / 20);
            for (int k = 0; k < clumps; ++k) {
                int r = 1 + rng.Below(std::max(1, R - 2));
                int c = rng.Below(std::max(1, C - 1));
                int wide = rng.Below(2);
                block(r, c);
                block(r, c + 1);
                if (wide) block(r + 1, c);
            }
            break;
        }
        case Outline::Comb: {
            // Teeth hanging from the top edge with open track between them and a spine below.
            int step = 2 + rng.Below(2);
            int first = 1 + rng.Below(step);
            for (int c = first; c < C - 1; c += step) {
                int reach = 2 + rng.Below(std::max(1, R / 3));
                for (int r = reach; r < R; ++r) block(r, c);
            }
            break;
        }
        case Outline::Field: {
            // An open field with a few lone blocks.
            int blocks = 1 + R * C / 24 + rng.Below(2);
            for (int k = 0; k < blocks; ++k) {
                int r = 1 + rng.Below(std::max(1, R - 1));
                int c = rng.Below(C);
                block(r, c);
            }
            break;
        }
        case Outline::Ragged: {
            // Bites out of the edges away from row 0: an outline with no symmetry.
            int bites = 2 + rng.Below(2);
            for (int k = 0; k < bites; ++k) {
                int h = 1 + rng.Below(std::max(1, R / 3));
                int w = 1 + rng.Below(std::max(1, C / 3));
                bool top = rng.Below(3) != 0;
                bool right = rng.Below(2) != 0;
                int r0 = top ? R - h : 1 + rng.Below(std::max(1, R - h - 1));
                int c0 = right ? C - w : 0;
                for (int r = r0; r < r0 + h; ++r)
                    for (int c = c0; c < c0 + w; ++c) block(r, c);
            }
            break;
        }
    }
}

struct Candidate {
    LevelData Level;
    std::vector<Direction> Drive;
    Coord End;  // where the drive left the head
};

// How the train comes into a board. By default through row 0 at a column of the drive's
// choosing; a chamber above another is entered through one gate, the only open cell of its
// row 0, at the column where the chamber below ended.
struct Entrance {
    int Col = -1;  // -1: drawn
    bool Gate = false;
};

std::optional<Candidate> Attempt(const LevelRecipe& recipe, Rng& rng, const Entrance& entrance = {}) {
    const int R = recipe.Rows, C = recipe.Cols;
    Sketch s{R, C, std::vector<char>(static_cast<size_t>(R * C), '.')};
    Coord start;
    if (recipe.Stacked) {
        for (int c = 0; c < C; ++c) s.At(0, c) = '#';
        // Named draws: the order of arguments in one call is left to the compiler.
        int row = 1 + rng.Below(R - 1);
        int col = rng.Below(C);
        start = Coord(row, col);
        s.At(start.Row, start.Col) = 'L';
    } else {
        int col = entrance.Col >= 0 ? entrance.Col : rng.Below(C);
        start = Coord(0, col);
        for (int c = 0; c < C; ++c)
            if (c < start.Col || (entrance.Gate && c != start.Col)) s.At(0, c) = '#';
    }
    DrawOutline(s, recipe.Shape, start, rng);
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            if (s.At(r, c) != '.' || Coord(r, c) == start || recipe.Carve) continue;
            double roll = rng.Unit();
            if (roll < recipe.BlockDensity) s.At(r, c) = '#';
        }

    // Bridges on inner cells, apart from each other, with open neighbours to cross from.
    std::vector<Coord> spots;
    for (int r = 1; r < R - 1; ++r)
        for (int c = 1; c < C - 1; ++c)
            if (s.At(r, c) != 'L' && Coord(r, c) != start) spots.emplace_back(r, c);
    rng.Shuffle(spots);
    std::vector<Coord> bridges;
    for (Coord p : spots) {
        if (static_cast<int>(bridges.size()) >= recipe.Bridges) break;
        bool apart = std::all_of(bridges.begin(), bridges.end(), [&](Coord b) {
            return std::abs(b.Row - p.Row) + std::abs(b.Col - p.Col) > 2;
        });
        if (!apart) continue;
        bridges.push_back(p);
        int axis = rng.Below(2);
        s.At(p.Row, p.Col) = axis ? '=' : '|';
        for (Coord n : {p.Top(), p.Bottom(), p.Left(), p.Right()})
            if (s.At(n.Row, n.Col) == '#' && !(n.Row == 0 && (recipe.Stacked || n.Col < start.Col))) s.At(n.Row, n.Col) = '.';
    }
    if (static_cast<int>(bridges.size()) < recipe.Bridges) return std::nullopt;

    Board board = Board::Build(s.ToLevel());
    TrainState st = SetupTrain(board).State;
    if (!st.Placed) return std::nullopt;
    std::vector<Direction> drive;
    if (recipe.Carve) {
        // Carving: each swipe may stop short of where it would slide, with a block put in
        // front of the head to stop it there; every swipe keeps the open cells in one piece
        // when it can. The blocks make the stops a player must find.
        struct Option {
            Direction Dir;
            int Cells;
        };
        for (int guard = 0; guard < 4 * R * C; ++guard) {
            std::vector<Option> options, careful;
            for (Direction d : kAllDirections) {
                MovePlan p = PlanMove(board, st, d);
                if (!p.Moved || p.Backward) continue;
                const int slide = static_cast<int>(p.Inserted.size());
                for (int k = 1; k <= slide; ++k) {
                    std::optional<Coord> stop;
                    if (k < slide) {
                        Coord c = p.Inserted[static_cast<size_t>(k)];
                        if (c.Height != 0 || !board.Contains(c) || s.At(c.Row, c.Col) != '.' || c == start) continue;
                        stop = c;
                    }
                    options.push_back({d, k});
                    MovePlan cut = p;
                    cut.Inserted.resize(static_cast<size_t>(k));
                    cut.HeadPathIndex = k;
                    TrainState next = st;
                    FinishMove(board, next, cut);
                    if (PassesGlance(board, next, stop ? &*stop : nullptr)) careful.push_back({d, k});
                }
            }
            if (options.empty()) break;
            const bool care = rng.Below(100) < recipe.DriveCare && !careful.empty();
            const std::vector<Option>& from = care ? careful : options;
            // A full slide half the time when one is allowed: not every swipe needs a stop.
            std::vector<Option> full;
            for (const Option& o : from)
                if (static_cast<int>(PlanMove(board, st, o.Dir).Inserted.size()) == o.Cells) full.push_back(o);
            const bool slideOn = !full.empty() && rng.Below(2) == 0;
            const Option pick = slideOn ? full[static_cast<size_t>(rng.Below(static_cast<int>(full.size())))]
                                        : from[static_cast<size_t>(rng.Below(static_cast<int>(from.size())))];
            MovePlan p = PlanMove(board, st, pick.Dir);
            if (pick.Cells < static_cast<int>(p.Inserted.size())) {
                Coord c = p.Inserted[static_cast<size_t>(pick.Cells)];
                s.At(c.Row, c.Col) = '#';
                board = Board::Build(s.ToLevel());
            }
            drive.push_back(pick.Dir);
            if (ApplySwipe(board, st, pick.Dir).Result == MoveResult::Success) break;
        }
    }
    for (int guard = 0; !recipe.Carve && guard < 4 * R * C; ++guard) {
        Direction options[4], careful[4];
        int n = 0, safe = 0;
        // A careful drive keeps the open cells in one piece (the glance test), so that it
        // covers most of a large open board before it is stuck.
        const bool care = rng.Below(100) < recipe.DriveCare;
        for (Direction d : kAllDirections) {
            MovePlan p = PlanMove(board, st, d);
            if (!p.Moved || p.Backward) continue;
            options[n++] = d;
            if (care) {
                TrainState next = st;
                FinishMove(board, next, p);
                if (PassesGlance(board, next)) careful[safe++] = d;
            }
        }
        if (n == 0) break;
        Direction d = safe > 0 ? careful[rng.Below(safe)] : options[rng.Below(n)];
        drive.push_back(d);
        if (ApplySwipe(board, st, d).Result == MoveResult::Success) break;
    }
    if (drive.empty()) return std::nullopt;

    // Where the drive went: occurrences per cell and the direction each cell was entered in.
    std::vector<int> occurrences(static_cast<size_t>(R * C), 0);
    std::vector<Direction> enteredBy(static_cast<size_t>(R * C), Direction::Top);
    const int onPath = static_cast<int>(st.Path.size());
    for (int i = 0; i < onPath; ++i) {
        Coord c = st.Path[static_cast<size_t>(i)];
        if (!board.Contains(c) || c.Height != 0) continue;
        auto idx = static_cast<size_t>(board.CellIndex(c));
        ++occurrences[idx];
        if (i + 1 < onPath) {
            if (auto d = StepDirection(c - st.Path[static_cast<size_t>(i) + 1])) enteredBy[idx] = *d;
        }
    }
    for (Coord b : bridges) {
        auto idx = static_cast<size_t>(board.CellIndex(b));
        int occ = occurrences[idx];
        if (occ == 2) {
            // Each crossing must run straight through, one along the bridge and one under it.
            std::vector<Coord> steps;
            for (int i = 0; i < onPath; ++i) {
                if (st.Path[static_cast<size_t>(i)] != b) continue;
                if (i == 0 || i + 1 >= onPath) return std::nullopt;
                Coord in = b - st.Path[static_cast<size_t>(i) + 1];
                Coord out = st.Path[static_cast<size_t>(i) - 1] - b;
                if (in != out) return std::nullopt;
                steps.push_back(in);
            }
            if ((steps[0].Col != 0) == (steps[1].Col != 0)) return std::nullopt;
        } else if (occ == 1) {
            s.At(b.Row, b.Col) = '.';  // crossed once: never asked to cross again, so a plain cell plays the same
        } else if (occ > 2) {
            return std::nullopt;
        }
    }
    if (std::count_if(bridges.begin(), bridges.end(), [&](Coord b) {
            return occurrences[static_cast<size_t>(board.CellIndex(b))] == 2;
        }) < recipe.Bridges)
        return std::nullopt;

    int covered = 0;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            if (occurrences[static_cast<size_t>(r * C + c)] == 0)
                s.At(r, c) = '#';
            else
                ++covered;
        }
    if (covered < static_cast<int>(std::ceil(recipe.MinCoverage * R * C))) return std::nullopt;

    // Features on plain cells of the track, away from the start.
    std::vector<Coord> plain;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
            if (s.At(r, c) == '.' && Coord(r, c) != start) plain.emplace_back(r, c);
    rng.Shuffle(plain);
    size_t next = 0;
    auto take = [&](int count, auto&& mark) {
        for (int k = 0; k < count; ++k) {
            if (next >= plain.size()) return false;
            mark(plain[next++]);
        }
        return true;
    };
    static const char arrow[4] = {'^', '>', 'v', '<'};
    auto arrowAt = [&](Coord p) {
        s.At(p.Row, p.Col) = arrow[static_cast<int>(enteredBy[static_cast<size_t>(board.CellIndex(p))])];
    };
    // Arrows on ramps first: plain track cells beside a bridge that is crossed twice.
    std::vector<Coord> ramps;
    for (Coord b : bridges) {
        if (s.At(b.Row, b.Col) == '.') continue;  // crossed once and made plain
        bool horizontal = s.At(b.Row, b.Col) == '=';
        for (Coord n : {horizontal ? b.Left() : b.Bottom(), horizontal ? b.Right() : b.Top()})
            if (board.Contains(n) && s.At(n.Row, n.Col) == '.' && n != start) ramps.push_back(n);
    }
    if (static_cast<int>(ramps.size()) < recipe.RampArrows) return std::nullopt;
    rng.Shuffle(ramps);
    for (int k = 0; k < recipe.RampArrows; ++k) arrowAt(ramps[static_cast<size_t>(k)]);
    plain.erase(std::remove_if(plain.begin(), plain.end(), [&](Coord p) { return s.At(p.Row, p.Col) != '.'; }),
                plain.end());
    bool ok = take(recipe.Cars, [&](Coord p) { s.At(p.Row, p.Col) = 'c'; }) &&
              take(recipe.Arrows - recipe.RampArrows, arrowAt) &&
              take(recipe.Doors, [&](Coord p) { s.At(p.Row, p.Col) = 'D'; }) &&
              take(recipe.PinBalls, [&](Coord p) { s.At(p.Row, p.Col) = 'P'; });
    if (!ok) return std::nullopt;
    return Candidate{s.ToLevel(), drive, st.HeadCoord()};
}

}  // namespace

// Derives a level's seed from the pack seed and its index, so its random draws do not depend on
// how many the earlier levels used.
uint64_t LevelSeed(uint64_t packSeed, int index) {
    Rng r(packSeed * 0x100000001B3ull ^ (static_cast<uint64_t>(index) + 0x632BE59BD9B4E019ull));
    return r.Next();
}

int EffortOf(const LevelModel& m) { return m.Player(PlayerKind::Greedy).MeanSwipes100; }

namespace {

// Whether a rated candidate meets what its recipe asks of the model and the players.
bool MeetsRecipe(const LevelRecipe& recipe, const Board& board, const LevelModel& m) {
    if (!m.Complete || !m.Winnable || m.States > recipe.MaxSolveStates) return false;
    if (m.Decisions < recipe.MinDecisions || m.Decisions > recipe.MaxDecisions) return false;
    if (m.Difficulty > recipe.MaxDifficulty) return false;
    if (m.Traps() < recipe.MinTraps || m.DeepTraps(3) < recipe.MinDeepTraps || m.ForwardStates < recipe.MinStates)
        return false;
    if (m.GuessingCentibits < recipe.MinBits100 || m.HiddenTraps() < recipe.MinHiddenTraps ||
        m.LastingTraps() < recipe.MinLastingTraps)
        return false;
    if (recipe.MinBits100 > 0 && m.NeedsBackingUp) return false;
    if (recipe.MinSpatialWaste100 >= 0 && m.Waste100(PlayerKind::Spatial) < recipe.MinSpatialWaste100) return false;
    if (m.Player(PlayerKind::Spatial).MeanSwipes100 < recipe.MinSpatialRatio100 * m.FewestSwipes) return false;
    if (recipe.TargetEffort100 > 0 && (EffortOf(m) < recipe.MinEffort100 || EffortOf(m) > recipe.MaxEffort100))
        return false;
    if (m.Played && (m.Player(PlayerKind::Greedy).Failures > recipe.MaxFailures ||
                     m.Player(PlayerKind::Spatial).Failures > recipe.MaxFailures))
        return false;
    if (recipe.Teaches && !IgnoringLoses(board, m, *recipe.Teaches).empty()) return false;
    return true;
}

// Chambers of a board made of chambers (see AttemptChambers), each at least four rows high:
// a gate row and three of track.
int ChamberCount(const LevelRecipe& recipe) {
    return recipe.Carve ? std::clamp(recipe.Chambers, 1, std::max(1, recipe.Rows / 4)) : 1;
}

// Whether row r is the first row of a chamber above another: its gate row.
bool IsGateRow(const LevelRecipe& recipe, int r) {
    const int n = ChamberCount(recipe);
    for (int k = 1; k < n; ++k)
        if (r == k * recipe.Rows / n) return true;
    return false;
}

// The forward figures of a board, from the forward moves alone (a few hundred states): what
// the climb below steers by before the full model rates the result.
struct QuickFigures {
    bool Ok = false;  // a win by forward moves, within the state limit
    int Bits100 = 0;
    // The same with the start read as a choice of all four swipes, those that do not move the
    // train counted as lost: the figure the one-board climb has always steered by, kept so
    // that the levels it made stay as they are.
    int FourWayStartBits100 = 0;
    int Traps = 0;
    int Hidden = 0;
};

QuickFigures Quick(const Board& board, int maxStates = 4000) {
    QuickFigures q;
    TrainState start = SetupTrain(board).State;
    if (!start.Placed) return q;
    StateCodec codec(board, start);
    struct Node {
        TrainState State;
        std::array<int32_t, 4> Next{-1, -1, -1, -1};
        bool Won = false;
        int Front = 0;
    };
    std::vector<Node> nodes;
    std::map<std::string, int32_t> index;
    // Every way out starts unknown (-1): a braced {} would make them all lead to the start.
    Node first;
    first.State = start;
    nodes.push_back(std::move(first));
    index.emplace(codec.Encode(start), 0);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].Won) continue;
        for (Direction d : kAllDirections) {
            MovePlan p = PlanMove(board, nodes[i].State, d);
            if (!p.Moved || p.Backward) continue;
            TrainState next = nodes[i].State;
            MoveResult r = FinishMove(board, next, p).Result;
            std::string key = codec.Encode(next);
            auto it = index.find(key);
            int32_t to;
            if (it != index.end()) {
                to = it->second;
            } else {
                if (static_cast<int>(nodes.size()) >= maxStates) return q;
                to = static_cast<int32_t>(nodes.size());
                index.emplace(std::move(key), to);
                Node n;
                n.Front = nodes[i].Front + static_cast<int>(p.Inserted.size());
                n.Won = r == MoveResult::Success;
                n.State = std::move(next);
                nodes.push_back(std::move(n));
            }
            nodes[i].Next[static_cast<size_t>(d)] = to;
        }
    }
    // Chances and forward distances, from the most entered cells down.
    std::vector<int32_t> order(nodes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return nodes[static_cast<size_t>(a)].Front > nodes[static_cast<size_t>(b)].Front; });
    std::vector<double> chance(nodes.size(), 0);
    double fourWayStart = 0;
    std::vector<int> dist(nodes.size(), -1);
    for (int32_t i : order) {
        const Node& n = nodes[static_cast<size_t>(i)];
        if (n.Won) {
            chance[static_cast<size_t>(i)] = 1;
            dist[static_cast<size_t>(i)] = 0;
            continue;
        }
        double sum = 0;
        int k = 0;
        for (int32_t to : n.Next) {
            if (to < 0) continue;
            sum += chance[static_cast<size_t>(to)];
            ++k;
            int d = dist[static_cast<size_t>(to)];
            if (d >= 0 && (dist[static_cast<size_t>(i)] < 0 || d + 1 < dist[static_cast<size_t>(i)])) dist[static_cast<size_t>(i)] = d + 1;
        }
        if (k) chance[static_cast<size_t>(i)] = sum / k;
        if (i == 0) fourWayStart = sum / 4;
    }
    if (chance[0] <= 0) return q;
    q.Ok = true;
    q.Bits100 = -Log2Centi(chance[0]);
    q.FourWayStartBits100 = -Log2Centi(fourWayStart);
    for (int32_t at = 0; !nodes[static_cast<size_t>(at)].Won;) {
        const Node& n = nodes[static_cast<size_t>(at)];
        int32_t best = -1;
        for (int32_t to : n.Next)
            if (to >= 0 && dist[static_cast<size_t>(to)] == dist[static_cast<size_t>(at)] - 1 && best < 0) best = to;
        for (int32_t to : n.Next) {
            if (to < 0 || to == best || dist[static_cast<size_t>(to)] >= 0) continue;
            ++q.Traps;
            if (PassesGlance(board, nodes[static_cast<size_t>(to)].State)) ++q.Hidden;
        }
        at = best;
    }
    return q;
}

int ClimbScore(const LevelRecipe& recipe, const QuickFigures& q) {
    const int bits = ChamberCount(recipe) > 1 ? q.Bits100 : q.FourWayStartBits100;
    return std::min(bits, recipe.MinBits100 + 150) + 100 * std::min(q.Hidden, recipe.MinHiddenTraps + 1) +
           20 * std::min(q.Traps, recipe.MinTraps + 2);
}

// A hill climb on a winnable layout: open or close one plain cell at a time (row 0 and the
// start stay), keeping a change that still wins by forward moves and asks no less thinking.
LevelData Climb(const LevelRecipe& recipe, LevelData level, Rng& rng) {
    Board board = Board::Build(level);
    QuickFigures best = Quick(board);
    if (!best.Ok) return level;
    int score = ClimbScore(recipe, best);
    std::string text = DrawLevel(level);
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    const int R = static_cast<int>(lines.size()), C = R ? static_cast<int>(lines[0].size()) : 0;
    for (int step = 0; step < recipe.ClimbSteps; ++step) {
        const int r = 1 + rng.Below(std::max(1, R - 1));  // rows from the top of the text, not row 0
        const int c = rng.Below(C);
        char& ch = lines[static_cast<size_t>(R - 1 - r)][static_cast<size_t>(c)];
        if (ch != '.' && ch != '#') continue;
        if (IsGateRow(recipe, r)) continue;  // a chamber keeps its one gate
        const char was = ch;
        ch = was == '.' ? '#' : '.';
        LevelData tried = LevelFromAscii(lines);
        QuickFigures q = Quick(Board::Build(tried));
        const int s = q.Ok ? ClimbScore(recipe, q) : -1;
        if (s >= score) {
            score = s;
            level = std::move(tried);
        } else {
            ch = was;
        }
    }
    return level;
}

// Part k of `total` shared among `parts` as evenly as whole numbers allow.
int ShareOf(int total, int k, int parts) { return total * (k + 1) / parts - total * k / parts; }

// Drives tried for one chamber; the one asking the most guessing is kept.
constexpr int kChamberTries = 200;
// A board of chambers counts as this many of the pack's tries.
constexpr int kChamberTryShare = 8;

// A board built from chambers, bands of rows from row 0 up, placing its decisions on purpose.
// Each chamber is carved on its own as a small board (its share of the cars, arrows and
// decorations; the stacked start and the bridges in the first) from a few drives, and the one
// whose forward moves ask the most guessing is kept. Every chamber but the last must end on its
// top row; the next one is entered through a gate above that cell, the only open cell of its
// row 0. A player who rises through the gate before a chamber is full can never come back,
// so the chambers' decisions and traps add up along one line: a level of two chambers of
// three bits each asks about six.
std::optional<Candidate> AttemptChambers(const LevelRecipe& recipe, Rng& rng) {
    const int n = ChamberCount(recipe);
    const int R = recipe.Rows, C = recipe.Cols;
    std::vector<std::string> rows(static_cast<size_t>(R), std::string(static_cast<size_t>(C), '#'));  // row 0 first
    std::vector<Direction> drive;
    Entrance entrance;
    int bitsSoFar = 0;
    for (int k = 0; k < n; ++k) {
        const int first = k * R / n, last = (k + 1) * R / n;
        LevelRecipe sub = recipe;
        sub.Rows = last - first;
        sub.Chambers = 0;
        sub.Cars = ShareOf(recipe.Cars, k, n);
        sub.RampArrows = k == 0 ? recipe.RampArrows : 0;
        sub.Arrows = ShareOf(recipe.Arrows - recipe.RampArrows, k, n) + sub.RampArrows;
        sub.Bridges = k == 0 ? recipe.Bridges : 0;
        sub.Stacked = k == 0 && recipe.Stacked;
        sub.Doors = ShareOf(recipe.Doors, k, n);
        sub.PinBalls = ShareOf(recipe.PinBalls, k, n);
        // Its share of the guessing still wanted, rounded up to whole bits (one per trap of a
        // two-way choice): a chamber that asked more leaves less to the ones above.
        const int goal = (std::max(0, recipe.MinBits100 - bitsSoFar) / (n - k) + 99) / 100 * 100;
        std::optional<Candidate> best;
        int bestBits = -1, bestScore = -1;
        const int tries = kChamberTries * (1 + 10 * sub.Bridges * sub.Bridges);
        for (int t = 0; t < tries && bestBits < goal; ++t) {
            std::optional<Candidate> c = Attempt(sub, rng, entrance);
            if (!c || (k + 1 < n && c->End.Row != sub.Rows - 1)) continue;
            const QuickFigures q = Quick(Board::Build(c->Level));
            // The most guessing; among as much, the most hidden traps.
            const int score = q.Bits100 * 4 + std::min(q.Hidden, 3);
            if (q.Ok && score > bestScore) {
                bestScore = score;
                bestBits = q.Bits100;
                best = std::move(c);
            }
        }
        if (!best) return std::nullopt;
        bitsSoFar += bestBits;
        const std::string text = DrawLevel(best->Level);  // its top row first
        for (int j = 0, at = 0; j < sub.Rows; ++j) {
            const size_t end = text.find('\n', static_cast<size_t>(at));
            rows[static_cast<size_t>(last - 1 - j)] = text.substr(static_cast<size_t>(at), end - static_cast<size_t>(at));
            at = static_cast<int>(end) + 1;
        }
        // A last swipe up runs on through the gate: it is the next chamber's first swipe too.
        const bool joined = !drive.empty() && drive.back() == Direction::Top;
        drive.insert(drive.end(), best->Drive.begin() + (joined ? 1 : 0), best->Drive.end());
        entrance = Entrance{best->End.Col, true};
    }
    std::vector<std::string> lines(rows.rbegin(), rows.rend());
    return Candidate{LevelFromAscii(lines), drive, {}};
}

uint64_t TrySeed(uint64_t seed, int t) {
    Rng r(seed ^ (static_cast<uint64_t>(t) * 0xD6E8FEB86659FD93ull));
    return r.Next();
}

// One try: a drive, its board and, when it meets the recipe, its rating.
struct Rated {
    bool Ok = false;
    LevelData Level;
    LevelModel Model;
    uint64_t Puzzle = 0;
};

Rated RateTry(const LevelRecipe& recipe, uint64_t seed, int t, const std::set<uint64_t>* taken) {
    Rated out;
    Rng rng(TrySeed(seed, t));
    std::optional<Candidate> c = ChamberCount(recipe) > 1 ? AttemptChambers(recipe, rng) : Attempt(recipe, rng);
    if (!c) return out;
    Board board = Board::Build(c->Level);
    if (!Replay(board, c->Drive).Won) return out;  // the drive is the witness; it must still win
    if (recipe.ClimbSteps > 0) {
        c->Level = Climb(recipe, c->Level, rng);
        board = Board::Build(c->Level);
    }
    ModelOptions options;
    options.MaxStates = recipe.MaxSolveStates + 1;
    LevelModel model = AnalyzeLevel(board, options);
    if (!MeetsRecipe(recipe, board, model)) return out;
    std::optional<uint64_t> puzzle = PuzzleSignature(c->Level);
    if (!puzzle || (taken && taken->count(*puzzle))) return out;
    out.Ok = true;
    out.Level = std::move(c->Level);
    out.Model = std::move(model);
    out.Puzzle = *puzzle;
    return out;
}

int Distance(const LevelRecipe& recipe, const LevelModel& m) {
    return recipe.TargetEffort100 > 0 ? std::abs(EffortOf(m) - recipe.TargetEffort100)
                                      : 100 * std::abs(m.Difficulty - recipe.TargetDifficulty);
}

}  // namespace

std::optional<GeneratedLevel> GenerateLevel(const LevelRecipe& recipe, uint64_t seed, const GenerateProgress& progress,
                                            const std::set<uint64_t>* taken) {
    if (recipe.Rows < 1 || recipe.Cols < 2 || recipe.Rows * recipe.Cols > 4096)
        throw std::invalid_argument("a layout needs at least 1 row and 2 columns, and at most 4096 cells");
    if (recipe.Stacked && recipe.Rows < 2) throw std::invalid_argument("a stacked start needs at least 2 rows");
    std::optional<Rated> best;
    int candidates = 0;
    // Bridges crossed once along each axis are rare in a random drive: allow more tries for them.
    int tries = std::max(1, recipe.Attempts) * recipe.TriesPerAttempt * (1 + 10 * recipe.Bridges * recipe.Bridges);
    // A board of chambers is many drives already, most of which make a candidate.
    if (ChamberCount(recipe) > 1) tries = std::max(1, tries / kChamberTryShare);
    const int threads = std::clamp(recipe.Threads, 1, 64);
    const int batch = threads > 1 ? threads * 64 : 1;
    std::vector<Rated> rated(static_cast<size_t>(batch));
    for (int begin = 0; begin < tries && candidates < recipe.Attempts; begin += batch) {
        const int count = std::min(batch, tries - begin);
        if (threads > 1) {
            std::atomic<int> nextTry{0};
            auto work = [&] {
                for (int k = nextTry.fetch_add(1); k < count; k = nextTry.fetch_add(1))
                    rated[static_cast<size_t>(k)] = RateTry(recipe, seed, begin + k, taken);
            };
            // Where threads cannot be made (a browser without them) this thread does the rest.
            std::vector<std::thread> workers;
            try {
                for (int w = 1; w < threads; ++w) workers.emplace_back(work);
            } catch (const std::system_error&) {
            }
            work();
            for (std::thread& w : workers) w.join();
        } else {
            rated[0] = RateTry(recipe, seed, begin, taken);
        }
        // In try order, as if one thread had done them all.
        for (int k = 0; k < count && candidates < recipe.Attempts; ++k) {
            Rated& r = rated[static_cast<size_t>(k)];
            if (!r.Ok) continue;
            ++candidates;
            if (progress) progress(candidates, recipe.Attempts);
            if (!best || Distance(recipe, r.Model) < Distance(recipe, best->Model)) best = std::move(r);
        }
    }
    if (!best) return std::nullopt;
    Board board = Board::Build(best->Level);
    SolveOptions opt;
    opt.MaxStates = recipe.MaxSolveStates + 1;
    GeneratedLevel out{best->Level, Solve(board, opt), best->Model, best->Model.Difficulty, candidates, best->Puzzle};
    return out;
}

std::string DescribeRecipe(const LevelRecipe& recipe) {
    std::string s = std::to_string(recipe.Cols) + "x" + std::to_string(recipe.Rows);
    auto add = [&](const char* name, int n) {
        if (n) s += std::string(" ") + name + " " + std::to_string(n);
    };
    add("cars", recipe.Cars);
    add("arrows", recipe.Arrows);
    add("bridges", recipe.Bridges);
    if (recipe.Stacked) s += " stacked";
    add("doors", recipe.Doors);
    add("pins", recipe.PinBalls);
    return s;
}

// The first level gets the swipe hand whatever its recipe says; later ones get a guide only when
// they teach something.
int GuideFor(const LevelRecipe& recipe, int index) {
    if (index == 0) return static_cast<int>(GuideKind::SwipeHand);
    if (!recipe.Teaches) return static_cast<int>(GuideKind::None);
    switch (*recipe.Teaches) {
        case Mechanic::BackingUp: return static_cast<int>(GuideKind::BackingUp);
        case Mechanic::Cars: return static_cast<int>(GuideKind::CarsToCollect);
        case Mechanic::Arrows: return static_cast<int>(GuideKind::Arrows);
        case Mechanic::Bridges: return static_cast<int>(GuideKind::Bridges);
        case Mechanic::StackedStart: return static_cast<int>(GuideKind::StackedStart);
        case Mechanic::ArrowsBesideBridges: break;  // no card of its own: the arrow and bridge cards cover it
    }
    return static_cast<int>(GuideKind::None);
}

namespace {

constexpr int kFallbacks = 10;

// When a level's recipe finds nothing, the pack tries again with other seeds and gradually
// plainer recipes: first asking a little less thinking of the candidates, then (as before)
// letting a first level grow to a larger small board, and other levels drop arrows and
// bridges and take a stacked start, which makes traps.
LevelRecipe Fallback(LevelRecipe r, int k) {
    if (k < 2) return r;
    if (k == kFallbacks) {  // last resort: a breather that is not quite one (levels check reports it)
        r.MaxDifficulty = 1 << 20;
        r.MaxEffort100 = 1 << 30;
        r.MinEffort100 = 0;
        r.Breather = false;
    }
    // First a wider window round the target effort and less of the spatial player's waste,
    // then less thinking, a quarter at a time.
    if (!r.Breather) {  // a breather keeps its bounds: they are what makes it one
        r.MinEffort100 = r.MinEffort100 * 2 / 3;
        r.MaxEffort100 = r.MaxEffort100 * 3 / 2;
    }
    r.MinSpatialRatio100 = r.MinSpatialRatio100 * 3 / 4;
    const int keep = std::max(0, 4 - (k - 2));
    r.MinBits100 = r.MinBits100 * keep / 4;
    if (k >= 3) r.MinSpatialRatio100 = r.MinSpatialRatio100 * keep / 4;
    if (k >= 4) r.MinSpatialWaste100 = std::min(r.MinSpatialWaste100, 0);
    if (k >= 4) r.MinHiddenTraps = std::min(r.MinHiddenTraps, 1);
    if (k >= 4) r.MaxFailures = std::max(r.MaxFailures, 4);
    if (k >= 5) {
        r.MinHiddenTraps = 0;
        r.MinDeepTraps = std::min(r.MinDeepTraps, 1);
    }
    if (k == kFallbacks) r.MinStates = 0;  // the "many states" rule reports it
    if (k < 5) return r;
    if (r.Teaches) {
        if (r.Cols * r.Rows < 24) r.Rows = 6;
        if (k >= 6 && r.Cols < 6) r.Cols = 6;
        return r;
    }
    if (r.RampArrows == 0) r.Arrows = 0;
    if (r.Breather && k >= 6) r.Stacked = (k % 2) != 0;  // a stacked start makes traps on small boards
    if (k >= 6) {
        r.Shape = Outline::Open;
        r.Doors = r.PinBalls = 0;
        if (r.RampArrows == 0) r.Bridges = 0;
    }
    if (k >= 8) r.Stacked = true;
    return r;
}

}  // namespace

std::optional<GeneratedLevel> GeneratePackLevel(const std::vector<LevelRecipe>& curve, uint64_t seed, size_t index,
                                                const std::vector<LevelData>& earlier) {
    std::set<uint64_t> taken;
    for (const LevelData& l : earlier)
        if (auto p = PuzzleSignature(l)) taken.insert(*p);
    std::optional<LevelModel> before;
    if (!earlier.empty()) before = AnalyzeLevel(Board::Build(earlier.back()));
    return GeneratePackLevel(curve, seed, index, taken, before ? &*before : nullptr);
}

std::optional<GeneratedLevel> GeneratePackLevel(const std::vector<LevelRecipe>& curve, uint64_t seed, size_t index,
                                                const std::set<uint64_t>& takenPuzzles, const LevelModel* before,
                                                int threads) {
    LevelRecipe recipe = curve[index];
    recipe.Threads = threads;
    if (recipe.Breather && before) {
        // Easier than the level before, but not trivial.
        recipe.MaxDifficulty = before->Difficulty * 4 / 5;
        recipe.TargetDifficulty = std::min(recipe.TargetDifficulty, before->Difficulty * 2 / 3);
        if (recipe.TargetEffort100 > 0) {
            const int effort = EffortOf(*before);
            recipe.MaxEffort100 = effort * 4 / 5;
            recipe.MinEffort100 = effort * 3 / 5;
            recipe.TargetEffort100 = effort * 7 / 10;
            recipe.MaxDifficulty = 1 << 20;
        }
    }
    std::optional<GeneratedLevel> level;
    for (int k = 0; k <= kFallbacks && !level; ++k)
        level = GenerateLevel(Fallback(recipe, k), LevelSeed(seed, static_cast<int>(index)) + static_cast<uint64_t>(k),
                              {}, &takenPuzzles);
    return level;
}

GeneratedPack GeneratePack(const std::vector<LevelRecipe>& curve, uint64_t seed, const GenerateProgress& progress,
                           int threads) {
    GeneratedPack out;
    std::set<uint64_t> taken;
    for (size_t i = 0; i < curve.size(); ++i) {
        const LevelModel* before = out.Levels.empty() ? nullptr : &out.Levels.back().Model;
        std::optional<GeneratedLevel> level = GeneratePackLevel(curve, seed, i, taken, before, threads);
        if (!level)
            throw std::runtime_error("level " + std::to_string(i + 1) + " (" + DescribeRecipe(curve[i]) +
                                     "): no layout met the recipe");
        taken.insert(level->Puzzle);
        GameTable::LevelData rec;
        rec.LevelID = static_cast<int32_t>(i + 1);
        rec.Name = std::to_string(i + 1);
        rec.Index = static_cast<int32_t>(i);
        rec.Guide = GuideFor(curve[i], static_cast<int>(i));
        out.Pack.Table.LevelDatas.push_back(rec);
        level->Level.snakeLength = Board::Build(level->Level).TargetLength();
        level->Level.moveCount = static_cast<int32_t>(level->Solution.Moves.size());
        out.Pack.Layouts.Datas.push_back(level->Level);
        out.Solutions.push_back(level->Solution.Moves);
        out.Levels.push_back(std::move(*level));
        if (progress) progress(static_cast<int>(i + 1), static_cast<int>(curve.size()));
    }
    return out;
}

namespace {

// Whole-number steps of a ramp from `from` at level index `a` to `to` at index `b`.
int Ramp(int i, int a, int b, int from, int to) {
    if (i <= a) return from;
    if (i >= b) return to;
    return from + (to - from) * (i - a) / (b - a);
}

}  // namespace

std::vector<LevelRecipe> PackCurve(int count) {
    struct Size {
        int Cols, Rows;
    };
    constexpr Outline kShapes[] = {Outline::Field, Outline::Islands, Outline::Comb,  Outline::Ragged,
                                   Outline::Ring,  Outline::Open,    Outline::Field, Outline::Corridors,
                                   Outline::Islands};
    auto teach = [](LevelRecipe& s, Mechanic m, Size size) {
        s.Cols = size.Cols;
        s.Rows = size.Rows;
        s.Teaches = m;
        s.MinTraps = 1;
        s.MinDecisions = 1;
        s.Doors = s.PinBalls = 0;
    };
    std::vector<LevelRecipe> curve;
    for (int i = 0; i < count; ++i) {
        LevelRecipe s;
        const int level = i + 1;
        const int block = (i + 3) % 10;  // place in a run of ten: the saw rises to a breather
        const bool breather = block == 9;
        s.Shape = kShapes[static_cast<size_t>(i) % std::size(kShapes)];
        s.Breather = breather;
        // Boards carved by a careful drive: open areas with the blocks a player must stop at.
        s.Carve = true;
        s.DriveCare = 70;
        s.MinCoverage = 0.4;
        s.TriesPerAttempt = 400;
        s.ClimbSteps = level >= 20 ? 40 : 0;
        s.Attempts = level <= 150 ? 20 : 12;
        s.MaxSolveStates = 200000;
        s.MinDecisions = 1;
        s.MinTraps = 1;
        s.MinLastingTraps = level >= 5 ? 1 : 0;
        // The curve is the greedy player's effort: a base that rises through the pack, a saw of
        // ten levels on top (from 85% to 121% of the base) and a breather (60-80% of the level
        // before, set when the pack is made).
        const int base100 = i < 20 ? 600 + 80 * i : 1700 + 25 * i;
        s.TargetEffort100 = base100 * (85 + 4 * block) / 100;
        s.MinEffort100 = s.TargetEffort100 * 4 / 5;
        s.MaxEffort100 = s.TargetEffort100 * 6 / 5;
        // What a thinking player must face, phased in rather than switched on.
        if (level >= 20) {
            s.MinBits100 = level <= 40 ? 200 : level <= 150 ? Ramp(i, 40, 70, 200, 300) : Ramp(i, 150, 250, 350, 520);
            s.MinHiddenTraps = level >= 175 ? 2 : 1;
            s.MinSpatialWaste100 = 100;
            s.MinSpatialRatio100 = Ramp(i, 150, 200, 150, 260);
            s.MinDeepTraps = Ramp(i, 150, 250, 0, 3);
            s.MinTraps = Ramp(i, 150, 250, 1, 3);
            if (breather) {
                s.MinBits100 = 150;
                s.MinHiddenTraps = 1;
                s.MinSpatialRatio100 = 0;
                s.MinDeepTraps = std::min(s.MinDeepTraps, 1);
                s.MinTraps = 1;
            }
        }
        // Sizes grow with the pack up to 10 x 12, with several in play at each stage.
        static const Size kSmall[] = {{4, 6}, {6, 6}, {6, 8}, {6, 8}, {8, 8}};
        static const Size kMid[] = {{8, 8}, {6, 10}, {8, 10}, {6, 8}, {10, 10}};
        static const Size kLate[] = {{8, 10}, {10, 10}, {8, 12}, {10, 12}, {8, 8}, {10, 8}};
        Size size = i < 19 ? kSmall[static_cast<size_t>(i) % 3] : i < 50 ? kSmall[static_cast<size_t>(i) % std::size(kSmall)]
                    : i < 150 ? kMid[static_cast<size_t>(i) % std::size(kMid)]
                              : kLate[static_cast<size_t>(i) % std::size(kLate)];
        if (i >= 150 && i < 250 && (i % 3) == 0) size = kMid[static_cast<size_t>(i / 3) % std::size(kMid)];
        if (breather) size = i < 100 ? Size{4, 6} : Size{6, 8};
        s.Cols = size.Cols;
        s.Rows = size.Rows;
        // Mechanics mixed in once they have been taught, each first used alone for a few levels.
        if (i > 10) s.Cars = 1 + (i / 3) % 2;
        if (i > 20) s.Arrows = (i / 2) % 3;
        if (i > 30 && i % 4 == 0) s.Bridges = 1;
        if (i > 40 && i % 8 == 0 && s.Bridges) {
            s.Arrows = std::max(s.Arrows, 1);
            s.RampArrows = 1;
        }
        if (i > 50 && i % 6 == 1) s.Stacked = true;
        if (i >= 12) {
            s.Doors = i % 4 == 1;
            s.PinBalls = i % 5 == 2;
        }
        if (i >= 150) s.Cars = Ramp(i, 150, 250, 2, 4) + i % 2;
        // The largest late boards give much to choose from.
        if (i >= 199 && s.Cols * s.Rows >= 120) s.MinStates = 100;
        // Tall late boards are built of two chambers, so that their decisions add up.
        if (i >= 150 && !breather && s.Rows >= 10) s.Chambers = 2;
        const int sinceTaught = i % 10;
        if (i > 10 && i < 55 && sinceTaught >= 1 && sinceTaught <= 3) {
            // The mechanic of the last first level alone.
            const int taught = i / 10;  // 1 cars, 2 arrows, 3 bridges, 4 arrows beside bridges, 5 stacked
            s.Cars = taught == 1 ? 1 + i % 2 : 0;
            s.Arrows = taught == 2 ? 1 + i % 2 : taught == 4 ? 1 : 0;
            s.RampArrows = taught == 4 ? 1 : 0;
            s.Bridges = taught == 3 || taught == 4 ? 1 : 0;
            s.Stacked = taught == 5;
        }

        if (i < 2) {  // the swipe alone: open boards with no choice to make
            s = LevelRecipe{};
            s.Cols = i == 0 ? 2 : 4;
            s.Rows = 2;
            s.BlockDensity = 0;
            s.MinCoverage = 1;
            s.TargetDifficulty = 0;
            s.MaxDecisions = 0;
        } else if (i < 4) {  // a first choice
            s = LevelRecipe{};
            s.Cols = s.Rows = 4;
            s.Shape = i == 2 ? Outline::Open : Outline::Ragged;
            s.MinDecisions = 1;
            s.TargetDifficulty = 8 + i;
        } else if (i == 4) {
            s = LevelRecipe{};
            teach(s, Mechanic::BackingUp, {4, 4});
            s.TargetDifficulty = 12;
        } else if (i < 10) {
            s.Cols = 4;
            s.Rows = breather ? 4 : 6;
        } else if (i == 10) {
            teach(s, Mechanic::Cars, {4, 4});
            s.Cars = 1;
        } else if (i == 20) {
            teach(s, Mechanic::Arrows, {4, 4});
            s.Cars = 0;
            s.Arrows = 1;
        } else if (i == 30) {
            teach(s, Mechanic::Bridges, {4, 4});
            s.Cars = s.Arrows = 0;
            s.Bridges = 1;
        } else if (i == 40) {
            teach(s, Mechanic::ArrowsBesideBridges, {4, 6});
            s.Cars = 0;
            s.Bridges = 1;
            s.Arrows = s.RampArrows = 1;
        } else if (i == 50) {
            teach(s, Mechanic::StackedStart, {4, 4});
            s.Cars = s.Arrows = s.Bridges = s.RampArrows = 0;
            s.Stacked = true;
        }
        // The difficulty number predicts the effort in swipes (a first level keeps its own target).
        if (!s.Teaches && s.TargetEffort100 > 0) s.TargetDifficulty = s.TargetEffort100 / 100;
        if (s.Teaches) {
            // A first level teaches one thing on a small board: no thinking targets on top.
            s.Carve = false;
            s.ClimbSteps = 0;
            s.TargetEffort100 = 0;
            s.MinBits100 = s.MinHiddenTraps = s.MinDeepTraps = 0;
            s.MinSpatialWaste100 = -1;
            s.MinSpatialRatio100 = 0;
            s.MinLastingTraps = 0;
            s.MinCoverage = 0.6;
            s.TargetDifficulty = std::min(s.TargetDifficulty, 14);
        }
        curve.push_back(s);
    }
    return curve;
}

std::optional<Outline> ParseOutline(const std::string& name) {
    for (Outline o : {Outline::Open, Outline::Ring, Outline::Corridors, Outline::Islands, Outline::Ragged,
                      Outline::Comb, Outline::Field})
        if (name == OutlineName(o)) return o;
    return std::nullopt;
}

const char* OutlineName(Outline o) {
    switch (o) {
        case Outline::Open: return "open";
        case Outline::Ring: return "ring";
        case Outline::Corridors: return "corridors";
        case Outline::Islands: return "islands";
        case Outline::Ragged: return "ragged";
        case Outline::Comb: return "comb";
        case Outline::Field: return "field";
    }
    return "?";
}

}  // namespace rf
