#include "game/level/tools/Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "game/level/tools/Ascii.h"

namespace rf {

namespace {

// SplitMix64: small, fast and the same on every platform and standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(((Next() >> 32) * static_cast<uint64_t>(n)) >> 32); }
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    template <typename T>
    void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(Below(static_cast<int>(i)))]);
    }

private:
    uint64_t m_state;
};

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
        start = Coord(1 + rng.Below(R - 1), rng.Below(C));
        s.At(start.Row, start.Col) = 'L';
    } else {
        start = Coord(0, rng.Below(C));
        for (int c = 0; c < start.Col; ++c) s.At(0, c) = '#';
    }
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
            if (s.At(r, c) == '.' && Coord(r, c) != start && rng.Unit() < recipe.BlockDensity) s.At(r, c) = '#';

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
        s.At(p.Row, p.Col) = rng.Below(2) ? '=' : '|';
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
    bool ok = take(recipe.Cars, [&](Coord p) { s.At(p.Row, p.Col) = 'c'; }) &&
              take(recipe.Arrows, [&](Coord p) {
                  static const char arrow[4] = {'^', '>', 'v', '<'};
                  s.At(p.Row, p.Col) = arrow[static_cast<int>(enteredBy[static_cast<size_t>(board.CellIndex(p))])];
              }) &&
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

std::optional<GeneratedLevel> GenerateLevel(const LevelRecipe& recipe, uint64_t seed, const GenerateProgress& progress) {
    if (recipe.Rows < 1 || recipe.Cols < 2 || recipe.Rows * recipe.Cols > 4096)
        throw std::invalid_argument("a layout needs at least 1 row and 2 columns, and at most 4096 cells");
    if (recipe.Stacked && recipe.Rows < 2) throw std::invalid_argument("a stacked start needs at least 2 rows");
    Rng rng(seed);
    std::optional<GeneratedLevel> best;
    int candidates = 0;
    // Bridges crossed once along each axis are rare in a random drive: allow more tries for them.
    const int tries = std::max(1, recipe.Attempts) * 40 * (1 + 10 * recipe.Bridges * recipe.Bridges);
    for (int t = 0; t < tries && candidates < recipe.Attempts; ++t) {
        std::optional<Candidate> c = Attempt(recipe, rng);
        if (!c) continue;
        Board board = Board::Build(c->Level);
        if (!Replay(board, c->Drive).Won) continue;  // the drive is the witness; it must still win
        SolveOptions opt;
        opt.MaxStates = recipe.MaxSolveStates;
        SolveResult solved = Solve(board, opt);
        if (solved.Status != SolveStatus::Solved) continue;
        ++candidates;
        if (progress) progress(candidates, recipe.Attempts);
        int d = Difficulty(solved);
        if (!best || std::abs(d - recipe.TargetDifficulty) < std::abs(best->Difficulty - recipe.TargetDifficulty)) {
            best = GeneratedLevel{c->Level, solved, d, 0};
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

GeneratedPack GeneratePack(const std::vector<LevelRecipe>& curve, uint64_t seed, const GenerateProgress& progress) {
    GeneratedPack out;
    for (size_t i = 0; i < curve.size(); ++i) {
        auto level = GenerateLevel(curve[i], LevelSeed(seed, static_cast<int>(i)));
        if (!level)
            throw std::runtime_error("level " + std::to_string(i + 1) + " (" + DescribeRecipe(curve[i]) +
                                     "): no layout met the recipe");
        GameTable::LevelData rec;
        rec.LevelID = static_cast<int32_t>(i + 1);
        rec.Name = std::to_string(i + 1);
        rec.Index = static_cast<int32_t>(i);
        rec.Guide = i == 0 ? 1 : 0;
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
    auto pick = [](std::initializer_list<Size> sizes, int i) { return *(sizes.begin() + i % static_cast<int>(sizes.size())); };
    std::vector<LevelRecipe> curve;
    for (int i = 0; i < count; ++i) {
        LevelRecipe s;
        Size size{6, 6};
        if (i < 3) {
            // First contact: open boards the train fills in a few swipes.
            size = i == 0 ? Size{2, 2} : i == 1 ? Size{2, 4} : Size{4, 4};
            s.BlockDensity = 0;
            s.MinCoverage = 1;
            s.TargetDifficulty = 0;
        } else if (i < 9) {
            size = pick({{4, 4}, {4, 4}, {4, 6}, {4, 6}, {6, 6}, {6, 6}}, i - 3);
            s.TargetDifficulty = 6 + (i - 3) * 2;
        } else if (i == 9) {  // cars to collect, met on a small board
            size = {4, 4};
            s.Cars = 1;
            s.TargetDifficulty = 5;
        } else if (i < 24) {
            size = pick({{4, 6}, {6, 6}, {6, 6}, {6, 8}}, i - 10);
            s.Cars = 1 + (i - 10) / 5;
            s.TargetDifficulty = 10 + (i - 10) * 2 / 3;
        } else if (i == 24) {  // arrows
            size = {4, 4};
            s.Arrows = 1;
            s.TargetDifficulty = 5;
        } else if (i < 44) {
            size = pick({{6, 6}, {6, 8}, {6, 8}, {8, 8}}, i - 25);
            s.Arrows = 1 + (i - 25) / 7;
            s.Cars = i % 3;
            s.TargetDifficulty = 12 + (i - 25) * 3 / 5;
        } else if (i == 44) {  // bridges
            size = {4, 4};
            s.Bridges = 1;
            s.TargetDifficulty = 6;
        } else if (i < 69) {
            size = pick({{6, 6}, {6, 8}, {8, 8}, {8, 8}}, i - 45);
            s.Bridges = 1 + (i - 45) / 12;
            s.Cars = 1 + i % 2;
            s.Arrows = i % 2;
            s.TargetDifficulty = 14 + (i - 45) / 2;
        } else if (i == 69) {  // stacked start
            size = {4, 4};
            s.Stacked = true;
            s.TargetDifficulty = 5;
        } else {
            int k = i - 70;
            if (k % 10 == 9) {  // a breather now and then
                size = {6, 6};
                s.TargetDifficulty = 12;
            } else {
                size = k < 30 ? pick({{6, 8}, {8, 8}, {8, 8}, {8, 10}}, k) : pick({{8, 8}, {8, 10}, {8, 10}}, k);
                s.TargetDifficulty = 18 + k / 4;
            }
            s.Stacked = k % 4 == 1;
            s.Bridges = k % 3 == 0 ? 1 + (k > 40) : 0;
            s.Cars = k % 5;
            s.Arrows = (k / 2) % 4;
        }
        if (i >= 13) {
            s.Doors = i % 4 == 1;
            s.PinBalls = i % 5 == 2;
        }
        s.Cols = size.Cols;
        s.Rows = size.Rows;
        curve.push_back(s);
    }
    return curve;
}

}  // namespace rf
