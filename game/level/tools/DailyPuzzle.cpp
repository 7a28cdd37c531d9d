#include "game/level/tools/DailyPuzzle.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "game/daily/CalendarDay.h"

namespace rf {

namespace {
// Which of the pack's recipes each weekday borrows, Monday to Sunday. They are picked by what the
// maker makes of them in a few slices, not by their place in the pack: level 96's recipe gives
// gentler days than level 66's, and level 246's finds nothing in a day's slices (the day would
// fall back to Monday's). Measured over five weeks, the difficulty made rises from about 31 on
// a Monday to about 90 on a Sunday, each day well under a second natively.
constexpr int kCurveLevels[7] = {36, 96, 66, 146, 166, 206, 236};
constexpr int kCurveLength = 260;
constexpr int kSliceShare = 8;
}  // namespace

int DailyCurveLevel(int weekday) { return kCurveLevels[((weekday % 7) + 7) % 7]; }

LevelRecipe DailyRecipe(int weekday) {
    static const std::vector<LevelRecipe> curve = PackCurve(kCurveLength);
    int index = DailyCurveLevel(weekday) - 1;
    // A breather or a mechanic's first level is the wrong kind of day: take the level before.
    while (index > 0 && (curve[static_cast<size_t>(index)].Breather || curve[static_cast<size_t>(index)].Teaches))
        --index;
    LevelRecipe r = curve[static_cast<size_t>(index)];
    r.Breather = false;
    r.Teaches.reset();
    // One candidate per slice, from an eighth of the random drives the pack allows one: a slice
    // must stay short in a phone's browser too, which runs this several times slower than
    // native code. The maker allows eight times the slices instead.
    r.Attempts = 1;
    r.TriesPerAttempt = std::max(1, (r.TriesPerAttempt + kSliceShare - 1) / kSliceShare);
    // A day asks what a few slices can find: the pack's hardest demands are met there by many
    // candidates a level, which a phone cannot afford while the card is up.
    r.ClimbSteps = std::min(r.ClimbSteps, 20);
    r.Chambers = 0;  // one board: a board of chambers costs many drives a candidate
    r.TargetEffort100 = 0;  // aimed by the difficulty number below, which predicts the effort
    r.MinBits100 = std::min(r.MinBits100, 200);
    r.MinSpatialWaste100 = -1;
    r.MinSpatialRatio100 = 0;
    r.MinHiddenTraps = std::min(r.MinHiddenTraps, 1);
    r.MinDeepTraps = std::min(r.MinDeepTraps, 1);
    r.MinStates = 0;
    if (r.Cols * r.Rows < 48) {  // room for a choice worth a day
        r.Cols = 6;
        r.Rows = 8;
    }
    // The curve's sawtooth puts some of these levels low in their run of ten: aim each day a
    // step above the day before instead, from Monday's figure up to Sunday's.
    static const int monday = curve[static_cast<size_t>(kCurveLevels[0] - 1)].TargetDifficulty;
    static const int sunday = curve[static_cast<size_t>(kCurveLevels[6] - 1)].TargetDifficulty;
    const int w = ((weekday % 7) + 7) % 7;
    r.TargetDifficulty = monday + (sunday - monday) * w / 6;
    return r;
}

uint64_t DailySeed(int day) {
    // SplitMix64's finaliser over the day number and a constant of the daily's own.
    uint64_t z = static_cast<uint64_t>(static_cast<int64_t>(day)) + 0xDA11'9E37'79B9'7F4Bull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

DailyPuzzleMaker::DailyPuzzleMaker(int day) : m_day(day), m_recipe(DailyRecipe(daily::Weekday(day))) {}

bool DailyPuzzleMaker::Step() {
    if (m_done) return true;
    std::optional<GeneratedLevel> c = GenerateLevel(m_recipe, DailySeed(m_day) + static_cast<uint64_t>(m_slice));
    ++m_slice;
    if (c) {
        ++m_candidates;
        // The closest to the wanted difficulty; the earlier slice wins a tie.
        if (!m_best || std::abs(c->Difficulty - m_recipe.TargetDifficulty) <
                           std::abs(m_best->Difficulty - m_recipe.TargetDifficulty))
            m_best = std::move(c);
    }
    if (m_candidates >= kWantedCandidates || (m_best && m_slice >= kEnoughSlices)) {
        m_done = true;
    } else if (m_slice >= kMaxSlices && !m_plain) {
        m_plain = true;  // a recipe that gives nothing here: the gentle one always does
        m_recipe = DailyRecipe(0);
        m_slice = 0;
    } else if (m_slice >= kMaxSlices) {
        m_done = true;
    }
    if (m_done && m_best) m_best->Candidates = m_candidates;
    // Whichever end comes first, shown as a bar that never goes back.
    const float byCandidates = static_cast<float>(m_candidates) / static_cast<float>(kWantedCandidates);
    const float bySlices = static_cast<float>(m_slice) / static_cast<float>(kEnoughSlices);
    m_progress = std::max(m_progress, std::min(0.99f, std::max(byCandidates, bySlices)));
    return m_done;
}

float DailyPuzzleMaker::Progress() const { return m_done ? 1.f : m_progress; }

GeneratedLevel MakeDailyPuzzle(int day) {
    DailyPuzzleMaker maker(day);
    while (!maker.Step()) {
    }
    if (!maker.Result()) throw std::runtime_error("no daily puzzle could be made for " + daily::DateText(day));
    return *maker.Result();
}

namespace {
std::map<int, LevelData>& MadeLayouts() {
    static std::map<int, LevelData> made;
    return made;
}
}  // namespace

const LevelData& DailyLayout(int day) {
    auto it = MadeLayouts().find(day);
    if (it == MadeLayouts().end()) it = MadeLayouts().emplace(day, MakeDailyPuzzle(day).Level).first;
    return it->second;
}

void RememberDailyLayout(int day, const LevelData& layout) { MadeLayouts()[day] = layout; }

bool HasDailyLayout(int day) { return MadeLayouts().count(day) != 0; }

DailyPack DailyPackOf(const GeneratedLevel& level, int day) {
    DailyPack p;
    GameTable::LevelData record;
    record.LevelID = 1;
    record.Name = "daily " + daily::DateText(day);
    record.Index = 0;
    p.Pack.Table.LevelDatas.push_back(record);
    p.Pack.Layouts.Datas.push_back(level.Level);
    p.Solutions.push_back(level.Solution.Moves);
    return p;
}

}  // namespace rf
