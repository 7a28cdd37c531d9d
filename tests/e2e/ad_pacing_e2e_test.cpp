// Interstitials as the game ships: none in the first levels however long they take, then one every
// third level; and a run with ads off (the web's default) shows no ad and offers no video.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "apps/railfill/GameDump.h"
#include "apps/railfill/GameSession.h"
#include "engine/json.h"
#include "game/analytics/GAWrapper.h"
#include "game/core/Game.h"
#include "game/player/User.h"
#include "engine/ui/ui_query.h"
#include "game/level/GamePlay.h"
#include "game/player/SkinManager.h"
#include "game/ui/UISingletonScreen.h"
#include "sdk/ads/AdSandbox.h"
#include "tests/e2e/ShippedPack.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

class AdPacingE2E : public testing::Test {
protected:
    fs::path data = fs::temp_directory_path() / ("railfill-pacing-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
    std::ostringstream err;

    void Start(bool adsOff, int level) {
        session.reset();  // a session's end clears the game's singletons: the old one goes first
        fs::remove_all(data);
        fs::create_directories(data);
        SessionOptions options;
        options.data = data.string();
        options.seed = 7;
        options.adsOff = adsOff;
        session = GameSession::Start(options, err);
        session->Frames(2);
        Game::User().SetLevelNum(level);
        // Variant B: the interstitial comes before the success popup.
        GAWrapper::Instance->ABTest->UseALevel.SetValue(false);
        GamePlay::Instance->Restart();
        session->Frames(2);
        session->Tap("BtnStart");
        session->Seconds(0.5f);
    }
    void TearDown() override {
        session.reset();
        fs::remove_all(data);
    }

    // Plays the level's stored solution after a long look at the board.
    void Win(int level, float lookSeconds) {
        session->Tap("GuideCard");
        session->Seconds(lookSeconds);
        const auto& pack = e2e::Shipped();
        LevelSelection sel = SelectLevel(pack.Levels.Table, pack.Levels.Layouts, level);
        for (Direction d : pack.Solutions.at(static_cast<size_t>(sel.LayoutIndex))) {
            session->Swipe(d);
            session->WaitForTrain();
        }
    }
    // Until the success popup is up (any ad having closed), at most 30 s.
    bool WaitForSuccess() {
        for (int i = 0; i < 60; ++i) {
            if (SingleScreens::IsOpen("SuccScreen") && FindUITarget(session->world(), "BtnNext")) return true;
            session->Tap("BtnCancel");  // a train-look offer on the way is declined
            session->Seconds(0.5f);
        }
        return false;
    }
    // Interstitials shown so far, as the analytics log has them.
    size_t InterstitialsShown() {
        std::ifstream log(data / "analytics.jsonl");
        size_t n = 0;
        for (std::string line; std::getline(log, line);) {
            Json e = Json::parse(line, nullptr, false);
            n += e.is_object() && e.value("kind", "") == "ad" && e.value("adType", "") == "Interstitial" &&
                 e.value("action", "") == "Show";
        }
        return n;
    }
};

TEST_F(AdPacingE2E, ShippedValuesHoldInterstitialsBackForSevenLevelsThenShowOneEveryThird) {
    Start(false, 1);
    std::set<int> withAd;
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        size_t before = InterstitialsShown();
        Win(level, 30);  // minutes pass: the shipped rule counts levels, not time
        EXPECT_TRUE(GAWrapper::ShowAd());
        ASSERT_TRUE(WaitForSuccess()) << play::DumpGameText(session->world());
        if (InterstitialsShown() > before) withAd.insert(level);
        ASSERT_TRUE(session->Tap("BtnNext"));
        session->Seconds(2);
        ASSERT_EQ(GamePlay::Instance->CurrentLevel(), level + 1);
    }
    // Level 11 completes the train look: the offer is declined, and no ad follows a refused offer.
    EXPECT_EQ(withAd, (std::set<int>{8, 12}));
}

