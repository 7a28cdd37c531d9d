// The waiting train as shown: wherever the rules' waiting line runs, the siding keeps it to the
// board's columns and two rows under the head, in unit steps, with a shed for what does not fit.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/SidingLayout.h"
#include "game/level/tools/Ascii.h"

using namespace rf;

namespace {

struct Case {
    const char* what;
    std::vector<std::string> rows;  // the last one is row 0, where the entry is
    int shown;                      // cells in sight, the head's included
    bool shed;
};

const Case kCases[] = {
    // Three cars wait straight below the entry, as the rules put them.
    {"three cars", {"..", ".."}, 4, false},
    {"one row", {"######", "#....."}, 5, false},
    {"into the second row", {"......", "#....."}, 11, false},
    {"a shed, entry on the left", {"......", "......", "......", "#....."}, 11, true},
    {"a shed, entry on the right", {"......", "......", "......", "#####."}, 12, true},
    {"a shed, entry in the middle", {"........", "........", "........", "###....."}, 13, true},
};

TEST(SidingLayout, KeepsTheLineToTheBoardsWidthAndTwoRowsWithAShedForTheRest) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Board board = Board::Build(LevelFromAscii(c.rows));
        const TrainSetup setup = SetupTrain(board);
        const SidingLayout siding = LayOutSiding(board, setup);
        ASSERT_EQ(siding.Cells.size(), setup.CarPositions.size() + 1);
        EXPECT_EQ(siding.Shown, c.shown);
        EXPECT_EQ(siding.HasShed(), c.shed);
        EXPECT_EQ(siding.Cells[0], setup.HeadPosition);
        const float left = board.Coord2Pos(Coord(0, 0)).x, right = board.Coord2Pos(Coord(0, board.Cols() - 1)).x;
        const float top = setup.HeadPosition.y;
        for (size_t k = 1; k < siding.Cells.size(); ++k) {
            const Vec3 step = siding.Cells[k] - siding.Cells[k - 1];
            EXPECT_FLOAT_EQ(std::fabs(step.x) + std::fabs(step.y), 1) << "cell " << k;
            EXPECT_EQ(step.z, 0) << "cell " << k;
            if (static_cast<int>(k) > siding.Shown) continue;  // past the shed, out of sight
            const Vec3 p = siding.Cells[k];
            EXPECT_TRUE(p.x >= left - 1e-4f && p.x <= right + 1e-4f) << "cell " << k << " beside the board";
            EXPECT_GE(p.y, top - (setup.CarPositions.size() <= 3 ? 3 : 2) - 1e-4f) << "cell " << k << " too deep";
        }
        if (setup.CarPositions.size() <= static_cast<size_t>(kStraightSidingCars)) {
            for (size_t k = 0; k < setup.CarPositions.size(); ++k)
                EXPECT_EQ(siding.Cells[k + 1], setup.CarPositions[k]) << "car " << k << " where the rules put it";
        }
        if (c.shed) {
            // At the end of the second row, on the board's edge, the line running on into it.
            const Vec3 at = siding.ShedAt();
            EXPECT_FLOAT_EQ(at.y, top - 2);
            EXPECT_TRUE(std::fabs(at.x - left) < 1e-4f || std::fabs(at.x - right) < 1e-4f);
            const Vec3 in = siding.Cells[static_cast<size_t>(siding.Shown) - 1];
            EXPECT_FLOAT_EQ(siding.IntoShed(in), -1);
            EXPECT_FLOAT_EQ(siding.IntoShed(at), 0);
            EXPECT_LT(siding.IntoShed(siding.Cells[1]), -10) << "off the shed's row";
        }
    }
}

TEST(SidingLayout, AStackedStartHasNone) {
    const Board board = Board::Build(LevelFromAscii({"....", ".L..", "....", "####"}));
    EXPECT_TRUE(LayOutSiding(board, SetupTrain(board)).Cells.empty());
}

}  // namespace
