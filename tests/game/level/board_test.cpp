/*
 * Tests how Board turns a level into cells and what it then answers about lengths, bridge ramps,
 * offsets, tilts and positions. Most tests draw the level as text and query cells by row and
 * column, with the last text line being row 0. The refusal test instead damages one piece of a
 * valid level and compares the complete error message, so the wording is part of what the tests
 * fix.
 */
#include <gtest/gtest.h>

#include "game/level/LevelError.h"
#include "game/level/rules/Board.h"
#include "game/level/tools/Ascii.h"

using namespace rf;

namespace {
Board Make(const std::vector<std::string>& lines) { return Board::Build(LevelFromAscii(lines), 0); }
}  // namespace

TEST(Board, PieceStatesAndLengths) {
    // Top line is the highest row.
    Board b = Make({"#DPL",
                    "c..=",
                    ".#..",
                    "...."});
    // Coord takes the row first, so (3, 0) is the first character of the top line.
    EXPECT_TRUE(b.At(Coord(3, 0))->IsBlocked());
    for (Coord c : {Coord(3, 1), Coord(3, 2), Coord(3, 3), Coord(2, 0)}) EXPECT_TRUE(b.At(c)->IsPassable());
    EXPECT_EQ(b.At(Coord(2, 0))->Type, GridPieceType::SnakePiece);
    EXPECT_EQ(b.Entry(), Coord(0, 0));
    EXPECT_TRUE(b.IsLongCat());
    // 12 plain passable + a bridge counted twice; the car to collect only adds to the target.
    EXPECT_EQ(b.StartLength(), 12 + 2);
    EXPECT_EQ(b.TargetLength(), 12 + 2 + 1);
    // Cells outside the grid read as null, so callers have to check before using the pointer.
    EXPECT_EQ(b.At(Coord(-1, 0)), nullptr);
    EXPECT_EQ(b.At(Coord(0, 4)), nullptr);
}

TEST(Board, ThreeBridgesFourCarsTwentyCellsGiveTheStatedLengths) {
    Board b = Make({"=|=cccc.",
                    "........",
                    "........",
                    "...#####"});
    // 20 plain cells plus 3 bridges counted twice make 26, and the 4 cars raise the target to 30.
    EXPECT_EQ(b.StartLength(), 26);
    EXPECT_EQ(b.TargetLength(), 30);
}

TEST(Board, BridgesMakeRampsAlongTheirAxis) {
    Board h = Make({".....",
                    ".....",
                    "..=..",
                    ".....",
                    "....."});
    // A horizontal bridge turns its left and right neighbours into ramps that remember the
    // bridge's cell and axis.
    for (Coord c : {Coord(2, 1), Coord(2, 3)}) {
        const BoardCell* r = h.At(c);
        EXPECT_TRUE(r->IsBridgeRamp);
        EXPECT_EQ(r->BridgeCoord, Coord(2, 2));
        EXPECT_EQ(r->RampAxis, GridPieceDirection::Horizontal);
    }
    // The cells below and above a horizontal bridge stay ordinary; for the vertical one the roles
    // are swapped.
    EXPECT_FALSE(h.At(Coord(1, 2))->IsBridgeRamp);
    Board v = Make({"...",
                    ".|.",
                    "..."});
    EXPECT_TRUE(v.At(Coord(0, 1))->IsBridgeRamp);
    EXPECT_TRUE(v.At(Coord(2, 1))->IsBridgeRamp);
    EXPECT_FALSE(v.At(Coord(1, 0))->IsBridgeRamp);
    // On the edge only one neighbour exists; a blocked neighbour becomes a ramp but stays blocked.
    Board edge = Make({"..",
                       "=#"});
    EXPECT_TRUE(edge.At(Coord(0, 1))->IsBridgeRamp);
    EXPECT_TRUE(edge.At(Coord(0, 1))->IsBlocked());
    // No axis: laid along the column.
    Board none = Make({".", "b", "."});
    EXPECT_TRUE(none.At(Coord(0, 0))->IsBridgeRamp);
    EXPECT_TRUE(none.At(Coord(2, 0))->IsBridgeRamp);
}

TEST(Board, OffsetsAndTiltsOnRampsAndBridges) {
    Board b = Make({".....",
                    ".....",
                    "..=..",
                    ".....",
                    "....."});
    // This ramp lies just left of the bridge, so a step of one column to the right climbs.
    const BoardCell& ramp = *b.At(Coord(2, 1));
    struct Case {
        Coord step;
        Vec3 offset;
        float tilt;
    } rampCases[] = {
        {{0, 1}, {0, -0.3f, -0.45f}, -45},  // toward the bridge: climbing
        {{0, -1}, {0, 0.3f, -0.45f}, 45},
        {{1, 0}, {0, 0.3f, -0.45f}, 45},  // across the ramp counts as not climbing
    };
    // Climbing and not climbing differ in the sign of y and of the tilt, while z is the same.
    for (const auto& c : rampCases) {
        EXPECT_EQ(ramp.GetOffset(c.step), c.offset) << c.step.ToString();
        EXPECT_EQ(ramp.GetTiltAngle(c.step), c.tilt) << c.step.ToString();
    }
    const BoardCell& bridge = *b.At(Coord(2, 2));
    // Moving along the bridge's axis shifts z by -1 and crossing it shifts nothing, which keeps
    // the two ways through one cell apart.
    EXPECT_EQ(bridge.GetOffset(Coord(0, 1)), Vec3(0, 0, -1));
    EXPECT_EQ(bridge.GetOffset(Coord(1, 0)), Vec3(0, 0, 0));
    EXPECT_EQ(bridge.GetTiltAngle(Coord(0, 1)), 0);
    // Blend between two cells, limited to 0..1; outside the grid counts zero.
    EXPECT_EQ(b.GetOffset(Coord(2, 1), Coord(2, 2), 0.5f), Vec3(0, -0.15f, -0.725f));
    // The factor 2 is limited to 1, which leaves the bridge's own tilt of 0; without the limit the
    // blend would run on to -45 + 2 * 45 = 45.
    EXPECT_EQ(b.GetTiltAngle(Coord(2, 1), Coord(2, 2), 2.f), 0.f);
    EXPECT_EQ(b.GetOffset(Coord(2, -1), Coord(2, 0), 0.5f), Vec3());

    Board none = Make({"...",
                       ".b.",
                       "..."});
    // A bridge without an axis shifts the train in neither direction, although its neighbours in
    // the column become ramps.
    EXPECT_EQ(none.At(Coord(1, 1))->GetOffset(Coord(1, 0)), Vec3());
    EXPECT_EQ(none.At(Coord(1, 1))->GetOffset(Coord(0, 1)), Vec3());
}

