/*
 * Checks the path from stored level data to a playable layout: centred piece numbers become cells,
 * a level number picks a table record, and the record's Index picks a layout. The JSON tests then
 * read, write and reread both files and pin the wording of errors. The last test does the same
 * through a real temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/level/LevelError.h"
#include "game/level/LevelPack.h"

using namespace rf;
namespace fs = std::filesystem;

TEST(LevelData, CentredNumbersMapToCells) {
    // 6 columns: x = -3..-1, 1..3 give columns 0..5; a 0 reads like 1.
    int expected = 0;
    for (int x : {-3, -2, -1, 1, 2, 3}) EXPECT_EQ(PieceCoord(6, 6, x, -3).Col, expected++);
    EXPECT_EQ(PieceCoord(6, 6, 0, -3).Col, PieceCoord(6, 6, 1, -3).Col);
    GridPieceData p{GridPieceType::Blank, GridPieceDirection::None, 2, -1};
    // Four columns are numbered -2, -1, 1, 2, so x = 2 is column 3 and y = -1 is row 1.
    EXPECT_EQ(PieceCoord(4, 4, p.x, p.y), Coord(1, 3, 0));
    // With no number 0 in use, the drawn centre lies half a cell nearer the middle: 2 becomes 1.5
    // and -1 becomes -0.5.
    EXPECT_EQ(PieceDrawPosition(p), Vec3(1.5f, -0.5f, 0));
    // CentredNumber has to undo PieceCoord. Index 0 of 8 becomes -4, which reads back as column 0.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(PieceCoord(8, 8, CentredNumber(i, 8), 1).Col, i);
}

TEST(LevelData, SelectionWrapsRoundTheTable) {
    LevelTable_LevelDatas table;
    // Level numbers start at 1 and records at 0, and the 40 records share three layouts through i
    // % 3.
    for (int i = 0; i < 40; ++i) table.LevelDatas.push_back({i + 1, std::to_string(i + 1), i % 3});
    LevelDatas layouts;
    layouts.Datas.resize(3);
    struct Case {
        int level, record;
    } cases[] = {{1, 0}, {40, 39}, {41, 0}, {80, 39}, {81, 0}};
    // The record is (level - 1) % 40, so level 40 gives 39 and level 41 returns to 0.
    for (auto c : cases) {
        LevelSelection s = SelectLevel(table, layouts, c.level);
        EXPECT_EQ(s.RecordIndex, c.record) << "level " << c.level;
        // Comparing addresses shows that the selection points into the given layouts and does not
        // copy them, so they must outlive it.
        EXPECT_EQ(s.Layout, &layouts.Datas[static_cast<size_t>(c.record % 3)]);
    }
    // Records 0 and 3 share layout 0.
    EXPECT_EQ(SelectLevel(table, layouts, 1).Layout, SelectLevel(table, layouts, 4).Layout);
}

TEST(LevelData, SelectionErrorsAreClear) {
    LevelDatas layouts;
    layouts.Datas.resize(2);
    LevelTable_LevelDatas empty;
    // An empty table has nothing to wrap round and must be reported before any remainder by its
    // size is taken.
    EXPECT_THROW(SelectLevel(empty, layouts, 1), LevelError);
    LevelTable_LevelDatas table;
    table.LevelDatas.push_back({1, "1", 0});
    table.LevelDatas.push_back({2, "2", 5});
    try {
        // Level 2 is record 1, whose Index 5 exceeds the last valid layout, 1.
        SelectLevel(table, layouts, 2);
        FAIL();
    } catch (const LevelError& e) {
        EXPECT_STREQ(e.what(), "level 2 (table record 1) has Index 5, outside the 2 layouts");
    }
}

TEST(LevelPackJson, ReadsBothFiles) {
    Json t = Json::parse(R"({"LevelDatas":[{"LevelID":1,"Name":"1","Index":0,"Guide":2,"Key":true,"Bonus":false}]})");
    auto table = ParseLevelTable(t, "LevelTable_LevelDatas_a.json");
    ASSERT_EQ(table.LevelDatas.size(), 1u);
    EXPECT_EQ(table.LevelDatas[0].Guide, 2);
    EXPECT_TRUE(table.LevelDatas[0].Key);
    Json d = Json::parse(R"({"Datas":[{"cols":2,"rows":2,"snakeLength":3,"cameraSize":1.5,"moveCount":0,
        "duration":0,"grid":[{"type":1,"dir":0,"x":-1,"y":-1},{"type":5,"dir":2,"x":1,"y":-1}]}]})");
    auto layouts = ParseLevelDatas(d, "LevelDatas.json");
    ASSERT_EQ(layouts.Datas.size(), 1u);
    EXPECT_EQ(layouts.Datas[0].cameraSize, 1.5f);
    // The stored numbers 5 and 2 mean Arrow and Right. Renumbering either enum would change the
    // meaning of saved packs.
    EXPECT_EQ(layouts.Datas[0].grid[1].type, GridPieceType::Arrow);
    EXPECT_EQ(layouts.Datas[0].grid[1].dir, GridPieceDirection::Right);
    // Writing and reading back keeps everything.
    auto again = ParseLevelDatas(Json::parse(LevelDatasToText(layouts)), "x");
    EXPECT_EQ(again.Datas[0].grid.size(), 2u);
    EXPECT_EQ(again.Datas[0].snakeLength, 3);
    EXPECT_EQ(again.Datas[0].cameraSize, 1.5f);
    auto table2 = ParseLevelTable(Json::parse(LevelTableToText(table)), "x");
    EXPECT_EQ(table2.LevelDatas[0].Name, "1");
    EXPECT_TRUE(table2.LevelDatas[0].Key);
}

TEST(LevelPackJson, ErrorsNameFileAndPath) {
    // Each message has the form file, path to the value, problem. The cases cover a wrong type at
    // depth, a missing key, an object in place of an array, a fraction that must not be rounded,
    // and an array element that is not an object.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"Datas":[{"cols":2,"rows":2,"grid":[{"type":"x","dir":0,"x":1,"y":1}]}]})",
         "LevelDatas.json: Datas[0].grid[0].type: expected an integer"},
        {R"({"Datas":[{"cols":2,"grid":[]}]})", "LevelDatas.json: Datas[0].rows: missing"},
        {R"({"Datas":{}})", "LevelDatas.json: Datas: expected an array"},
        {R"({"Datas":[{"cols":2,"rows":2,"grid":[{"type":1,"dir":0,"x":1.5,"y":1}]}]})",
         "LevelDatas.json: Datas[0].grid[0].x: expected an integer"},
        {R"({"Datas":[3]})", "LevelDatas.json: Datas[0]: expected an object"},
    };
    for (const auto& c : cases) {
        try {
            ParseLevelDatas(Json::parse(c.json), "LevelDatas.json");
            // Reached only if nothing was thrown. It records the failure and lets the other cases
            // run.
            ADD_FAILURE() << c.json;
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    try {
        // Record 0 holds just an Index and draws no complaint; record 1 has a name but no Index,
        // which is the required key.
        ParseLevelTable(Json::parse(R"({"LevelDatas":[{"Index":0},{"Name":"2"}]})"), "LevelTable_LevelDatas_a.json");
        ADD_FAILURE();
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "LevelTable_LevelDatas_a.json: LevelDatas[1].Index: missing");
    }
}

TEST(LevelPackJson, FolderRoundTripAndMissingFiles) {
    // The process id keeps test runs that overlap from sharing a folder.
    fs::path dir = fs::temp_directory_path() / ("rf_pack_" + std::to_string(::getpid()));
    // Clears anything an aborted run left behind and makes sure the folder is absent for the next
    // check.
    fs::remove_all(dir);
    EXPECT_THROW(LoadLevelPack(dir.string()), JsonError);
    LevelPack pack;
    pack.Table.LevelDatas.push_back({1, "1", 0});
    LevelData level;
    level.cols = level.rows = 2;
    // One piece for four cells passes through saving and loading unchanged. Completeness is
    // checked when a grid is reset from the layout, not here.
    level.grid = {{GridPieceType::Blank, GridPieceDirection::None, -1, -1}};
    pack.Layouts.Datas.push_back(level);
    SaveLevelPack(dir.string(), pack, {{Direction::Top, Direction::Right}});
    LevelPack back = LoadLevelPack(dir.string());
    EXPECT_EQ(back.Table.LevelDatas.size(), 1u);
    EXPECT_EQ(back.Layouts.Datas[0].grid.size(), 1u);
    auto sol = LoadSolutions((dir / kSolutionsFile).string());
    EXPECT_EQ(sol, (LevelSolutions{{Direction::Top, Direction::Right}}));
    { std::ofstream(dir / kLevelDatasFile) << "{\"Datas\": [ {"; }
    // The block above closes the stream, so the cut-off text is on disk before it is read.
    try {
        LoadLevelPack(dir.string());
        ADD_FAILURE();
    } catch (const JsonError& e) {
        // A syntax error is reported under the bare file name, without the folder.
        EXPECT_EQ(e.File(), "LevelDatas.json");
    }
    fs::remove_all(dir);
}
