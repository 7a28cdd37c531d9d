// The guide overlay in the real game: the swipe hand on level 1 until the first move, and a card
// on each new thing's first level, tapped away once and then remembered by the profile.
#include "tests/e2e/PlayHarness.h"

namespace rf::e2e {
namespace {

class Guide : public PlayHarness {
protected:
    // A runner script whose "dump NAME" lines write into the test's folder.
    std::string Script(const std::string& text) const {
        std::string out;
        size_t at = 0;
        for (size_t hit; (hit = text.find("dump ", at)) != std::string::npos; at = hit + 5)
            out += text.substr(at, hit + 5 - at) + (dir.string() + "/");
        return out + text.substr(at);
    }
};

TEST_F(Guide, Level1ShowsTheSwipeHandOnlyWithTheBoardInViewAndUntilTheFirstMove) {
    PlayRun r =
        Play({"--seed", "3", "--do",
              Script("frames 2; dump start.json; tap BtnStart; wait 0.5; dump shown.json; swipe up; settle; "
                     "dump moved.json; tap BtnResset; wait 0.5; dump again.json")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Dump("start.json")["ui"]["guide"], "none");  // the start view: the board is out of sight
    Json shown = Dump("shown.json");
    EXPECT_EQ(shown["ui"]["guide"], "swipe");
    EXPECT_NE(shown["ui"]["active"].dump().find("GuideScreen"), std::string::npos);
    EXPECT_EQ(Dump("moved.json")["ui"]["guide"], "none");
    EXPECT_EQ(Dump("again.json")["ui"]["guide"], "none");  // a restart does not teach it twice
    EXPECT_EQ(StoredInt("GuideSeenSwipe"), 1);
}

TEST_F(Guide, EachCardShowsOnItsLevelTakesTheFirstTouchAndIsRememberedOnce) {
    struct Case {
        int level;
        const char* card;
        const char* key;
    };
    const Case cases[] = {{5, "backing-up", "GuideSeenBackingUp"},
                          {11, "cars", "GuideSeenCars"},
                          {21, "arrows", "GuideSeenArrows"},
                          {31, "bridges", "GuideSeenBridges"},
                          {51, "stacked-start", "GuideSeenStackedStart"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        fs::remove_all(Data());
        fs::create_directories(Data());
        StoreInts({{"LevelNum", c.level}});
        // A swipe while the card is up only dismisses it: the train stays where it is.
        PlayRun r = Play(
            {"--seed", "3", "--do",
             Script("frames 2; tap BtnStart; wait 0.5; dump card.json; swipe up; settle; dump gone.json")});
        ASSERT_EQ(r.status, 0) << r.err;
        Json card = Dump("card.json"), gone = Dump("gone.json");
        EXPECT_EQ(card["ui"]["guide"], c.card);
        EXPECT_EQ(gone["ui"]["guide"], "none");
        EXPECT_EQ(gone["train"]["head"], card["train"]["head"]);
        EXPECT_EQ(StoredInt(c.key), 1);
    }
    // Back on a level that teaches something already seen, nothing shows.
    StoreInts({{"LevelNum", 51}});
    PlayRun r = Play({"--seed", "3", "--do", Script("frames 2; tap BtnStart; wait 0.5; dump later.json")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Dump("later.json")["ui"]["guide"], "none");
}

TEST_F(Guide, ATapOnTheCardDismissesIt) {
    StoreInts({{"LevelNum", 21}});
    PlayRun r = Play({"--seed", "3", "--do",
                      Script("frames 2; tap BtnStart; wait 0.5; tap GuideCard; frames 2; dump d.json")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Dump("d.json")["ui"]["guide"], "none");
    EXPECT_EQ(StoredInt("GuideSeenArrows"), 1);
}

}  // namespace
}  // namespace rf::e2e
