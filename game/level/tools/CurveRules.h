#pragma once
// The rules a shipped pack's difficulty curve keeps, checked level by level in play order.
// docs/levels.md lists them; each problem names the level and the rule.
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

struct CurveProblem {
    int Level = 0;  // 1-based
    std::string Rule;
    std::string Message;
    std::string ToString() const { return "level " + std::to_string(Level) + ": " + Rule + ": " + Message; }
};

// layouts: the validator's reports, one per layout, with their models.
std::vector<CurveProblem> CheckCurve(const LevelPack& pack, const std::vector<LayoutReport>& layouts);

}  // namespace rf
