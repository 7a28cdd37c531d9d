/*
 * Runs the level tools in-process: LevelsCommand for the level verbs and RunCommandLine for the
 * whole command line both take an argument list and two streams and return an exit status. The Cli
 * fixture saves a two-layout pack in a temporary folder before each test, and its Run clears the
 * streams, points the verb at that folder and returns the status. The tests expect 0 for success,
 * 1 for problems found in a readable pack and 2 for bad arguments or unreadable files. Tests
 * outside the fixture build what they need and call the entry points directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/level/LevelPack.h"
#include "game/level/tools/Ascii.h"
#include "apps/railfill/CommandLine.h"
#include "game/level/LevelPackCodec.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

struct Cli : ::testing::Test {
    // The process id keeps two runs at the same time apart. Tests within one process share the
    // path, so each relies on SetUp to empty it.
    fs::path dir = fs::temp_directory_path() / ("rf_levels_cli_" + std::to_string(::getpid()));
    std::ostringstream out, err;

    void SetUp() override {
        fs::remove_all(dir);
        LevelPack pack;
        pack.Layouts.Datas = {LevelFromAscii({"..", ".."}), LevelFromAscii({"<.", ".."})};
        // The last value picks the layout: record 0 plays layout 0 and record 1 layout 1. With two
        // records, level 3 already wraps round.
        pack.Table.LevelDatas = {{1, "1", 0}, {2, "2", 1}};
        SaveLevelPack(dir.string(), pack, {{Direction::Top, Direction::Right, Direction::Bottom}, {}});
    }
    void TearDown() override { fs::remove_all(dir); }
    // With --levels for the verbs that read a pack.
    int Run(std::vector<std::string> args) {
        // The streams live as long as the test, so text left from an earlier run could satisfy a
        // later search.
        out.str("");
        err.str("");
        // An empty list also gets the flag, so the bare case in BadArgumentsExitTwo arrives as
        // --levels and a folder with no verb.
        if (args.empty() || (args[0] != "generate" && args[0] != "daily")) {
            args.push_back("--levels");
            args.push_back(dir.string());
        }
        return LevelsCommand(args, out, err);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // command reads it. An existing file is replaced whole.
    void Write(const char* file, const std::string& text) { std::ofstream(dir / file) << text; }
};

}  // namespace

TEST_F(Cli, CheckPrintsTheTableAndFailsOnProblems) {
    // Layout 1's shipped solution is empty: a problem.
    EXPECT_EQ(Run({"check"}), 1);
    EXPECT_NE(out.str().find("layout level size"), std::string::npos);
    EXPECT_NE(out.str().find("2x2"), std::string::npos);
    EXPECT_NE(err.str().find("problem: layout 1: the shipped solution does not win"), std::string::npos);

    // With no solutions file there is no shipped solution to judge, so the same two layouts pass.
    fs::remove(dir / kSolutionsFile);
    EXPECT_EQ(Run({"check"}), 0) << err.str();
    EXPECT_NE(out.str().find("no problems"), std::string::npos);
}

TEST_F(Cli, MissingOrMalformedFilesExitTwoNamingFileAndPath) {
    // `true` stands where a number belongs. The whole error text is compared, so both the path
    // down to the field and the absence of any further message count.
    Write(kLevelDatasFile, R"({"Datas":[{"cols":2,"rows":2,"grid":[{"type":true,"dir":0,"x":1,"y":1}]}]})");
    EXPECT_EQ(Run({"check"}), 2);
    EXPECT_EQ(err.str(), "error: LevelDatas.json: Datas[0].grid[0].type: expected an integer\n");
    // LevelDatas.json is still malformed here, so finding the table's name shows that the missing
    // table is reported all the same.
    fs::remove(dir / kLevelTableFile);
    EXPECT_EQ(Run({"solve", "1"}), 2);
    EXPECT_NE(err.str().find("LevelTable_LevelDatas_a.json: missing or not a file"), std::string::npos);
}

TEST_F(Cli, SolveAndShowByLevelNumberWithWrapAround) {
    // Layout 1 ships an empty solution, so these four moves have to be worked out by the command
    // and cannot be copied from the pack.
    EXPECT_EQ(Run({"solve", "2"}), 0);
    EXPECT_NE(out.str().find("moves (4): up right up left"), std::string::npos) << out.str();
    EXPECT_EQ(Run({"show", "3"}), 0);  // level 3 plays record 0 again
    EXPECT_NE(out.str().find("layout 0"), std::string::npos);
    EXPECT_NE(out.str().find("..\n..\n"), std::string::npos);
    EXPECT_NE(out.str().find("solution: up right down"), std::string::npos);
}

TEST_F(Cli, BadArgumentsExitTwo) {
    // Beside missing and non-numeric words, the list holds a flag on the wrong verb: --no-curve
    // works with check but is refused by pack. Level numbers below 1 and a second level number are
    // refused too.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {"fly"}, {"solve"}, {"solve", "x"}, {"solve", "0"}, {"solve", "-2"}, {"generate", "--cols", "many"},
             {"generate", "--cols", "010x"}, {"generate", "--pack"}, {"pack", "--no-curve"}, {"show", "1", "2"}}) {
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

    fs::path packDir = dir / "made";
    EXPECT_EQ(Run({"generate", "--pack", "--count", "12", "--out", packDir.string()}), 0) << err.str();
    // Run would add a second --levels for the fixture's own pack, so this check calls
    // LevelsCommand itself and has to clear the streams first. Without --no-curve the twelve
    // generated levels must also satisfy the curve rules.
    out.str("");
    err.str("");
    EXPECT_EQ(LevelsCommand({"check", "--levels", packDir.string()}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("12 layouts, 12 table records, 12 shipped solutions"), std::string::npos);
}

TEST_F(Cli, CurveRuleFailuresNameTheLevelAndTheRule) {
    LevelPack pack;
    // Levels 1 and 2 are identical, which breaks the uniqueness rule, and level 3 is an open board
    // of two rows by four with no decision in it.
    pack.Layouts.Datas = {LevelFromAscii({"..", ".."}), LevelFromAscii({"..", ".."}), LevelFromAscii({"....", "...."})};
    pack.Table.LevelDatas = {{1, "1", 0}, {2, "2", 1}, {3, "3", 2}};
    SaveLevelPack(dir.string(), pack, {});
    // Without this file no shipped solution can be at fault, so the final check with --no-curve
    // passes once the curve rules are left out.
    fs::remove(dir / kSolutionsFile);
    EXPECT_EQ(Run({"check"}), 1);
    for (const char* line : {"problem: level 2: unique puzzle: the same forward swipes as level 1 (as is or mirrored, cars, doors "
                             "and pin balls as plain cells)",
                             "problem: level 3: a decision: from level 3 every level has a decision"})
        EXPECT_NE(err.str().find(line), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("decisions traps hidden deep depth states  forward bits"), std::string::npos) << out.str();
    EXPECT_EQ(Run({"check", "--no-curve"}), 0) << err.str();
}

TEST_F(Cli, HelpAndAProgressBarOnlyOnATerminal) {
    EXPECT_EQ(LevelsCommand({"generate", "--help"}, out, err), 0);
    for (const char* flag : {"--pack", "--out DIR", "--count N=300", "--seed N=1"})
        EXPECT_NE(out.str().find(flag), std::string::npos) << flag << " in " << out.str();
    // One comparison covers both directions: the finished count of two attempts must appear with
    // the flag set and be absent without it.
    for (bool terminal : {false, true}) {
        std::ostringstream o, e;
        EXPECT_EQ(LevelsCommand({"generate", "--cols", "4", "--rows", "4", "--attempts", "2"}, o, e, terminal), 0)
            << e.str();
        EXPECT_EQ(e.str().find("] 2/2") != std::string::npos, terminal) << e.str();
    }
}

// Saving a pack writes the compact file; `levels check` refuses one the JSON no longer matches,
// and `levels pack` writes it again.
TEST(LevelPackCodec, CheckRefusesAStaleCompactFileAndPackMendsIt) {
    const fs::path dir = fs::temp_directory_path() / ("rf_pack_codec_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    LevelPack pack = LoadLevelPack(DefaultLevelsDir());
    pack.Layouts.Datas.resize(2);
    pack.Table.LevelDatas.resize(2);
    SaveLevelPack(dir.string(), pack);
    std::ostringstream out, err;
    auto run = [&](const char* verb) {
        out.str("");
        err.str("");
        std::vector<std::string> args{verb, "--levels", dir.string()};
        // Only check is given --no-curve; pack refuses the flag with status 2.
        if (std::string(verb) == "check") args.push_back("--no-curve");
        return LevelsCommand(args, out, err);
    };
    EXPECT_EQ(run("check"), 0) << err.str();

    // The change goes into a copy and only the binary file is rewritten, so the JSON keeps the old
    // value and the two disagree. The first cell must hold some other type beforehand, or nothing
    // would differ.
    LevelDatas changed = pack.Layouts;
    changed.Datas[1].grid[0].type = GridPieceType::Default;
    SaveLevelDatasBinary((dir / kLevelDatasBinaryFile).string(), changed);
    EXPECT_EQ(run("check"), 1);
    EXPECT_NE(err.str().find("problem: levels/LevelDatas.bin does not say what LevelDatas.json says"), std::string::npos)
        << err.str();
    EXPECT_EQ(run("pack"), 0) << err.str();
    EXPECT_EQ(run("check"), 0) << err.str();
    fs::remove_all(dir);
}

// Every command and verb answers --help on standard output with its own flags, and refuses an
// unknown flag or word with exit 2, naming the nearest known one when it looks like a slip.
TEST(CommandLine, HelpOnEveryCommandAndTyposRefusedWithASuggestion) {
    struct Help {
        std::vector<std::string> args;
        const char* shows;
    };
    const Help helps[] = {
        {{"--help"}, "--screenshot FILE"},          {{"play", "--help"}, "--ads-log"},
        {{"levels", "--help"}, "generate"},         {{"levels", "check", "-h"}, "--no-curve"},
        {{"levels", "show", "--help"}, "--png FILE"}, {{"levels", "solve", "--help"}, "--levels DIR"},
        {{"levels", "sheet", "--help"}, "FILE"},    {{"levels", "daily", "--help"}, "DATE"},
        {{"levels", "pack", "--help"}, "--levels"}, {{"icon", "--help"}, "SIZE"},
    };
    for (const Help& h : helps) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(h.args, out, err), 0) << h.args[0];
        EXPECT_NE(out.str().find(h.shows), std::string::npos) << h.shows << " in:\n" << out.str();
        EXPECT_TRUE(err.str().empty()) << err.str();
    }
    struct Typo {
        std::vector<std::string> args;
        const char* message;
    };
    const Typo typos[] = {
        {{"levels", "check", "--no-curv"}, "railfill levels check: unknown flag '--no-curv' (did you mean --no-curve?)"},
        {{"levels", "chek"}, "railfill levels: unexpected 'chek' (did you mean check?)"},
        {{"plya", "--do", "frames 1"}, "railfill: unexpected 'plya' (did you mean play?)"},
        {{"play", "--sed", "3"}, "railfill play: unknown flag '--sed' (did you mean --seed?)"},
        {{"levels", "generate", "--brigdes", "1"}, "(did you mean --bridges?)"},
        {{"--scrensHot", "x.png"}, "railfill: unknown flag '--scrensHot'"},
        {{"levels", "show", "3", "--everything"}, "unknown flag '--everything'"},
        {{"levels"}, "railfill levels: give one of: check, pack, solve, show, sheet, generate, daily"},
        {{"icon", "8", "x.png"}, "SIZE: a whole number from 16 to 1024, not '8'"},
        {{"play", "--do", "frames 1", "--script", "s.txt"}, "--do excludes --script"},
    };
    for (const Typo& t : typos) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(t.args, out, err), 2) << t.message;
        EXPECT_NE(err.str().find(t.message), std::string::npos) << "wanted '" << t.message << "' in: " << err.str();
        EXPECT_TRUE(out.str().empty()) << out.str();
    }
}

// A missing last letter and two swapped letters are close enough to suggest. A word too far from
// the known names, or an empty list, gives an empty string, which stands for no suggestion.
TEST(CommandLine, NearestNameIsOnlyASlipOfTheKeys) {
    const std::vector<std::string> known{"--no-curve", "--levels", "--seed"};
    EXPECT_EQ(NearestName("--no-curv", known), "--no-curve");
    EXPECT_EQ(NearestName("--levles", known), "--levels");
    EXPECT_EQ(NearestName("--everything", known), "");
    EXPECT_EQ(NearestName("--x", {}), "");
}
