#pragma once
// What a whole pack asks of players, in play order: the figures its targets are stated in
// (guessing bits, hidden traps, the spatial player's waste, the greedy player's climb, board
// sizes) and the funnel of simulated players still playing. `levels check` prints them, the
// curve rules hold them to their targets and `levels sheet` draws them.
#include <array>
#include <string>
#include <vector>

#include "game/level/tools/Validator.h"

namespace rf {

class PackFigures {
public:
    // layouts: the validator's reports, one per layout, with their models.
    PackFigures(const LevelPack& pack, const std::vector<LayoutReport>& layouts);

    int Levels() const { return static_cast<int>(m_models.size()); }
    // The model of a level (1-based); nullptr when its layout does not build or cannot be won.
    const LevelModel* Model(int level) const { return m_models[static_cast<size_t>(level - 1)]; }
    int Cells(int level) const { return m_cells[static_cast<size_t>(level - 1)]; }

    // Over levels from..to (clamped to the pack; levels without a model are left out):
    int MedianBits100(int from, int to) const;
    int PercentBitsBelow(int from, int to, int bits100) const;
    int PercentHidden(int from, int to, int atLeast) const;
    int PercentSpatialWasting(int from, int to) const;  // the spatial player wastes a swipe or more
    int SpatialRatio100(int from, int to) const;        // its mean swipes over the fewest, in hundredths
    int BoardSizes(int from, int to) const;
    int LargestBoard() const;
    // The greedy player's mean swipes over levels from..to, in hundredths.
    int GreedyMean100(int from, int to) const;
    // The steepest rise of the greedy player's mean from one block of ten levels to the next,
    // from level `from` on, in percent, and the first level of the steeper block.
    std::pair<int, int> SteepestBlockRise(int from) const;
    // Per level, per player kind: the share still playing (millionths) if a player leaves after
    // three failed tries of one level.
    const std::vector<std::array<int, kPlayerKinds>>& Funnel() const { return m_funnel; }

    // The targets the pack is made to, each with what it reaches, one per line.
    std::string Describe() const;

private:
    template <typename F>
    std::vector<const LevelModel*> Range(int from, int to, F keep) const;

    std::vector<const LevelModel*> m_models;
    std::vector<int> m_cells, m_sizes;
    std::vector<std::array<int, kPlayerKinds>> m_funnel;
};

}  // namespace rf