TEST_F(AdPacingE2E, AdsOffShowNoAdAndOfferNoVideo) {
    Start(true, 9);
    session->Seconds(3);  // the sandbox would have its videos by now
    ASSERT_TRUE(session->Tap("BtnHint")) << "no coins: the press says so";
    EXPECT_TRUE(FindUITarget(session->world(), "ShortOfCoins"));
    EXPECT_FALSE(FindUITarget(session->world(), "BtnCoinVideo")) << "but offers no video";
    Win(9, 60);
    EXPECT_FALSE(GAWrapper::ShowAd()) << err.str();
    ASSERT_TRUE(WaitForSuccess());
    EXPECT_EQ(InterstitialsShown(), 0u);
    EXPECT_TRUE(AdSandbox::Banners().empty());
    EXPECT_FALSE(FindUITarget(session->world(), "BtnVideo")) << "no video to triple the coins";
    EXPECT_FALSE(FindUITarget(session->world(), "BtnSkip"));
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// A won level that fills the train-look bar: with ads on the look costs a video, with ads off the
// offer gives it for nothing instead of showing a video button that cannot play.
TEST_F(AdPacingE2E, AFullLookBarOffersTheLookForAVideoWithAdsOnAndForNothingWithAdsOff) {
    for (bool adsOff : {false, true}) {
        SCOPED_TRACE(adsOff ? "ads off" : "ads on");
        Start(adsOff, 3);
        Game::User().Points.SetValue(90);
        const int train = Game::SkinManager().CurrentTrain.Value();
        Win(3, 1);
        for (int i = 0; i < 40 && !FindUITarget(session->world(), "BtnCancel"); ++i) session->Seconds(0.25f);
        ASSERT_TRUE(FindUITarget(session->world(), "BtnCancel")) << play::DumpGameText(session->world());
        EXPECT_EQ(FindUITarget(session->world(), "BtnUse").has_value(), !adsOff);
        EXPECT_EQ(FindUITarget(session->world(), "BtnTakeLook").has_value(), adsOff);
        if (!adsOff) continue;
        ASSERT_TRUE(session->Tap("BtnTakeLook"));
        session->Seconds(0.5f);
        EXPECT_EQ(Game::SkinManager().CurrentTrain.Value(), train + 1);
        EXPECT_EQ(Game::User().SkinRewardToPlayed.Value(), -1);
        EXPECT_TRUE(SingleScreens::IsOpen("SuccScreen"));
        EXPECT_EQ(InterstitialsShown(), 0u);
    }
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// The shop's buy without the coins: with ads on, the coins it lacks for a video beside "Not enough
// coins"; with ads off only the text, no video button that could not play.
TEST_F(AdPacingE2E, AShortShopBuyOffersTheMissingCoinsForAVideoOnlyWhereOneCanPlay) {
    for (bool adsOff : {true, false}) {
        SCOPED_TRACE(adsOff ? "ads off" : "ads on");
        Start(adsOff, 2);
        session->Seconds(3);  // the sandbox has its videos by now
        Game::User().Coins.SetValue(30);
        ASSERT_TRUE(session->Tap("BtnSkin"));
        session->Seconds(0.5f);
        ASSERT_TRUE(session->Tap("BtnBuy100"));
        EXPECT_TRUE(FindUITarget(session->world(), "ShortOfCoins"));
        EXPECT_EQ(FindUITarget(session->world(), "BtnCoinVideo").has_value(), !adsOff);
        if (adsOff) continue;
        ASSERT_TRUE(session->Tap("BtnCoinVideo"));
        session->Seconds(6);  // the sandbox's video plays to its end
        EXPECT_EQ(Game::User().Coins.Value(), 100) << "what the buy lacked";
        EXPECT_FALSE(FindUITarget(session->world(), "BtnCoinVideo"));
        ASSERT_TRUE(session->Tap("BtnBuy100"));
        session->Seconds(0.2f);
        EXPECT_EQ(Game::User().Coins.Value(), 0) << "and the buy goes through";
    }
}

}  // namespace
}  // namespace rf
