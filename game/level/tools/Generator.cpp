#include "game/level/tools/Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/rng.h"
#include "game/level/GuideKind.h"
#include "game/level/tools/Ascii.h"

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
};

std::optional<Candidate> Attempt(const LevelRecipe& recipe, Rng& rng) {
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
        int col = rng.Below(C);
        start = Coord(0, col);
        for (int c = 0; c < start.Col; ++c) s.At(0, c) = '#';
    }
    DrawOutline(s, recipe.Shape, start, rng);
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            if (s.At(r, c) != '.' || Coord(r, c) == start) continue;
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
    for (int guard = 0; guard < 4 * R * C; ++guard) {
        Direction options[4];
        int n = 0;
        for (Direction d : kAllDirections) {
            MovePlan p = PlanMove(board, st, d);
            if (p.Moved && !p.Backward) options[n++] = d;
        }
        if (n == 0) break;
        Direction d = options[rng.Below(n)];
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
    return Candidate{s.ToLevel(), drive};
}

}  // namespace

uint64_t LevelSeed(uint64_t packSeed, int index) {
    Rng r(packSeed * 0x100000001B3ull ^ (static_cast<uint64_t>(index) + 0x632BE59BD9B4E019ull));
    return r.Next();
}

namespace {

// Whether a rated candidate meets what its recipe asks of the model.
bool MeetsRecipe(const LevelRecipe& recipe, const Board& board, const LevelModel& m) {
    if (!m.Complete || !m.Winnable || m.States > recipe.MaxSolveStates) return false;
    if (m.Decisions < recipe.MinDecisions || m.Decisions > recipe.MaxDecisions) return false;
    if (m.Difficulty > recipe.MaxDifficulty) return false;
    if (m.Traps() < recipe.MinTraps || m.DeepTraps(3) < recipe.MinDeepTraps || m.States < recipe.MinStates) return false;
    if (recipe.Teaches && !IgnoringLoses(board, m, *recipe.Teaches).empty()) return false;
    return true;
}

}  // namespace

std::optional<GeneratedLevel> GenerateLevel(const LevelRecipe& recipe, uint64_t seed, const GenerateProgress& progress,
                                            const std::set<std::string>* taken) {
    if (recipe.Rows < 1 || recipe.Cols < 2 || recipe.Rows * recipe.Cols > 4096)
        throw std::invalid_argument("a layout needs at least 1 row and 2 columns, and at most 4096 cells");
    if (recipe.Stacked && recipe.Rows < 2) throw std::invalid_argument("a stacked start needs at least 2 rows");
    Rng rng(seed);
    std::optional<GeneratedLevel> best;
    int candidates = 0;
    // Bridges crossed once along each axis are rare in a random drive: allow more tries for them.
    const int tries = std::max(1, recipe.Attempts) * recipe.TriesPerAttempt * (1 + 10 * recipe.Bridges * recipe.Bridges);
    for (int t = 0; t < tries && candidates < recipe.Attempts; ++t) {
        std::optional<Candidate> c = Attempt(recipe, rng);
        if (!c) continue;
        Board board = Board::Build(c->Level);
        if (!Replay(board, c->Drive).Won) continue;  // the drive is the witness; it must still win
        if (taken && taken->count(MirrorFreeShape(c->Level))) continue;
        LevelModel model = AnalyzeLevel(board, recipe.MaxSolveStates + 1);
        if (!MeetsRecipe(recipe, board, model)) continue;
        ++candidates;
        if (progress) progress(candidates, recipe.Attempts);
        if (!best || std::abs(model.Difficulty - recipe.TargetDifficulty) <
                         std::abs(best->Difficulty - recipe.TargetDifficulty)) {
            SolveOptions opt;
            opt.MaxStates = recipe.MaxSolveStates + 1;
            best = GeneratedLevel{c->Level, Solve(board, opt), model, model.Difficulty, 0};
        }
    }
    if (best) best->Candidates = candidates;
    return best;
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
// plainer recipes that still keep every curve rule: a first level may grow to a larger small
// board; other levels drop arrows and bridges and take a stacked start, which makes traps.
LevelRecipe Fallback(LevelRecipe r, int k) {
    if (k < 2) return r;
    if (k == kFallbacks) {  // last resort: a breather that is not quite one (levels check reports it)
        r.MaxDifficulty = 1 << 20;
        r.Breather = false;
    }
    if (r.Teaches) {
        if (r.Cols * r.Rows < 24) r.Rows = 6;
        if (k >= 4 && r.Cols < 6) r.Cols = 6;
        return r;
    }
    if (r.RampArrows == 0) r.Arrows = 0;
    if (r.Breather && k >= 3) r.Stacked = (k % 2) != 0;  // a stacked start makes traps on small boards
    if (k >= 3) {
        r.Shape = Outline::Open;
        r.Doors = r.PinBalls = 0;
        if (r.RampArrows == 0) r.Bridges = 0;
    }
    if (k >= 4) r.Stacked = true;
    return r;
}

}  // namespace

