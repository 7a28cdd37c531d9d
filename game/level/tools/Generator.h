#pragma once
// Makes solvable layouts from a seed. Each attempt drives a train on a mostly open board by
// random forward moves under the game's rules; the cells it covered become the track and the
// rest blocks, so the drive itself is a witness that the layout can be won. Cars, arrows
// (pointing the way the drive went), bridges (crossed once along each axis), a stacked start
// and decorations are added where they keep that witness valid. Every candidate is then
// solved and rated; the attempt closest to the wanted difficulty is kept.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelPack.h"
#include "game/level/tools/Solver.h"

namespace rf {

struct LevelRecipe {
    int Cols = 6;
    int Rows = 6;
    int Cars = 0;      // cars to collect
    int Arrows = 0;
    int Bridges = 0;
    bool Stacked = false;  // start stacked on a LongCat piece (row 0 closed)
    int Doors = 0;         // decorations
    int PinBalls = 0;
    double BlockDensity = 0.12;  // blocks scattered before the drive
    double MinCoverage = 0.6;    // share of cells the track must cover
    int TargetDifficulty = 10;
    int Attempts = 60;               // candidates rated; the closest to the target wins
    int64_t MaxSolveStates = 30000;  // candidates whose search is larger are dropped
};

struct GeneratedLevel {
    LevelData Level;
    SolveResult Solution;
    int Difficulty = 0;
    int Candidates = 0;  // attempts that produced a valid candidate
};

// (done, total) while working.
using GenerateProgress = std::function<void(int done, int total)>;

// Reproducible for a given recipe and seed. Empty when no attempt met the recipe.
std::optional<GeneratedLevel> GenerateLevel(const LevelRecipe& recipe, uint64_t seed,
                                            const GenerateProgress& progress = {});

// The shipped pack's difficulty curve, one recipe per level: tiny boards first, then cars,
// arrows, bridges and stacked starts, each first met on an easy board; decorations along the way.
std::vector<LevelRecipe> PackCurve(int count);

struct GeneratedPack {
    LevelPack Pack;
    LevelSolutions Solutions;
    std::vector<GeneratedLevel> Levels;
};
// Seed of level `index` in a pack made from `packSeed`: each level can be made again on its own.
uint64_t LevelSeed(uint64_t packSeed, int index);

// Throws std::runtime_error naming the level when a recipe cannot be met.
GeneratedPack GeneratePack(const std::vector<LevelRecipe>& curve, uint64_t seed,
                           const GenerateProgress& progress = {});

// A line describing a recipe's features, e.g. "6x8 cars 2 arrows 1 stacked".
std::string DescribeRecipe(const LevelRecipe& recipe);

}  // namespace rf
