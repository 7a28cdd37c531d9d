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
#include <set>
#include <string>
#include <vector>

#include "game/level/LevelPack.h"
#include "game/level/tools/CurveRules.h"
#include "game/level/tools/LevelModel.h"
#include "game/level/tools/Solver.h"

namespace rf {

// Outlines blocked before the drive, so that boards differ in shape and not only in size.
enum class Outline { Open, Ring, Corridors, Islands, Ragged, Comb, Field };
const char* OutlineName(Outline o);
std::optional<Outline> ParseOutline(const std::string& name);

struct LevelRecipe {
    int Cols = 6;
    int Rows = 6;
    int Cars = 0;      // cars to collect
    int Arrows = 0;
    int RampArrows = 0;  // arrows on a bridge's ramp (also counted in Arrows)
    int Bridges = 0;
    bool Stacked = false;  // start stacked on a LongCat piece (row 0 closed)
    int Doors = 0;         // decorations
    int PinBalls = 0;
    double BlockDensity = 0.12;  // blocks scattered before the drive
    double MinCoverage = 0.6;    // share of cells the track must cover
    int DriveCare = 0;           // percent of the drive's swipes that keep the open cells in one piece
    bool Carve = false;          // the drive puts blocks where it chooses to stop (see Attempt)
    int ClimbSteps = 0;          // cells tried opening or closing to ask more thinking (see Climb)
    // A carved board made of this many chambers, bands of rows from row 0 up, each carved on
    // its own for guessing and entered through one gate from the one below (0 or 1: one board).
    int Chambers = 0;
    Outline Shape = Outline::Open;
    int TargetDifficulty = 10;
    // What the difficulty model must find in a candidate.
    int MinDecisions = 0, MaxDecisions = 1 << 20;
    int MinTraps = 0;
    int MinDeepTraps = 0;  // traps of depth 3 or more
    int64_t MinStates = 0;
    int MaxDifficulty = 1 << 20;
    bool Breather = false;  // in a pack: at most four fifths of the level before
    std::optional<Mechanic> Teaches;  // the mechanic must change the route (see IgnoringLoses)
    int Attempts = 60;               // candidates rated; the closest to the target wins
    int TriesPerAttempt = 40;        // random drives allowed per wanted candidate
    int64_t MaxSolveStates = 60000;  // candidates with more reachable states are dropped
    // What a candidate must ask of a player, measured by the model and the simulated players.
    int MinBits100 = 0;           // guessing bits, in hundredths
    int MinHiddenTraps = 0;       // traps that pass the glance test
    int MinLastingTraps = 0;      // traps that last beyond the swipe into them
    int MinSpatialWaste100 = -1;  // swipes the spatial player spends above the fewest, in hundredths (-1: any)
    int MinSpatialRatio100 = 0;   // the spatial player's mean over the fewest swipes, in hundredths
    // Tries of the greedy and of the spatial player that may fail (of 16): a level that many
    // players give up on breaks the climb.
    int MaxFailures = 2;
    // When set, candidates are chosen by the greedy player's mean swipes (hundredths) instead of
    // the difficulty number, and must lie within the bounds.
    int TargetEffort100 = 0;
    int MinEffort100 = 0, MaxEffort100 = 1 << 30;
    // Worker threads rating candidates; the result is the same for every count.
    int Threads = 1;
};

struct GeneratedLevel {
    LevelData Level;
    SolveResult Solution;
    LevelModel Model;
    int Difficulty = 0;
    int Candidates = 0;  // attempts that produced a valid candidate
    uint64_t Puzzle = 0;  // PuzzleSignature
};

// The greedy player's mean swipes, in hundredths: what the pack's curve is made of.
int EffortOf(const LevelModel& m);

// (done, total) while working.
using GenerateProgress = std::function<void(int done, int total)>;

// Reproducible for a given recipe, seed and set of puzzles already taken (PuzzleSignature).
// Empty when no attempt met the recipe. Each random drive has a seed of its own, so the work
// can be shared among threads (recipe.Threads) and the result stays the same.
std::optional<GeneratedLevel> GenerateLevel(const LevelRecipe& recipe, uint64_t seed,
                                            const GenerateProgress& progress = {},
                                            const std::set<uint64_t>* taken = nullptr);

// The shipped pack's difficulty curve, one recipe per level: the swipe on tiny boards, then
// backing up, cars, arrows, bridges, arrows beside bridges and the stacked start, each first
// met on a small board where it changes the route; a rising sawtooth with a breather about
// every tenth level; decorations along the way but never on a mechanic's first level.
std::vector<LevelRecipe> PackCurve(int count);

struct GeneratedPack {
    LevelPack Pack;
    LevelSolutions Solutions;
    std::vector<GeneratedLevel> Levels;
};
// The level table's Guide for each mechanic's first level: one set of values shared with the
// guide overlay (game/level/GuideKind.h).
int GuideFor(const LevelRecipe& recipe, int index);
// Seed of level `index` in a pack made from `packSeed`: each level can be made again on its own.
uint64_t LevelSeed(uint64_t packSeed, int index);

// Level `index` of a pack, given the layouts before it (no board twice, up to mirroring; a
// breather a fifth easier than the level before). Tries other seeds and plainer recipes
// that keep the curve rules before giving up.
std::optional<GeneratedLevel> GeneratePackLevel(const std::vector<LevelRecipe>& curve, uint64_t seed, size_t index,
                                                const std::vector<LevelData>& earlier);
// The same with the earlier levels' puzzles and the model of the level before already known.
std::optional<GeneratedLevel> GeneratePackLevel(const std::vector<LevelRecipe>& curve, uint64_t seed, size_t index,
                                                const std::set<uint64_t>& takenPuzzles, const LevelModel* before,
                                                int threads = 1);
// Throws std::runtime_error naming the level when a recipe cannot be met.
GeneratedPack GeneratePack(const std::vector<LevelRecipe>& curve, uint64_t seed,
                           const GenerateProgress& progress = {}, int threads = 1);

// A line describing a recipe's features, e.g. "6x8 cars 2 arrows 1 stacked".
std::string DescribeRecipe(const LevelRecipe& recipe);

}  // namespace rf
