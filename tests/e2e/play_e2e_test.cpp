// The built game driven through `railfill play`, checked the way any client would: the exit
// status, the messages, the JSON dump, the settings database and the analytics log.
#include "tests/e2e/PlayHarness.h"

using namespace rf;
using namespace rf::e2e;

namespace {

using PlayE2E = PlayHarness;

TEST_F(PlayE2E, WinningLevelsAdvancesTheStoredLevelNumber) {
    PlayRun first = Play({"--seed", "5", "--do", WinScript(1, (dir / "won1.json").string())});
    ASSERT_EQ(first.status, 0) << first.err;
    Json d = Dump("won1.json");
    EXPECT_EQ(d["gameState"], "Result");
    EXPECT_EQ(d["currentLevel"], 1);
    EXPECT_EQ(d["settings"]["LevelNum"], 2);
    EXPECT_EQ(d["train"]["length"], d["train"]["target"]);
    EXPECT_NE(std::find(d["feedback"]["sounds"].begin(), d["feedback"]["sounds"].end(), "level_complete"),
              d["feedback"]["sounds"].end());
    EXPECT_EQ(StoredInt("LevelNum"), 2);

    // The next run starts where the profile says and wins that level too.
    PlayRun second = Play({"--do", WinScript(2, (dir / "won2.json").string())});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Dump("won2.json")["currentLevel"], 2);
    EXPECT_EQ(StoredInt("LevelNum"), 3);

    // Both wins were reported to analytics, in the data folder's event log.
    int completes = 0;
    std::ifstream log(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(log, line);) {
        Json e = ParseJson(line, "analytics.jsonl");
        if (e.value("kind", "") == "progression" && e.value("status", "") == "Complete" && e.value("p1", "") == "game")
            ++completes;
    }
    EXPECT_EQ(completes, 2);
}

// With --seed, everything drawn at start (the A/B variant included) and the wall clock come from
// the seed, so two fresh runs of one script write the same bytes.
TEST_F(PlayE2E, TwoFreshRunsWithOneSeedWriteIdenticalDumpsAndEventLogs) {
    for (const char* seed : {"3", "11", "12", "4000000000"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        std::string dumps[2], logs[2];
        for (int run = 0; run < 2; ++run) {
            fs::remove_all(Data());
            fs::create_directories(Data());
            PlayRun r = Play({"--seed", seed, "--do", WinScript(1, (dir / "won.json").string(), "", 30)});
            ASSERT_EQ(r.status, 0) << r.err;
            dumps[run] = ReadAll(dir / "won.json");
            logs[run] = ReadAll(Data() / "analytics.jsonl");
        }
        EXPECT_FALSE(dumps[0].empty());
        EXPECT_EQ(dumps[0], dumps[1]);
        EXPECT_NE(logs[0].find("\"custom01\""), std::string::npos);
        EXPECT_EQ(logs[0], logs[1]);
    }
}

// The first level of a run waits on the start view with its board out of sight: a swipe there
// starts play as the start button does, and only the next swipe drives the train.
TEST_F(PlayE2E, SwipeOnTheStartViewStartsPlayWithoutMovingTheTrain) {
    const std::string at = (dir / "start.json").string(), first = (dir / "first.json").string(),
                      second = (dir / "second.json").string();
    PlayRun r = Play({"--seed", "5", "--do",
                      "frames 2; dump " + at + "; swipe up; wait 2; dump " + first +
                          "; tap BtnStart; swipe up; wait 2; dump " + second});
    ASSERT_EQ(r.status, 0) << r.err;
    Json start = Dump("start.json"), afterFirst = Dump("first.json"), afterSecond = Dump("second.json");
    EXPECT_EQ(afterFirst["train"]["head"], start["train"]["head"]);
    EXPECT_EQ(afterFirst["gameState"], "Gaming");
    EXPECT_NE(r.out.find("tap BtnStart: it is hidden"), std::string::npos) << r.out;
    EXPECT_NE(afterSecond["train"]["head"], start["train"]["head"]);
}

TEST_F(PlayE2E, DumpListsThePathInTrainOrder) {
    PlayRun r = Play({"--do", "frames 2; tap BtnStart; swipe up; wait 2; dump -"});
    ASSERT_EQ(r.status, 0) << r.err;
    Json d = ParseJson(r.out, "dump");
    EXPECT_EQ(d["gameState"], "Gaming");
    EXPECT_TRUE(d["stageReady"].get<bool>());
    const Json& t = d["train"];
    EXPECT_EQ(t["head"], t["path"][0]);
    EXPECT_EQ(t["head"][0], 1);  // up the first column of the 2 x 2 board
    ASSERT_EQ(t["cars"].size(), 3u);
    for (size_t i = 0; i < t["cars"].size(); ++i) {
        EXPECT_EQ(t["cars"][i]["index"], static_cast<int>(i));
        EXPECT_EQ(t["cars"][i]["pathIndex"], static_cast<int>(i) + 1);
        EXPECT_EQ(t["cars"][i]["coord"], t["path"][i + 1]);
    }
    EXPECT_FALSE(t["moving"].get<bool>());
    EXPECT_TRUE(d["settings"].contains("VibratorEnable"));
    EXPECT_FALSE(d["console"].empty());
    EXPECT_GT(d["frame"].get<int>(), 120);
}

TEST_F(PlayE2E, BadScriptsAndFlagsStopWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--do", "swipe up; jump"}, "script line 2: unknown command 'jump'"},
        {{"--do", "swipe sideways"}, "script line 1: unknown swipe direction 'sideways'"},
        {{"--do", "wait 1; wait -1"}, "script line 2: wait needs a number of seconds"},
        {{"--do", "frames 2.5"}, "script line 1: frames needs a whole number"},
        {{"--do", "tap"}, "script line 1: tap needs an object name"},
        {{"--do", "frames 2; tap NoSuchButton"}, "script line 2: tap NoSuchButton: no active UI object"},
        {{"--device", "phone"}, "--device: android, ios or desktop"},
        {{"--seed", "x"}, "--seed: a whole number"},
        {{"--do", "frames 1", "--script", "x"}, "--do excludes --script"},
        {{"--do", "frames 1", "--do", "frames 2"}, "--do"},
        {{"--do", "frames 1", "--ads-logg"}, "unknown flag '--ads-logg' (did you mean --ads-log?)"},
    };
    for (const Case& c : cases) {
        PlayRun r = Play(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // A script file counts its own lines; comments and blank lines count too.
    std::ofstream(dir / "script.txt") << "# a comment\n\nswipe up\nwait soon\n";
    PlayRun r = Play({"--script", (dir / "script.txt").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script line 4: wait needs a number"), std::string::npos) << r.err;
}

TEST_F(PlayE2E, TappingAnObjectThatIsNotShownChangesNothing) {
    PlayRun r = Play({"--do", "frames 2; tap TouchPad; dump -"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("tap TouchPad: it is hidden; nothing happens"), std::string::npos) << r.out;
}

}  // namespace
