/*
 * Feeds small level packs, most of them drawn as text, to ValidatePack and compares the problems
 * it returns with exact messages. PackOf gives the layouts a matching level table, so a reported
 * problem comes from what the test changed afterwards. The first test breaks one aspect of a 2 x 2
 * level per case and passes null for the solutions. The second damages the table instead, then
 * hands over lists of moves that win, fail or are too few.
 */
#include <gtest/gtest.h>

#include "game/level/tools/Ascii.h"
#include "game/level/tools/Validator.h"

using namespace rf;

namespace {

// Builds one table record per layout: number and name count from 1 while Index counts from 0, so
// two layouts give {1, "1", 0} and {2, "2", 1}.
LevelPack PackOf(std::vector<LevelData> layouts) {
    LevelPack pack;
    for (size_t i = 0; i < layouts.size(); ++i)
        pack.Table.LevelDatas.push_back({static_cast<int>(i + 1), std::to_string(i + 1), static_cast<int>(i)});
    // Moved after the loop, which still needs the size of `layouts`.
    pack.Layouts.Datas = std::move(layouts);
    return pack;
}

// Takes plain ints so that a case can also make a type with no name, such as 20.
GridPieceData Piece(int type, int dir, int x, int y) {
    return {static_cast<GridPieceType>(type), static_cast<GridPieceDirection>(dir), x, y};
}

}  // namespace

TEST(Validator, BrokenLayoutsAreNamedWithLayoutAndCell) {
    // Four pieces, with piece 3 at row 1, column 1. Stored x and y are centred: the two columns
    // are -1 and 1, without a 0, while messages count rows and columns from 0. A cell is printed
    // row first, so x 2, y 1 appears as (1, 2, 0).
    const LevelData good = LevelFromAscii({"..", ".."});
    struct Case {
        const char* name;
        LevelData level;
        const char* expected;  // the first problem reported
        size_t count = 1;
    };
    std::vector<Case> cases;
    // Changes a copy, so `good` stays whole for the next case.
    auto with = [&](auto change) {
        LevelData l = good;
        change(l);
        return l;
    };
    cases.push_back({"odd rows", LevelFromAscii({"..", "..", ".."}), "layout 0: rows must be even (got 3)"});
    // This level yields two problems, hence the count of 2; the first one's text is compared.
    cases.push_back({"one column", with([](LevelData& l) {
                         l.cols = 1;
                         l.rows = 2;
                         l.grid = {Piece(1, 0, 1, -1), Piece(1, 0, 1, 1)};
                     }),
                     "layout 0: cols must be even (got 1)", 2});
    cases.push_back({"missing cell", with([](LevelData& l) { l.grid.pop_back(); }),
                     "layout 0, cell (1, 1, 0): no piece for this cell"});
    cases.push_back({"outside", with([](LevelData& l) { l.grid.push_back(Piece(1, 0, 2, 1)); }),
                     "layout 0, cell (1, 2, 0): piece 4: lies outside the 2 x 2 grid"});
    // The added piece is number 4 and repeats the cell of piece 3. Its differing type does not
    // matter.
    cases.push_back({"duplicate", with([](LevelData& l) { l.grid.push_back(Piece(0, 0, 1, 1)); }),
                     "layout 0, cell (1, 1, 0): piece 4: a second piece for this cell (the first is piece 3)"});
    cases.push_back({"refused type", with([](LevelData& l) { l.grid[3] = Piece(2, 0, 1, 1); }),
                     "layout 0, cell (1, 1, 0): piece 3: type Junction is not supported"});
    cases.push_back({"unknown type", with([](LevelData& l) { l.grid[3] = Piece(20, 0, 1, 1); }),
                     "layout 0, cell (1, 1, 0): piece 3: type 20 is not supported"});
    cases.push_back({"arrow without direction", with([](LevelData& l) { l.grid[3] = Piece(5, 10, 1, 1); }),
                     "layout 0, cell (1, 1, 0): piece 3: an arrow needs the direction Top, Right, Bottom or Left, "
                     "not Horizontal"});
    cases.push_back({"bridge without axis", with([](LevelData& l) { l.grid[3] = Piece(3, 0, 1, 1); }),
                     "layout 0, cell (1, 1, 0): piece 3: a bridge needs the axis Horizontal or Vertical, not None"});
    // The last string is row 0, so "##" blocks the row where a train would be placed.
    cases.push_back({"no start", LevelFromAscii({"..", "##"}),
                     "layout 0: no passable cell in row 0 and no LongCat piece: no train can be placed"});
    cases.push_back({"zero in centred numbers", with([](LevelData& l) { l.grid[3].x = 0; }),
                     "layout 0, cell (1, 1, 0): piece 3: centred x and y are never 0"});
    // Two above the limit keeps the row count even: 32 + 2 = 34. One above would be odd and break
    // the parity rule as well. The message gives columns before rows.
    cases.push_back({"larger than the game plays smoothly",
                     LevelFromAscii(std::vector<std::string>(kMaxBoardSide + 2, std::string(2, '.'))),
                     "layout 0: rows and cols must be at most 32 (got 2 x 34)"});
    cases.push_back({"cannot be won", LevelFromAscii({".#", ".."}), "layout 0: cannot be won (2 states searched)"});

    for (const auto& c : cases) {
        PackReport r = ValidatePack(PackOf({c.level}), nullptr);
        // ASSERT leaves the test when the count differs, so Problems[0] exists on the lines below.
        // A surplus second problem is printed to help find the cause.
        ASSERT_EQ(r.Problems.size(), c.count) << c.name << ": " << (r.Problems.size() > 1 ? r.Problems[1].ToString() : "");
        EXPECT_EQ(r.Problems[0].ToString(), c.expected) << c.name;
        EXPECT_EQ(r.Problems[0].LayoutIndex, 0) << c.name;
    }
}

