/*
 * Runs the levels command in-process on a small pack in a temporary directory and checks its exit
 * code and both output streams. A fresh pack is written before each test, which may then damage,
 * delete or replace its files. The tests expect 0 for success, 1 when `check` finds problems in a
 * pack it could read, and 2 for bad arguments or unreadable files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/level/LevelPack.h"
#include "game/level/tools/Ascii.h"
#include "game/level/tools/LevelsCommand.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

// The process id in the directory name keeps test processes running at the same time out of each
// other's files.
struct Cli : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("rf_levels_cli_" + std::to_string(::getpid()));
    std::ostringstream out, err;

    void SetUp() override {
        // Clears what a crashed run with the same process id may have left behind.
        fs::remove_all(dir);
        LevelPack pack;
        pack.Layouts.Datas = {LevelFromAscii({"..", ".."}), LevelFromAscii({"<.", ".."})};
        pack.Table.LevelDatas = {{1, "1", 0}, {2, "2", 1}};
        // Solutions go by layout: layout 0 gets up, right, down, which fills its 2 + 1 + 1 cells,
        // and layout 1 gets an empty list that cannot win.
        SaveLevelPack(dir.string(), pack, {{Direction::Top, Direction::Right, Direction::Bottom}, {}});
    }
    void TearDown() override { fs::remove_all(dir); }
    // Both streams are emptied first, so a check sees the output of the latest call only. The
    // directory option goes last, leaving the subcommand at the front.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.push_back("--levels");
        args.push_back(dir.string());
        return LevelsCommand(args, out, err);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next `Run`.
    void Write(const char* file, const std::string& text) { std::ofstream(dir / file) << text; }
};

}  // namespace

TEST_F(Cli, CheckPrintsTheTableAndFailsOnProblems) {
    // Layout 1's shipped solution is empty: a problem.
    EXPECT_EQ(Run({"check"}), 1);
    EXPECT_NE(out.str().find("layout level size"), std::string::npos);
    EXPECT_NE(out.str().find("2x2"), std::string::npos);
    EXPECT_NE(err.str().find("problem: layout 1: the shipped solution does not win"), std::string::npos);

    // With the solutions file gone there is no shipped solution to fail, and the same pack passes.
    fs::remove(dir / kSolutionsFile);
    EXPECT_EQ(Run({"check"}), 0) << err.str();
    EXPECT_NE(out.str().find("no problems"), std::string::npos);
}

TEST_F(Cli, MissingOrMalformedFilesExitTwoNamingFileAndPath) {
    Write(kLevelDatasFile, R"({"Datas":[{"cols":2,"rows":2,"grid":[{"type":true,"dir":0,"x":1,"y":1}]}]})");
    EXPECT_EQ(Run({"check"}), 2);
    EXPECT_EQ(err.str(), "error: LevelDatas.json: Datas[0].grid[0].type: expected an integer\n");
    // The layouts file is still malformed here, yet the message has to name the missing table.
    fs::remove(dir / kLevelTableFile);
    EXPECT_EQ(Run({"solve", "1"}), 2);
    EXPECT_NE(err.str().find("LevelTable_LevelDatas_a.json: missing or not a file"), std::string::npos);
}

TEST_F(Cli, SolveAndShowByLevelNumberWithWrapAround) {
    EXPECT_EQ(Run({"solve", "2"}), 0);
    EXPECT_NE(out.str().find("moves (4): up right up left"), std::string::npos) << out.str();
    EXPECT_EQ(Run({"show", "3"}), 0);  // level 3 plays record 0 again
    EXPECT_NE(out.str().find("layout 0"), std::string::npos);
    EXPECT_NE(out.str().find("..\n..\n"), std::string::npos);
    EXPECT_NE(out.str().find("solution: up right down"), std::string::npos);
}

TEST_F(Cli, BadArgumentsExitTwo) {
    // Level numbers start at 1, so 0 is refused like a word. The last entry leaves out the
    // `--count` and `--out` that the pack test below gives.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {"fly"}, {"solve"}, {"solve", "x"}, {"solve", "0"}, {"generate", "--cols", "many"},
             {"generate", "--pack"}}) {
        std::string line;
        for (auto& a : args) line += a + " ";
        EXPECT_EQ(Run(args), 2) << line;
        EXPECT_FALSE(err.str().empty()) << line;
    }
}

TEST_F(Cli, GenerateOneLayoutAndAPack) {
    EXPECT_EQ(Run({"generate", "--cols", "4", "--rows", "4", "--cars", "1", "--seed", "3", "--attempts", "4"}), 0)
        << err.str();
    EXPECT_NE(out.str().find("4x4 cars 1, seed 3"), std::string::npos);
    EXPECT_NE(out.str().find("{\"Datas\":["), std::string::npos);
    EXPECT_EQ(err.str().find("] 4/4"), std::string::npos);  // no progress bar off a terminal

    // Inside the fixture's directory, so `TearDown` removes it as well.
    fs::path packDir = dir / "made";
    EXPECT_EQ(Run({"generate", "--pack", "--count", "12", "--out", packDir.string()}), 0) << err.str();
    // `Run` would add the fixture's own directory, so the new pack is checked by a direct call and
    // the streams are emptied by hand.
    out.str("");
    err.str("");
    EXPECT_EQ(LevelsCommand({"check", "--levels", packDir.string()}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("12 layouts, 12 table records, 12 shipped solutions"), std::string::npos);
}

TEST_F(Cli, CurveRuleFailuresNameTheLevelAndTheRule) {
    LevelPack pack;
    // Levels 1 and 2 share one board, which breaks the uniqueness rule, and level 3 is an open
    // board of two rows without a decision.
    pack.Layouts.Datas = {LevelFromAscii({"..", ".."}), LevelFromAscii({"..", ".."}), LevelFromAscii({"....", "...."})};
    pack.Table.LevelDatas = {{1, "1", 0}, {2, "2", 1}, {3, "3", 2}};
    SaveLevelPack(dir.string(), pack, {});
    fs::remove(dir / kSolutionsFile);
    EXPECT_EQ(Run({"check"}), 1);
    for (const char* line : {"problem: level 2: unique puzzle: the same forward swipes as level 1 (as is or mirrored, cars, doors "
                             "and pin balls as plain cells)",
                             "problem: level 3: a decision: from level 3 every level has a decision"})
        EXPECT_NE(err.str().find(line), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("decisions traps hidden deep depth states  forward bits"), std::string::npos) << out.str();
    // The same pack passes once the curve rules are off, so those rules alone caused the failure.
    EXPECT_EQ(Run({"check", "--no-curve"}), 0) << err.str();
}

TEST_F(Cli, HelpAndAProgressBarOnlyOnATerminal) {
    EXPECT_EQ(LevelsCommand({"generate", "--help"}, out, err), 0);
    EXPECT_NE(out.str().find("--pack --out DIR"), std::string::npos);
    // New streams for each pass keep the first run's text out of the second. The bar ends at 2/2
    // because two attempts are asked for, and it must appear exactly when `terminal` is true.
    for (bool terminal : {false, true}) {
        std::ostringstream o, e;
        EXPECT_EQ(LevelsCommand({"generate", "--cols", "4", "--rows", "4", "--attempts", "2"}, o, e, terminal), 0)
            << e.str();
        EXPECT_EQ(e.str().find("] 2/2") != std::string::npos, terminal) << e.str();
    }
}
