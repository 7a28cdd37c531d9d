/*
 * Tests the value types the grid is built on: Coord, Matrix and the direction conversions. Coord
 * holds row, column and height, while vectors carry the column in x and the row in y, so each
 * conversion swaps the first two numbers.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "game/level/Coord.h"
#include "game/level/Direction.h"
#include "game/level/Matrix.h"

using namespace rf;

TEST(Coord, EqualityArithmeticAndNeighbours) {
    EXPECT_EQ(Coord(2, 3), Coord(2, 3, 0));
    EXPECT_NE(Coord(2, 3, 1), Coord(2, 3, 0));
    EXPECT_TRUE(Coord(1, 2, 3).Equals(Coord(1, 2, 3)));
    EXPECT_EQ(Coord(1, 2, 3) + Coord(-1, 4, 1), Coord(0, 6, 4));
    EXPECT_EQ(Coord(1, 2, 3) - Coord(-1, 4, 1), Coord(2, -2, 2));
    Coord c(5, 5, 2);
    // Top raises the row, so rows grow upward; the height is carried along unchanged.
    EXPECT_EQ(c.Top(), Coord(6, 5, 2));
    EXPECT_EQ(c.Bottom(), Coord(4, 5, 2));
    EXPECT_EQ(c.Right(), Coord(5, 6, 2));
    EXPECT_EQ(c.Left(), Coord(5, 4, 2));
}

TEST(Coord, FromVectorTruncatesTowardZero) {
    Coord c(Vec3(-0.5f, 2.9f, 1.2f));
    // Row 2 comes from y 2.9, and column 0 from x -0.5, where rounding down would give -1.
    EXPECT_EQ(c, Coord(2, 0, 1));
    EXPECT_EQ(Coord(Vec3(-1.7f, -0.7f, -2.5f)), Coord(0, -1, -2));
    EXPECT_EQ(Coord(3, -2, 1).Vector3(), Vec3(-2, 3, 1));
    EXPECT_EQ(Coord(3, -2, 1).Vector2(), Vec2(-2, 3));
}

TEST(Coord, SignsTextAndHash) {
    EXPECT_EQ(Coord(1, -4, 0).Horizontal(), -1);
    EXPECT_EQ(Coord(1, -4, 0).Vertical(), 1);
    EXPECT_EQ(Coord(0, 0, 0).Horizontal(), 0);
    EXPECT_EQ(Coord(0, 0, 0).Vertical(), 0);
    EXPECT_EQ(Coord(2, -1, 0).ToString(), "(2, -1, 0)");
    EXPECT_EQ(Coord(0, 0, 0).GetHashCode(), 0);
    // The column is shifted left by 4 bits: 1 * 16 = 16.
    EXPECT_EQ(Coord(0, 1, 0).GetHashCode(), 16);
    // Negative columns and heights use arithmetic right shifts and drop bits shifted out on the left.
    EXPECT_EQ(Coord(0, -1, 0).GetHashCode(), -1 ^ (-1 * 16));
    EXPECT_EQ(Coord(3, 0, 1).GetHashCode(), 3 ^ (1 << 28));
    EXPECT_EQ(Coord(0, 0, 16).GetHashCode(), 1);  // 16 << 28 drops out; 16 >> 4 = 1
    std::unordered_set<Coord> set{Coord(1, 2), Coord(1, 2), Coord(1, 2, 1)};
    // Height takes part in equality, so the third entry stays beside the merged pair.
    EXPECT_EQ(set.size(), 2u);
}

TEST(Matrix, OutOfRangeReadsAreEmptyAndWritesIgnored) {
    Matrix<int> m(3, 4);
    EXPECT_EQ(m.List.size(), 12u);
    // Each pair is just one step outside the 3 x 4 matrix.
    for (auto [r, c] : {std::pair{3, 0}, {0, 4}, {-1, 2}}) {
        m.Set(r, c, 7);
        EXPECT_EQ(m.Get(r, c), 0) << r << "," << c;
    }
    // Row by row, (0, 4) would land on the slot of (1, 0), so the whole list is searched for a
    // stray 7.
    EXPECT_EQ(std::count(m.List.begin(), m.List.end(), 7), 0);
    m.Set(1, 2, 9);
    EXPECT_EQ(m.List[2 + 1 * 4], 9);  // row by row
    EXPECT_EQ(m.Get(Coord(1, 2, 5)), 9);  // height ignored
}

TEST(Direction, PieceDirectionsMapOneHigher) {
    EXPECT_EQ(ToDirection(GridPieceDirection::Top), Direction::Top);
    EXPECT_EQ(ToDirection(GridPieceDirection::Left), Direction::Left);
    // Values that name no single direction give an empty result.
    EXPECT_FALSE(ToDirection(GridPieceDirection::Horizontal));
    EXPECT_FALSE(ToDirection(GridPieceDirection::None));
    // Bottom lowers the row, even below 0: the grid's limits are not applied here.
    EXPECT_EQ(GetNextCoord(Coord(0, 0), Direction::Bottom), Coord(-1, 0));
    EXPECT_EQ(ParseMove("Up"), Direction::Top);
    EXPECT_EQ(ParseMove("down"), Direction::Bottom);
    // An unknown word gives an empty result.
    EXPECT_FALSE(ParseMove("north"));
}
