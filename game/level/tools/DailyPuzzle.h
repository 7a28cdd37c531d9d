#pragma once
// The daily puzzle: one layout per calendar date, the same for every player on every build,
// made on the device by the generator from the date alone (no file, no server). Its recipe
// follows the week, from a gentle Monday to the hardest Sunday, taken from the pack's own
// difficulty curve so the daily rises with the same figures as the levels.
//
// Making it is cut into slices of one rated candidate each, so a frame loop can spread the work
// over frames behind an animation; running every slice at once gives the same layout.
#include <cstdint>
#include <optional>

#include "game/level/LevelPack.h"
#include "game/level/tools/Generator.h"

namespace rf {

// The pack level whose recipe a weekday's daily follows (0 = Monday ... 6 = Sunday).
int DailyCurveLevel(int weekday);
LevelRecipe DailyRecipe(int weekday);
// The generator seed of a date (a day number): the date's own bits, mixed.
uint64_t DailySeed(int day);

class DailyPuzzleMaker {
public:
    explicit DailyPuzzleMaker(int day);
    // One candidate; true once the puzzle is made (then Result() holds it).
    bool Step();
    bool Done() const { return m_done; }
    // Share of the work done, 0..1, for a progress animation.
    float Progress() const;
    const std::optional<GeneratedLevel>& Result() const { return m_best; }
    int Day() const { return m_day; }

    // Done at 12 candidates, or with at least one after 240 slices; with none after 480 the
    // gentle recipe starts over.
    static constexpr int kWantedCandidates = 12;
    static constexpr int kEnoughSlices = 240;
    static constexpr int kMaxSlices = 480;

private:
    int m_day;
    LevelRecipe m_recipe;
    int m_slice = 0;
    int m_candidates = 0;
    bool m_plain = false;  // fell back to Monday's recipe after finding nothing
    bool m_done = false;
    float m_progress = 0;
    std::optional<GeneratedLevel> m_best;
};

// Every slice at once. Throws std::runtime_error if not even the plain recipe gave a level.
GeneratedLevel MakeDailyPuzzle(int day);

// The layout of `day`'s puzzle: one made this run (by MakeDailyPuzzle or remembered from a
// maker's slices), or made now. Throws std::runtime_error as MakeDailyPuzzle does.
const LevelData& DailyLayout(int day);
void RememberDailyLayout(int day, const LevelData& layout);
bool HasDailyLayout(int day);

// The puzzle as a one-level pack (a table record, the layout and its stored shortest win).
struct DailyPack {
    LevelPack Pack;
    LevelSolutions Solutions;
};
DailyPack DailyPackOf(const GeneratedLevel& level, int day);

}  // namespace rf
