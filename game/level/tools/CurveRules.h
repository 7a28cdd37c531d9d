#pragma once
// The rules a shipped pack's difficulty curve keeps, checked level by level in play order.
// docs/levels.md lists them; each problem names the level and the rule.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/level/tools/Validator.h"

namespace rf {

// The things a player learns, each first met on a small board where it changes the route.
enum class Mechanic { BackingUp, Cars, Arrows, Bridges, ArrowsBesideBridges, StackedStart };
constexpr Mechanic kAllMechanics[] = {Mechanic::BackingUp, Mechanic::Cars,
                                      Mechanic::Arrows,    Mechanic::Bridges,
                                      Mechanic::ArrowsBesideBridges, Mechanic::StackedStart};
const char* MechanicName(Mechanic m);

constexpr int kSmallBoardCells = 36;  // a mechanic's first board has at most this many cells

// Which mechanics a level uses (backing up: it cannot be won without).
bool UsesMechanic(const Board& board, const LevelModel& model, Mechanic m);
// Whether a player who ignores the mechanic cannot win: empty when so, else why not.
std::string IgnoringLoses(const Board& board, const LevelModel& model, Mechanic m);

// The board drawn as text, the same for a board and its mirror images (left-right, up-down).
std::string MirrorFreeShape(const LevelData& level);

// The puzzle a layout poses: a hash of its tree of forward swipes (which swipes move the train
// forward from each state, and where they win), the same for the layout and its mirror images,
// with cars, doors and pin balls read as plain cells. Two layouts with the same value ask the
// same swipes of a player. nullopt when the forward states pass maxStates.
std::optional<uint64_t> PuzzleSignature(const LevelData& level, int64_t maxStates = 400'000);

struct CurveProblem {
    int Level = 0;  // 1-based
    std::string Rule;
    std::string Message;
    std::string ToString() const { return "level " + std::to_string(Level) + ": " + Rule + ": " + Message; }
};

// layouts: the validator's reports, one per layout, with their models.
std::vector<CurveProblem> CheckCurve(const LevelPack& pack, const std::vector<LayoutReport>& layouts);

}  // namespace rf