std::optional<GeneratedLevel> GeneratePackLevel(const std::vector<LevelRecipe>& curve, uint64_t seed, size_t index,
                                                const std::vector<LevelData>& earlier) {
    std::set<std::string> taken;
    for (const LevelData& l : earlier) taken.insert(MirrorFreeShape(l));
    LevelRecipe recipe = curve[index];
    if (recipe.Breather && !earlier.empty()) {
        int before = AnalyzeLevel(Board::Build(earlier.back())).Difficulty;
        recipe.MaxDifficulty = before * 4 / 5;
        recipe.TargetDifficulty = std::min(recipe.TargetDifficulty, before * 2 / 3);
    }
    std::optional<GeneratedLevel> level;
    for (int k = 0; k <= kFallbacks && !level; ++k)
        level = GenerateLevel(Fallback(recipe, k), LevelSeed(seed, static_cast<int>(index)) + static_cast<uint64_t>(k),
                              {}, &taken);
    return level;
}

GeneratedPack GeneratePack(const std::vector<LevelRecipe>& curve, uint64_t seed, const GenerateProgress& progress) {
    GeneratedPack out;
    for (size_t i = 0; i < curve.size(); ++i) {
        std::optional<GeneratedLevel> level = GeneratePackLevel(curve, seed, i, out.Pack.Layouts.Datas);
        if (!level)
            throw std::runtime_error("level " + std::to_string(i + 1) + " (" + DescribeRecipe(curve[i]) +
                                     "): no layout met the recipe");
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

std::vector<LevelRecipe> PackCurve(int count) {
    struct Size {
        int Cols, Rows;
    };
    constexpr Outline kShapes[] = {Outline::Open, Outline::Ragged, Outline::Islands, Outline::Corridors,
                                   Outline::Ring, Outline::Ragged, Outline::Islands};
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
        const int block = (i + 3) % 10;  // place in a run of ten: the saw rises to a breather
        const bool breather = block == 9;
        s.Shape = kShapes[static_cast<size_t>(i) % std::size(kShapes)];
        s.Breather = breather;
        s.TriesPerAttempt = 200;
        if (s.Shape == Outline::Corridors || s.Shape == Outline::Ring) s.MinCoverage = 0.45;
        // The saw's base rises through the pack; each run of ten climbs on top of it.
        double base = 10 + 0.2 * i;
        s.TargetDifficulty = static_cast<int>(breather ? base * 0.6 : base + 2.5 * block);
        s.MinDecisions = 1;
        s.MinTraps = 1;
        // Sizes grow with the pack, up to 8 x 10 (a phone held upright).
        Size size = i < 50 ? Size{6, 6} : i < 100 ? (i % 2 ? Size{6, 8} : Size{6, 6})
                  : i < 200 ? (i % 3 ? Size{6, 8} : Size{8, 8}) : (i % 2 ? Size{8, 10} : Size{8, 8});
        if (breather) size = i < 100 ? Size{4, 6} : Size{6, 6};
        s.Cols = size.Cols;
        s.Rows = size.Rows;
        // Mechanics mixed in once they have been taught.
        if (i > 10) s.Cars = (i / 3) % 3;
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
        if (i >= 150) s.Cars = 2 + i % 3;
        if (i >= 199) {
            // The last stretch: three deep traps everywhere, thousands of states on the largest
            // boards (cars collected or not multiply the states a player can be in).
            s.MinDeepTraps = 3;
            s.MinTraps = 3;
            s.BlockDensity = 0.15;
            s.Attempts = 30;
            s.TriesPerAttempt = 400;
            s.MaxSolveStates = 50000;
            if (breather) s.Stacked = true;  // traps on a small board
            if (size.Cols * size.Rows == 80) {
                s.MinStates = 1000;
                s.Cars = 5 + i % 2;
                s.Arrows = std::min(s.Arrows, 1);
            }
        }

        if (i < 2) {  // the swipe alone: open boards with no choice to make
            s = LevelRecipe{};
            s.Cols = 2;
            s.Rows = i == 0 ? 2 : 4;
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
        if (s.Teaches) s.TargetDifficulty = std::min(s.TargetDifficulty, 14);
        curve.push_back(s);
    }
    return curve;
}

const char* OutlineName(Outline o) {
    switch (o) {
        case Outline::Open: return "open";
        case Outline::Ring: return "ring";
        case Outline::Corridors: return "corridors";
        case Outline::Islands: return "islands";
        case Outline::Ragged: return "ragged";
    }
    return "?";
}

}  // namespace rf
