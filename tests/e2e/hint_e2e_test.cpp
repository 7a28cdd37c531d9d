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

// Following hints out of a trap and on to the win, driven by the level's own move graph:
// tests/e2e/trap_e2e_test.cpp.
TEST_F(HintE2E, AHintFromATrapBacksTheTrainOutForItsPriceAndShowsTheWayOn) {
    StoreInts({{"LevelNum", 5}, {"Coins", 50}, {"GuideSeenBackingUp", 1}});
    Json d = Run(std::string(kIntoTheTrap) + "; tap BtnHint; wait 3");
    EXPECT_EQ(d["settings"]["Coins"], 30) << "one price for the whole way back";
    EXPECT_EQ(Hints("gamepage:hint:5:backout"), 1);
    EXPECT_NE(d["ui"]["hint"], "none") << "at the last decision, the way on";
}

TEST_F(HintE2E, WithTooFewCoinsAPressSaysSoAndCostsNothing) {
    StoreInts({{"LevelNum", 5}, {"Coins", 19}, {"GuideSeenBackingUp", 1}});
    Json d = Run(std::string(kIntoTheTrap) + "; tap BtnHint; frames 2");
    EXPECT_EQ(out.find("tap BtnHint: it is not interactable"), std::string::npos) << out;
    EXPECT_EQ(d["ui"]["hint"], "none");
    EXPECT_EQ(d["settings"]["Coins"], 19);
    EXPECT_EQ(Hints("gamepage:hint"), 0);
}

}  // namespace
}  // namespace rf::e2e
