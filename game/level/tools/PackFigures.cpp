/*
 * Condenses the per-layout reports into figures for the pack as a whole. The constructor walks the
 * level records in play order and fills parallel vectors with one entry per level, even where
 * there is no usable model, so that index level - 1 fits them all. The range figures then filter
 * those entries through Range, or read the vectors directly, and give 0 when nothing qualifies.
 * Describe sets the results against their targets and leaves out targets the pack is too short
 * for.
 */
#include "game/level/tools/PackFigures.h"

#include <algorithm>
#include <set>

#include "game/level/tools/ModelReport.h"

namespace rf {

// Keeps pointers into `layouts` instead of copies, so that vector must outlive this object and
// must not be resized meanwhile.
PackFigures::PackFigures(const LevelPack& pack, const std::vector<LayoutReport>& layouts) {
    const auto& records = pack.Table.LevelDatas;
    std::array<int64_t, kPlayerKinds> still{};
    // Shares are counted in millionths: every kind of player starts at 1,000,000, which is 100%.
    still.fill(1'000'000);
    for (const auto& record : records) {
        const LayoutReport* r = nullptr;
        if (record.Index >= 0 && record.Index < static_cast<int>(layouts.size())) {
            r = &layouts[static_cast<size_t>(record.Index)];
            // From here on a null `r` covers a bad index, a failed build and an unwinnable layout
            // alike; the level still gets its entry in each vector.
            if (!r->Built || !r->Model.Winnable) r = nullptr;
        }
        m_models.push_back(r ? &r->Model : nullptr);
        m_cells.push_back(r ? r->Cols * r->Rows : 0);
        // Packs both dimensions into one number so that sizes compare as whole boards: 8 columns
        // by 10 rows gives 8010, 10 by 8 gives 10008. Zero marks a level without a model.
        m_sizes.push_back(r ? r->Cols * 1000 + r->Rows : 0);
        std::array<int, kPlayerKinds> row{};
        for (PlayerKind k : kAllPlayers) {
            auto i = static_cast<size_t>(k);
            if (r && r->Model.Played) {
                // Three failed tries in a row: failures cubed over runs cubed, in whole numbers.
                const int64_t runs = r->Model.Player(k).Runs, fails = r->Model.Player(k).Failures;
                const int64_t all = runs * runs * runs;
                // With 50 failures in 100 runs, 125,000 of 1,000,000 leave, so a full share drops
                // to 875,000. Multiplying before dividing keeps the precision. A level without
                // player results leaves the share as it was.
                if (all > 0) still[i] = still[i] * (all - fails * fails * fails) / all;
            }
            row[i] = static_cast<int>(still[i]);
        }
        m_funnel.push_back(row);
    }
}

template <typename F>
std::vector<const LevelModel*> PackFigures::Range(int from, int to, F keep) const {
    // `keep` is called only with a real model, so the filters passed in need no null check. A
    // range wholly outside the pack gives an empty list.
    std::vector<const LevelModel*> out;
    for (int level = std::max(1, from); level <= std::min(to, Levels()); ++level)
        if (const LevelModel* m = Model(level); m && keep(*m)) out.push_back(m);
    return out;
}

namespace {
// Rounds down, so 2 of 3 is 66, and an empty group counts as 0 instead of dividing by zero.
int Percent(size_t part, size_t all) { return all ? static_cast<int>(part * 100 / all) : 0; }
}  // namespace

int PackFigures::MedianBits100(int from, int to) const {
    std::vector<int> bits;
    for (const LevelModel* m : Range(from, to, [](const LevelModel&) { return true; }))
        bits.push_back(m->GuessingCentibits);
    if (bits.empty()) return 0;
    std::sort(bits.begin(), bits.end());
    const size_t n = bits.size();
    // An even count has no middle element, so the two around the middle are averaged: 150, 200,
    // 300, 400 gives 250.
    return n % 2 ? bits[n / 2] : (bits[n / 2 - 1] + bits[n / 2]) / 2;
}

int PackFigures::PercentBitsBelow(int from, int to, int bits100) const {
    auto all = Range(from, to, [](const LevelModel&) { return true; });
    auto below = Range(from, to, [&](const LevelModel& m) { return m.GuessingCentibits < bits100; });
    return Percent(below.size(), all.size());
}

int PackFigures::PercentHidden(int from, int to, int atLeast) const {
    auto all = Range(from, to, [](const LevelModel&) { return true; });
    auto hidden = Range(from, to, [&](const LevelModel& m) { return m.HiddenTraps() >= atLeast; });
    return Percent(hidden.size(), all.size());
}

int PackFigures::PercentSpatialWasting(int from, int to) const {
    auto all = Range(from, to, [](const LevelModel& m) { return m.Played; });
    // The waste is in hundredths of a swipe, so 100 is one whole swipe. Both lists demand Played,
    // which keeps levels without simulated games out of the percentage.
    auto wasting = Range(from, to, [](const LevelModel& m) { return m.Played && m.Waste100(PlayerKind::Spatial) >= 100; });
    return Percent(wasting.size(), all.size());
}

int PackFigures::SpatialRatio100(int from, int to) const {
    int64_t swipes = 0, fewest = 0;
    for (const LevelModel* m : Range(from, to, [](const LevelModel& m) { return m.Played; })) {
        swipes += m->Player(PlayerKind::Spatial).MeanSwipes100;
        fewest += m->FewestSwipes;
    }
    // The sum is in hundredths and the divisor in whole swipes, so the quotient is already a ratio
    // in hundredths: 3000 over 12 gives 250, that is 2.50. Dividing the sums lets long levels
    // weigh more than short ones.
    return fewest ? static_cast<int>(swipes / fewest) : 0;
}

int PackFigures::BoardSizes(int from, int to) const {
    std::set<int> sizes;
    for (int level = std::max(1, from); level <= std::min(to, Levels()); ++level)
        if (m_sizes[static_cast<size_t>(level - 1)]) sizes.insert(m_sizes[static_cast<size_t>(level - 1)]);
    return static_cast<int>(sizes.size());
}

int PackFigures::LargestBoard() const { return m_cells.empty() ? 0 : *std::max_element(m_cells.begin(), m_cells.end()); }

int PackFigures::GreedyMean100(int from, int to) const {
    int64_t sum = 0;
    auto played = Range(from, to, [](const LevelModel& m) { return m.Played; });
    for (const LevelModel* m : played) sum += m->Player(PlayerKind::Greedy).MeanSwipes100;
    return played.empty() ? 0 : static_cast<int>(sum / static_cast<int64_t>(played.size()));
}

std::pair<int, int> PackFigures::SteepestBlockRise(int from) const {
    // This start value is also the answer when no two blocks can be compared.
    std::pair<int, int> worst{-100, 0};
    // Starting from 20, the first comparison sets levels 30-39 against 20-29. An unfinished block
    // at the end of the pack is not looked at.
    for (int begin = from + 10; begin + 9 <= Levels(); begin += 10) {
        const int before = GreedyMean100(begin - 10, begin - 1), now = GreedyMean100(begin, begin + 9);
        // A mean of 0 means the earlier block had no played levels, so there is no base to take a
        // percentage of.
        if (before <= 0) continue;
        const int rise = static_cast<int>((static_cast<int64_t>(now) - before) * 100 / before);
        // The strict comparison keeps the earliest block when two rises are equal.
        if (rise > worst.first) worst = {rise, begin};
    }
    return worst;
}

std::string PackFigures::Describe() const {
    std::string s = "targets (measured by the simulated players):\n";
    auto line = [&](const std::string& what, int got, int want, bool atMost, const std::string& shown,
                    const std::string& wanted, int needs) {
        // The callers compute their figure first even for a short pack, since the ranges are
        // clamped; this check keeps a figure over a cut-off range from being judged.
        if (Levels() < needs) return;
        const bool met = atMost ? got <= want : got >= want;
        s += std::string("  ") + (met ? "met    " : "MISSED ") + what + ": " + shown + " (target " + wanted + ")\n";
    };
    const int n = Levels();
    auto pct = [](int v) { return std::to_string(v) + "%"; };
    int v = MedianBits100(20, 50);
    line("guessing bits, median of levels 20-50", v, 200, false, Hundredths(v), ">= 2", 50);
    v = MedianBits100(51, 150);
    line("guessing bits, median of levels 51-150", v, 300, false, Hundredths(v), ">= 3", 150);
    v = MedianBits100(151, 300);
    line("guessing bits, median of levels 151-300", v, 450, false, Hundredths(v), ">= 4.5", 300);
    v = PercentBitsBelow(20, n, 150);
    line("levels from 20 on below 1.5 guessing bits", v, 10, true, pct(v), "<= 10%", 20);
    v = PercentHidden(20, n, 1);
    line("levels from 20 on with a hidden trap", v, 90, false, pct(v), ">= 90%", 20);
    v = PercentHidden(151, 300, 2);
    line("levels 151-300 with two hidden traps", v, 75, false, pct(v), ">= 75%", 300);
    v = PercentSpatialWasting(20, 100);
    line("levels 20-100 where the spatial player wastes a swipe", v, 70, false, pct(v), ">= 70%", 100);
    v = PercentSpatialWasting(101, n);
    line("levels from 101 on where it wastes a swipe", v, 90, false, pct(v), ">= 90%", 101);
    v = SpatialRatio100(201, 300);
    line("spatial player's swipes over the fewest, levels 201-300", v, 250, false, Hundredths(v), ">= 2.5", 300);
    auto [rise, at] = SteepestBlockRise(20);
    line("steepest rise of the greedy player's swipes between blocks of ten from level 20", rise, 30, true,
         std::to_string(rise) + "% at level " + std::to_string(at), "<= 30%", 40);
    v = BoardSizes(51, 300);
    line("board sizes among levels 51-300", v, 8, false, std::to_string(v), ">= 8", 51);
    v = LargestBoard();
    line("largest board", v, 120, false, std::to_string(v) + " cells", ">= 120", 1);
    if (!m_funnel.empty()) {
        s += "  still playing at the last level (leaving after three failed tries):";
        // Dividing millionths by 10,000 gives whole percents, rounded down: 875,000 shows as 87%.
        for (PlayerKind k : kAllPlayers)
            s += std::string(" ") + PlayerName(k) + " " + std::to_string(m_funnel.back()[static_cast<size_t>(k)] / 10000) + "%";
        s += "\n";
    }
    return s;
}

}  // namespace rf