TEST(Validator, TableAndSolutions) {
    LevelPack pack = PackOf({LevelFromAscii({"..", ".."}), LevelFromAscii({"<.", ".."})});
    EXPECT_TRUE(ValidatePack(pack, nullptr).Ok());
    ASSERT_EQ(pack.Layouts.Datas.size(), 2u);
    // The search reports its own winning moves. The arrow layout takes four, the last of which
    // ends on the arrow's cell.
    EXPECT_EQ(ValidatePack(pack, nullptr).Layouts[1].Solution.Moves.size(), 4u);

    LevelPack bad = pack;
    // Valid indexes for two layouts are 0 and 1, so 2 is just past the end and the -1 added next
    // is below the start. Problems come in record order.
    bad.Table.LevelDatas[1].Index = 2;
    bad.Table.LevelDatas.push_back({3, "3", -1});
    PackReport r = ValidatePack(bad, nullptr);
    ASSERT_EQ(r.Problems.size(), 2u);
    EXPECT_EQ(r.Problems[0].ToString(), "table record 1: Index 2 lies outside the 2 layouts");
    EXPECT_EQ(r.Problems[1].RecordIndex, 2);

    LevelPack empty = pack;
    empty.Table.LevelDatas.clear();
    EXPECT_EQ(ValidatePack(empty, nullptr).Problems[0].ToString(), "the level table has no records");

    using D = Direction;
    // One list per layout, in layout order.
    LevelSolutions right{{D::Top, D::Right, D::Bottom}, {D::Top, D::Right, D::Top, D::Left}};
    EXPECT_TRUE(ValidatePack(pack, &right).Ok());
    // After Top the train is at the left edge, so Left cannot move it. The second list is the
    // winning one without its last move, which leaves a cell unfilled.
    LevelSolutions wrong{{D::Top, D::Left}, {D::Top, D::Right, D::Top}};
    PackReport w = ValidatePack(pack, &wrong);
    ASSERT_EQ(w.Problems.size(), 2u);
    EXPECT_EQ(w.Problems[0].ToString(),
              "layout 0: the shipped solution does not win: move 2 (left) does not move the train");
    EXPECT_EQ(w.Problems[1].ToString(),
              "layout 1: the shipped solution does not win: the board is not full after the last move");
    LevelSolutions few{{D::Top, D::Right, D::Bottom}};
    EXPECT_EQ(ValidatePack(pack, &few).Problems[0].ToString(), "solutions.json has 1 solutions for 2 layouts");
}
