// The AdMob adapter over the sandbox network.
#include "engine/ui/ui.h"
#include "tests/game/ads/ads_fixture.h"

namespace rf::test {
namespace {

class AdMobTest : public AdsTest {
protected:
    // A manager with AdMob alone, its preloads done.
    AdMob* Start(float settleSeconds = 6) {
        // AdMob is the only adapter made, which is what makes the cast of the first one valid.
        ads = MakeRealAds({Advertiser::AdMob});
        auto* admob = static_cast<AdMob*>(ads->Adapters()[0].get());
        // The wait lets the loads finish, so tests can show ads at once. A test passes 0 to look
        // at the adapter before any load has ended.
        Seconds(settleSeconds);
        return admob;
    }
    Ads* ads = nullptr;
};

// The interstitials are created during start-up itself, while the rewarded ads follow later: right
// after the start their map is still empty.
TEST_F(AdMobTest, StartUpPreloadsEveryInterstitialAndTheRewardedPlacementsWithUnits) {
    AdMob* admob = Start(0);
    EXPECT_EQ(admob->interstitials.size(), 2u);
    EXPECT_TRUE(admob->rewards.empty());
    Seconds(6);
    EXPECT_TRUE(admob->interstitials[0]->IsLoaded() && admob->interstitials[1]->IsLoaded());
    EXPECT_TRUE(admob->IsRewardedVideoReady(AdPlacement::CoinReward));
    EXPECT_TRUE(admob->IsRewardedVideoReady(AdPlacement::TrainReward));
    // count leaves the map as it is, where the index operator would add the entry being tested
    // for.
    EXPECT_EQ(admob->rewards.count(AdPlacement::SkipReward), 0u);
    EXPECT_EQ(admob->interstitialIds[0], AdAccounts::BuiltIn().AdMob.interstitial[0]);
}

TEST_F(AdMobTest, DebugModeUsesThePublicTestUnits) {
    // Set before the start, because the adapter has already chosen its unit ids when Start
    // returns.
    env->debug = true;
    AdMob* admob = Start(0);
    const auto& test = AdAccounts::BuiltIn().AdMob.androidTestUnits;
    // Both banner entries become the same test id, so the number of units stays two.
    EXPECT_EQ(admob->unitid_banners, (std::vector<std::string>{test.banner, test.banner}));
    EXPECT_EQ(admob->interstitials[1]->UnitId(), test.interstitial);
    EXPECT_EQ(admob->rewardUnitIds[AdPlacement::TrainReward][0], test.rewarded);
}

// Ten rounds on the same unit, so a close handler that piled up with each reload would show as
// more than ten answers or events.
TEST_F(AdMobTest, EveryInterstitialCloseAnswersOnceWithOneShowEventPerDisplay) {
    env->interstitialOrder = "a1";
    Start();
    Answers answers;
    for (int i = 0; i < 10; ++i) {
        ads->ShowInterstitial(answers.Callback());
        Frames(3);
        // Stops the test when no overlay is up, since the next line reads the first one.
        ASSERT_EQ(AdSandbox::Overlays().size(), 1u) << "display " << i;
        EXPECT_EQ(AdSandbox::Overlays()[0]->Label(),
                  "AdMob interstitial " + AdAccounts::BuiltIn().AdMob.interstitial[0]);
        Seconds(3);  // shown for 2 s, then reloaded
        EXPECT_TRUE(AdSandbox::Overlays().empty());
    }
    EXPECT_EQ(answers.got, (std::vector<Answer>(10, Answer{true, false, Advertiser::AdMob})));
    EXPECT_EQ(env->Count(GAAdAction::Show, GAAdType::Interstitial), 10);
    EXPECT_EQ(env->Count(GAAdAction::FailedShow, GAAdType::Interstitial), 0);
}

// Closes are reported to the task that asked last, whichever unit was closed. Both ads close
// within the 4 s, yet the second request gets a single answer, because its task is finished after
// the first close, and the first request is left waiting.
TEST_F(AdMobTest, CloseOfAnEarlierInterstitialGoesToTheLatestTask) {
    env->interstitialOrder = "a1,a2";
    Start();
    Answers first, second;
    ads->ShowInterstitial(first.Callback());
    Frames(3);
    ads->ShowInterstitial(second.Callback());  // unit 0 is on screen: unit 1 takes over
    Frames(3);
    EXPECT_EQ(AdSandbox::Overlays().size(), 2u);
    EXPECT_EQ(env->Count(GAAdAction::FailedShow, GAAdType::Interstitial), 1);
    Seconds(4);
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got, (std::vector<Answer>{{true, false, Advertiser::AdMob}}));
}

// The reward event and the answer are separate: a reward one second after the close is still
// recorded as RewardReceived, but the player's answer stays unrewarded because the close has
// already fixed it.
TEST_F(AdMobTest, RewardedAnswerFollowsWhetherTheRewardCameBeforeTheClose) {
    struct Case {
        const char* name;
        SandboxOutcome outcome;
        float rewardAfterClose;
        Answer expected;
        int rewardEvents;
    };
    const std::vector<Case> cases{
        {"reward then close", SandboxOutcome::Watched, 0, {true, true, Advertiser::AdMob}, 1},
        {"close then reward", SandboxOutcome::Watched, 1, {true, false, Advertiser::AdMob}, 1},
        {"closed early", SandboxOutcome::Closed, 0, {true, false, Advertiser::AdMob}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        // The environment outlives NewWorld, so the records of the case before must be cleared or
        // the counts would add up.
        env->events.clear();
        env->timers.clear();
        SandboxBehaviour b = SandboxBehaviour::Default(SandboxAdKind::Rewarded);
        b.outcome = c.outcome;
        b.rewardAfterClose = c.rewardAfterClose;
        // The behaviour is set before Start, so it already holds for the ads loaded at start-up.
        AdSandbox::SetBehaviour(SandboxNetwork::AdMob, SandboxAdKind::Rewarded, b);
        env->rewardedOrders[AdPlacement::CoinReward] = "a2";
        Start();
        Answers answers;
        ads->ShowRewardedVideo(answers.Callback(), AdPlacement::CoinReward);
        Seconds(4);
        EXPECT_EQ(answers.got, (std::vector<Answer>{c.expected}));
        // "a2" counts from 1, so it means index 1 of the coin units.
        const std::string unit = AdAccounts::BuiltIn().AdMob.rewarded.at(AdPlacement::CoinReward)[1];
        EXPECT_EQ(env->timers, (std::vector<std::string>{"start:" + unit, "stop:" + unit}));
        EXPECT_EQ(env->Count(GAAdAction::RewardReceived, GAAdType::RewardedVideo, unit), c.rewardEvents);
        ASSERT_EQ(env->Count(GAAdAction::Show, GAAdType::RewardedVideo, unit), 1);
        for (auto& e : env->events) {
            if (e.action == GAAdAction::Show) {
                // This is the fixed value the fake environment returns from StopRewardTimer;
                // finding it here shows that the measured time is passed on to the Show event.
                EXPECT_EQ(e.duration, 3000);
            }
        }
        Seconds(1);
        EXPECT_TRUE(ads->IsRewardedVideoReady(AdPlacement::CoinReward)) << "reloaded after the close";
    }
}

// A rewarded index past the units fails instead of falling back to the last unit, as a banner
// does: "a3" asks for index 2. The skip fails too, but for another reason, since its ads only
// start loading with this request.
TEST_F(AdMobTest, RewardedRequestsBeyondTheConfiguredUnitsMoveOn) {
    env->rewardedOrders = {{AdPlacement::CoinReward, "a3"}, {AdPlacement::TrainReward, "a1"}};
    AdMob* admob = Start();
    Answers coin, skip;
    ads->ShowRewardedVideo(coin.Callback(), AdPlacement::CoinReward);
    Frames(4);
    EXPECT_EQ(coin.got, (std::vector<Answer>{{false, false, Advertiser::AdMob}}));

    // The skip has no units: it borrows the first configured ids and loads them.
    ads->ShowRewardedVideo(skip.Callback(), AdPlacement::SkipReward);
    Frames(4);
    EXPECT_EQ(skip.got, (std::vector<Answer>{{false, false, Advertiser::AdMob}}));
    ASSERT_EQ(admob->rewards.at(AdPlacement::SkipReward).size(), 2u);
    EXPECT_EQ(admob->rewards.at(AdPlacement::SkipReward)[0]->UnitId(),
              AdAccounts::BuiltIn().AdMob.rewarded.at(AdPlacement::CoinReward)[0]);
    // The count covers both requests; neither got as far as a unit, so the events carry an empty
    // id.
    EXPECT_EQ(env->Count(GAAdAction::FailedShow, GAAdType::RewardedVideo, ""), 2);
    Seconds(1);
    // The adapter and the manager differ here: the borrowed ad is loaded, but the manager, for
    // which the environment has no skip order, still says it is not ready.
    EXPECT_TRUE(admob->IsRewardedVideoReady(AdPlacement::SkipReward));
    EXPECT_FALSE(ads->IsRewardedVideoReady(AdPlacement::SkipReward));
}

// "a6" is index 5 with two units, and the adapter takes the last one, index 1. The margins fit 15
// pixels times the device scale: 3 gives 45, and a scale of 0 counts as 1 and gives 15.
TEST_F(AdMobTest, BannerBeyondTheUnitsUsesTheLastAndSetsTheBannerHeight) {
    struct Case {
        float deviceScale;
        float margin;  // subtracted from the pixel height
    };
    for (Case c : {Case{3, 45}, Case{0, 15}}) {
        SCOPED_TRACE("device scale " + std::to_string(c.deviceScale));
        NewWorld();
        env->events.clear();
        Device::Profile().deviceScale = c.deviceScale;
        env->bannerOrder = "a6";
        AdMob* admob = Start();
        Answers answers;
        ads->ShowBanner(answers.Callback());
        Seconds(1);
        EXPECT_EQ(answers.got, (std::vector<Answer>{{true, false, Advertiser::AdMob}}));
        ASSERT_EQ(admob->banners.size(), 2u);
        ASSERT_EQ(AdSandbox::Banners().size(), 1u);
        const std::string unit = AdAccounts::BuiltIn().AdMob.banner[1];
        EXPECT_EQ(AdSandbox::Banners()[0].unitId, unit);
        // BannerHeight is static and so survives from case to case; the two margins lead to
        // different values, so a stale one would fail.
        EXPECT_FLOAT_EQ(Ads::BannerHeight, admob->banners[1]->GetHeightInPixels() - c.margin);
        EXPECT_EQ(env->Count(GAAdAction::Loaded, GAAdType::Banner, unit), 1);
        EXPECT_EQ(env->Count(GAAdAction::Show, GAAdType::Banner, unit), 1);
    }
}

TEST_F(AdMobTest, LoadedBannerOpensAndResizesTheUIBannerArea) {
    auto* canvas = CreateCanvas(*world, "UI");
    auto* holder = CreateUIObject(*world, "BannerHolder", &canvas->gameObject());
    auto* area = CreateUIObject(*world, "UIBanner", &holder->gameObject());
    // Both anchors lie on the lower edge, so the area spans the parent's width and sizeDelta.y is
    // its full height.
    area->SetAnchors({0, 0}, {1, 0});
    // Hiding the parent first shows that a loaded banner also opens the holder, not just the area.
    holder->gameObject().SetActive(false);
    env->banner = area->gameObject().AddComponent<UIBanner>();
    env->showUIBanner = true;
    env->bannerOrder = "a1";
    AdMob* admob = Start();
    ads->ShowBanner(nullptr);
    Seconds(1);
    EXPECT_TRUE(holder->gameObject().activeSelf());
    // 45 is the margin at device scale 3. The 20 is the fixture's top and bottom margin of 10
    // each, scaled by the same 3, so the area ends up 15 higher than the banner's pixel height.
    float expected = admob->banners[0]->GetHeightInPixels() - 45 + 3 * 20;
    EXPECT_FLOAT_EQ(area->sizeDelta().y, expected);
    // Half the height puts the lower edge of an area with a centred pivot exactly on its anchors.
    EXPECT_FLOAT_EQ(area->anchoredPosition().y, expected / 2);
}

TEST_F(AdMobTest, FailedBannerIsHiddenAndTheRequestMovesOn) {
    SandboxBehaviour noFill;
    // A chance of 0 makes each load fail, so both entries of the order are tried and each leaves
    // one event and one log line.
    noFill.fillChance = 0;
    AdSandbox::SetBehaviour(SandboxNetwork::AdMob, SandboxAdKind::Banner, noFill);
    env->bannerOrder = "a1,a2";
    Start();
    LogCapture log;
    Answers answers;
    ads->ShowBanner(answers.Callback());
    Seconds(2);
    EXPECT_EQ(answers.got, (std::vector<Answer>{{false, false, Advertiser::AdMob}}));
    EXPECT_EQ(env->Count(GAAdAction::FailedShow, GAAdType::Banner), 2);
    EXPECT_EQ(log.Count("HandleFailedToReceiveAd event received with message: No fill"), 2);
    EXPECT_TRUE(AdSandbox::Banners().empty());
}

// On this platform the adapter ends up without any unit ids. Each request must still be handed on,
// or it would wait for the watchdog.
TEST_F(AdMobTest, WithoutUnitsEveryRequestMovesOnAndNothingLoads) {
    // Set before Start, since the ids are chosen while the adapter starts.
    Device::Profile().platform = Platform::IPhonePlayer;
    env->bannerOrder = env->interstitialOrder = "a1";
    env->rewardedOrders[AdPlacement::CoinReward] = "a1";
    AdMob* admob = Start();
    EXPECT_TRUE(admob->interstitials.empty());
    EXPECT_TRUE(admob->rewards.empty());
    Answers answers;
    ads->ShowBanner(answers.Callback());
    ads->ShowInterstitial(answers.Callback());
    ads->ShowRewardedVideo(answers.Callback(), AdPlacement::CoinReward);
    Frames(4);
    // The three requests share one collector, and as their answers are equal their order does not
    // matter.
    EXPECT_EQ(answers.got, (std::vector<Answer>(3, Answer{false, false, Advertiser::AdMob})));
}

}  // namespace
}  // namespace rf::test