TEST(Board, PositionsRoundTrip) {
    Board b = Make({"....",
                    "....",
                    "....",
                    "...."});
    // The grid is centred on the origin: with 4 columns and rows, x is 3 - 1.5 = 1.5 and y is 1 -
    // 1.5 = -0.5.
    EXPECT_EQ(b.Coord2Pos(Coord(1, 3)), Vec3(1.5f, -0.5f, 0));
    // The loops go beyond the 4 x 4 grid on every side, so the conversion has to hold for negative
    // cells too.
    for (int r = -4; r < 8; ++r)
        for (int c = -4; c < 8; ++c) EXPECT_EQ(b.Pos2Coord(b.Coord2Pos(Coord(r, c))), Coord(r, c));
    // Between -1 and 0 after the shift truncates to 0.
    EXPECT_EQ(b.Pos2Coord(Vec3(-2.3f, -2.3f, 0)), Coord(0, 0));
}

TEST(Board, RefusedLayoutsNameTheLayoutAndCell) {
    // Takes plain numbers so that the cases can use values the board refuses or does not know.
    auto piece = [](int type, int dir, int x, int y) {
        return GridPieceData{static_cast<GridPieceType>(type), static_cast<GridPieceDirection>(dir), x, y};
    };
    // In this 2 x 2 level, piece coordinate -1 means index 0 and 1 means index 1. A negative value
    // thus moves up by one, which is why y -2147483648 is reported as row -2147483647.
    LevelData base = LevelFromAscii({"..", ".."});
    struct Case {
        const char* name;
        // Position in the grid list of the piece to overwrite; the messages count pieces from 0 in
        // the same way.
        int index;
        GridPieceData replace;
        const char* message;
    } cases[] = {
        {"junction", 0, piece(2, 0, -1, -1), "layout 7, cell (0, 0, 0): piece type Junction is not implemented"},
        {"entry type", 3, piece(13, 0, 1, 1), "layout 7, cell (1, 1, 0): piece type Entry is not implemented"},
        {"arrow without a single direction", 1, piece(5, 9, 1, -1),
         "layout 7, cell (0, 1, 0): an arrow needs the direction Top, Right, Bottom or Left, not Vertical (9)"},
        {"second piece for a cell", 2, piece(1, 0, 1, -1),
         "layout 7, cell (0, 1, 0): piece 2 is a second piece for this cell (the first is piece 1)"},
        {"outside the grid", 2, piece(1, 0, 2, 1), "layout 7, cell (1, 2, 0): piece 2 (x 2, y 1) lies outside the 2 x 2 grid"},
        {"x at the end of int", 3, piece(1, 0, INT32_MAX, 1),
         "layout 7, cell (1, 2147483647, 0): piece 3 (x 2147483647, y 1) lies outside the 2 x 2 grid"},
        {"y at the start of int", 3, piece(1, 0, 1, INT32_MIN),
         "layout 7, cell (-2147483647, 1, 0): piece 3 (x 1, y -2147483648) lies outside the 2 x 2 grid"},
    };
    for (const auto& c : cases) {
        // Each case damages its own copy, so it shows a single fault.
        LevelData l = base;
        l.grid[static_cast<size_t>(c.index)] = c.replace;
        try {
            Board::Build(l, 7);
            // Reached only if Build accepts the damaged level.
            ADD_FAILURE() << c.name;
        } catch (const LevelError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
    LevelData missing = base;
    // One piece too few for a 2 x 2 grid is refused as well.
    missing.grid.pop_back();
    EXPECT_THROW(Board::Build(missing), LevelError);
    LevelData huge = base;
    huge.rows = huge.cols = kMaxBoardSide + 2;
    EXPECT_THROW(Board::Build(huge), LevelError);
    // Unknown values above 13 build a plain passable cell.
    LevelData l = base;
    l.grid[0] = piece(20, 0, -1, -1);
    // Type 0 gives a blocked cell, unlike the unknown type 20 above it.
    l.grid[3] = piece(0, 0, 1, 1);
    Board b = Board::Build(l);
    EXPECT_TRUE(b.At(Coord(0, 0))->IsPassable());
    EXPECT_TRUE(b.At(Coord(1, 1))->IsBlocked());
}
