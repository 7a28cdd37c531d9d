// The screens driven through `railfill play`: the success popup's reward and next level,
// the settings popup's sound switch, popups opened by name and taps that must do nothing.
// Checked as any client would: the settings database, the analytics log and the dump.
#include "tests/e2e/PlayHarness.h"

using namespace rf;
using namespace rf::e2e;

namespace {

class ScreensE2E : public PlayHarness {
protected:
    int status = -1;
    std::string out, err;

    void Play(const std::string& script) {
        PlayRun r = PlayHarness::Play({"--seed", "5", "--do", script});
        status = r.status;
        out = r.out;
        err = r.err;
    }
    std::string DumpFile() const { return (dir / "dump.json").string(); }
    Json Dump() { return PlayHarness::Dump("dump.json"); }

    int DesignEvents(const std::string& id) {
        int n = 0;
        for (const Json& e : AnalyticsEvents())
            if (e["kind"] == "design" && e["eventId"] == id) ++n;
        return n;
    }

    // Plays level 1 with its shipped solution and waits for the success popup (no dump yet).
    static std::string WinFirstLevel() {
        std::string script = WinScript(1, "-", "", 8);
        return script.substr(0, script.rfind("dump "));
    }
};

}  // namespace

TEST_F(ScreensE2E, NextOnTheSuccessPopupPaysTheRewardAndLoadsTheNextLevel) {
    Play(WinFirstLevel() + "dump " + DumpFile() + "; tap BtnNext; wait 3; dump " +
         (dir / "next.json").string());
    ASSERT_EQ(status, 0) << err;
    Json won = Dump();
    ASSERT_EQ(won["ui"]["popups"], Json::array({"SuccScreen"})) << won.dump();
    EXPECT_EQ(won["settings"]["Coins"], 0) << "nothing is paid before the popup is left";
    EXPECT_EQ(won["settings"]["Points"], 20);

    EXPECT_EQ(StoredInt("Coins"), 5);
    EXPECT_EQ(StoredInt("Points"), 20);
    EXPECT_EQ(StoredInt("LevelNum"), 2);
    Json next = ParseJson(ReadAll(dir / "next.json"), "next.json");
    EXPECT_EQ(next["currentLevel"], 2);
    EXPECT_EQ(next["gameState"], "Gaming");
    EXPECT_EQ(next["stageReady"], true);
    EXPECT_EQ(next["ui"]["popups"], Json::array());
    auto& sounds = next["feedback"]["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "coin_reward_open"), sounds.end());
}

TEST_F(ScreensE2E, TheSettingsSoundSwitchTurnsSoundOnAndReportsIt) {
    Play("frames 2; tap BtnSetting; wait 0.5; dump " + DumpFile() +
         "; tap BtnSound; wait 0.5; tap BtnClose; wait 0.5");
    ASSERT_EQ(status, 0) << err;
    Json open = Dump();
    EXPECT_EQ(open["settings"]["SoundEnable"], 0);
    EXPECT_EQ(StoredInt("SoundEnable"), 1);
    EXPECT_EQ(DesignEvents("homepage:set:sound"), 1);
    EXPECT_EQ(DesignEvents("homepage:set:vibrate"), 0);
}

TEST_F(ScreensE2E, PopupsOpenByNameAndTapsOnButtonsThatCannotBePressedDoNothing) {
    Play("open ShopScreen; wait 0.5; tap BtnBuy100; tap BtnLastPage; wait 0.5; dump " + DumpFile());
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(Dump()["ui"]["popups"], Json::array({"ShopScreen"}));
    // Without the coins the buy button answers with a shake and a short text, and buys nothing.
    EXPECT_EQ(out.find("tap BtnBuy100: it is not interactable"), std::string::npos) << out;
    EXPECT_NE(out.find("tap BtnLastPage: it is hidden; nothing happens"), std::string::npos) << out;
    EXPECT_EQ(StoredInt("Page1BuyCount"), 0) << "no purchase without the coins";
    EXPECT_EQ(StoredInt("Coins"), 0);

    Play("open FailScreen:revive; wait 6; tap BtnRestart; wait 0.5; dump " + DumpFile());
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(Dump()["ui"]["popups"], Json::array()) << "the count-down gave way to the restart button";

    Play("open NoSuchPopup");
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("script line 1: unknown popup 'NoSuchPopup'"), std::string::npos) << err;
}

// The skin button still reports the shop visit and now opens the shop; its close button closes it
// with the page sound, and play goes on where it was.
TEST_F(ScreensE2E, TheSkinButtonOpensTheShopAndItsCloseButtonClosesIt) {
    const std::string open = (dir / "open.json").string(), closed = (dir / "closed.json").string();
    Play("frames 2; tap BtnStart; wait 0.5; tap BtnSkin; wait 0.5; dump " + open +
         "; tap BtnClose; wait 0.5; dump " + closed + "; swipe up; settle; dump " + DumpFile());
    ASSERT_EQ(status, 0) << err;
    Json o = PlayHarness::Dump("open.json");
    EXPECT_EQ(o["ui"]["popups"], Json::array({"ShopScreen"}));
    EXPECT_EQ(DesignEvents("homepage:shop"), 1);

    Json c = PlayHarness::Dump("closed.json");
    EXPECT_TRUE(c["ui"]["popups"].empty()) << c["ui"].dump();
    const Json& sounds = c["feedback"]["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "page_slide"), sounds.end()) << sounds.dump();
    EXPECT_NE(Dump()["train"]["head"], c["train"]["head"]) << "swipes drive the train again";
}
