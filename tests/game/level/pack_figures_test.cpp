#include <gtest/gtest.h>

#include "game/level/tools/PackFigures.h"

using namespace rf;

namespace {

// A pack of `n` levels whose models are made by `fill` (level number, model).
template <typename F>
PackFigures Figures(int n, F fill, std::vector<LayoutReport>& layouts, LevelPack& pack) {
    for (int i = 0; i < n; ++i) {
        GameTable::LevelData record;
        record.LevelID = i + 1;
        record.Index = i;
        pack.Table.LevelDatas.push_back(record);
        LayoutReport r;
        r.LayoutIndex = i;
        r.Cols = 6;
        r.Rows = 8;
        r.Built = true;
        r.Model.Winnable = true;
        r.Model.Played = true;
        for (auto& p : r.Model.Players) p.Runs = 16;
        fill(i + 1, r.Model);
        layouts.push_back(r);
    }
    return PackFigures(pack, layouts);
}

}  // namespace

TEST(PackFigures, FunnelMediansAndTheSteepestRise) {
    std::vector<LayoutReport> layouts;
    LevelPack pack;
    PackFigures f = Figures(
        40,
        [](int level, LevelModel& m) {
            m.GuessingCentibits = level <= 20 ? 100 : 300;
            m.FewestSwipes = 10;
            // Half the greedy player's tries fail on level 2: 1 - (1/2)^3 of them go on.
            m.Players[static_cast<size_t>(PlayerKind::Greedy)].Failures = level == 2 ? 8 : 0;
            // Blocks of ten: 10, 10, 15 (+50%), 15 swipes.
            m.Players[static_cast<size_t>(PlayerKind::Greedy)].MeanSwipes100 = level <= 20 ? 1000 : 1500;
            m.Players[static_cast<size_t>(PlayerKind::Spatial)].MeanSwipes100 = level % 2 ? 1000 : 1200;
        },
        layouts, pack);
    EXPECT_EQ(f.Funnel()[0][static_cast<size_t>(PlayerKind::Greedy)], 1'000'000);
    EXPECT_EQ(f.Funnel()[1][static_cast<size_t>(PlayerKind::Greedy)], 875'000);
    EXPECT_EQ(f.Funnel().back()[static_cast<size_t>(PlayerKind::Greedy)], 875'000);
    EXPECT_EQ(f.MedianBits100(1, 20), 100);
    EXPECT_EQ(f.MedianBits100(11, 30), 200);  // an even count: the mean of the middle two
    EXPECT_EQ(f.PercentBitsBelow(1, 40, 150), 50);
    EXPECT_EQ(f.PercentSpatialWasting(1, 40), 50);  // 12 swipes of 10 wastes; 10 does not
    EXPECT_EQ(f.SpatialRatio100(1, 40), 110);
    EXPECT_EQ(f.SteepestBlockRise(1), std::make_pair(50, 21));
    EXPECT_EQ(f.BoardSizes(1, 40), 1);
    EXPECT_EQ(f.LargestBoard(), 48);
    EXPECT_NE(f.Describe().find("largest board: 48 cells"), std::string::npos) << f.Describe();
}
