#pragma once
// Checks a level pack against every rule a layout must meet to build and play, that the table
// points at existing layouts, that every layout can be won and that shipped solutions win.
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelPack.h"
#include "game/level/tools/LevelModel.h"
#include "game/level/tools/Solver.h"

namespace rf {

struct LevelProblem {
    int LayoutIndex = -1;  // -1: not about one layout
    int RecordIndex = -1;  // -1: not about a table record
    std::optional<Coord> Cell;
    std::string Message;
    std::string ToString() const;
};

struct PieceCounts {
    int Blocks = 0, Blank = 0, Cars = 0, Arrows = 0, Bridges = 0, LongCat = 0, Doors = 0, PinBalls = 0, Other = 0;
    std::string Summary() const;  // e.g. "cars 2 arrows 1", "-" when plain
};
PieceCounts CountPieces(const LevelData& level);

struct LayoutReport {
    int LayoutIndex = 0;
    int Cols = 0, Rows = 0;
    PieceCounts Pieces;
    bool Built = false;  // the layout builds into a board
    SolveResult Solution;
    LevelModel Model;  // the difficulty model over the full move graph
    int Difficulty = 0;
};

struct ValidateOptions {
    bool CheckSolvable = true;
    int64_t MaxStates = 200000;
};

// The rules a single layout must meet to build and place a train (no search).
std::vector<LevelProblem> ValidateLayout(const LevelData& level, int layoutIndex);

struct PackReport {
    std::vector<LevelProblem> Problems;
    std::vector<LayoutReport> Layouts;
    bool Ok() const { return Problems.empty(); }
};
// solutions may be null (not checked).
PackReport ValidatePack(const LevelPack& pack, const LevelSolutions* solutions, const ValidateOptions& options = {});

}  // namespace rf
