// The hint button in the built game: the arrow it shows, what it costs, what it reports.
#include "tests/e2e/PlayHarness.h"

namespace rf::e2e {
namespace {

class HintE2E : public PlayHarness {
protected:
    Json Run(const std::string& script) {
        PlayRun r = Play({"--seed", "3", "--do", script + "; dump " + (dir / "dump.json").string()});
        EXPECT_EQ(r.status, 0) << r.err;
        out = r.out;
        return Dump("dump.json");
    }
    // Hint events whose id starts with `prefix`.
    int Hints(const std::string& prefix) {
        int n = 0;
        for (const Json& e : AnalyticsEvents())
            if (e["kind"] == "design" && e["eventId"].get<std::string>().rfind(prefix, 0) == 0) ++n;
        return n;
    }
    std::string out;
};

// Level 5: up stops under a block; right leads into a trap, left wins.
const char* kIntoTheTrap = "wait 1; tap BtnStart; wait 0.6; swipe up; settle; swipe right; settle";

TEST_F(HintE2E, AHintFromATrapSaysWhichWayToBackUpAndCostsItsPrice) {
    StoreInts({{"LevelNum", 5}, {"Coins", 50}, {"GuideSeenBackingUp", 1}});
    Json d = Run(std::string(kIntoTheTrap) + "; tap BtnHint; frames 2");
    EXPECT_EQ(d["ui"]["hint"], "left");  // toward the first car: back out of the trap
    EXPECT_EQ(d["settings"]["Coins"], 30);
    EXPECT_EQ(Hints("gamepage:hint:5:left"), 1);

    // The arrow stays until the next move, then goes.
    StoreInts({{"LevelNum", 5}, {"Coins", 50}, {"GuideSeenBackingUp", 1}});
    d = Run(std::string(kIntoTheTrap) + "; tap BtnHint; wait 2; swipe left; frames 2");
    EXPECT_EQ(d["ui"]["hint"], "none");
}

TEST_F(HintE2E, FollowingHintsAloneWinsTheLevel) {
    StoreInts({{"LevelNum", 5}, {"Coins", 200}, {"GuideSeenBackingUp", 1}});
    std::string script = kIntoTheTrap;
    // Back out, then the shortest way on: left, up, right, down from the trap (5 hints).
    for (const char* move : {"left", "left", "up", "right", "down"})
        script += std::string("; tap BtnHint; frames 2; swipe ") + move + "; settle";
    Json d = Run(script + "; wait 8");
    EXPECT_EQ(d["gameState"], "Result");
    EXPECT_EQ(StoredInt("LevelNum"), 6);
    // Each swipe above was the one hinted.
    EXPECT_EQ(Hints("gamepage:hint:5:left"), 2);
    for (const char* move : {"up", "right", "down"}) EXPECT_EQ(Hints(std::string("gamepage:hint:5:") + move), 1);
}

TEST_F(HintE2E, WithTooFewCoinsTheButtonShowsButCannotBePressed) {
    StoreInts({{"LevelNum", 5}, {"Coins", 19}, {"GuideSeenBackingUp", 1}});
    Json d = Run(std::string(kIntoTheTrap) + "; tap BtnHint; frames 2");
    EXPECT_NE(out.find("tap BtnHint: it is not interactable; nothing happens"), std::string::npos) << out;
    EXPECT_EQ(d["ui"]["hint"], "none");
    EXPECT_EQ(d["settings"]["Coins"], 19);
    EXPECT_EQ(Hints("gamepage:hint"), 0);
}

}  // namespace
}  // namespace rf::e2e
