// The Audience Network and UnityAd adapters over the sandbox networks.
#include "engine/ui/ui.h"
#include "tests/game/ads/ads_fixture.h"

namespace rf::test {
namespace {

class FBAdTest : public AdsTest {
protected:
    // Orders in env are set before this call. FBAd is the sole advertiser asked for, which is what
    // makes the first adapter and its static_cast right. The six seconds let the start-up and the
    // first loads finish, so a test can show an ad straight away.
    FBAd* Start(Ads::Setup setup = {}) {
        ads = MakeRealAds({Advertiser::FBAd}, std::move(setup));
        auto* fb = static_cast<FBAd*>(ads->Adapters()[0].get());
        Seconds(6);
        return fb;
    }
    Ads* ads = nullptr;
};

TEST_F(FBAdTest, RewardedVideoWithCompleteAndSucceedAnswersOnceAndReloadsAfterTheClose) {
    env->rewardedOrders[AdPlacement::CoinReward] = "f1";
    FBAd* fb = Start();
    // Unit numbers in an order text count from one, so "f1" is index 0 here, and "f2" in the
    // interstitial test below is index 1.
    const std::string id = AdAccounts::BuiltIn().FBAd.rewarded.at(AdPlacement::CoinReward)[0];
    // The preload during Start has already asked for this unit once, before any show.
    EXPECT_EQ(env->Count(GAAdAction::Request, GAAdType::RewardedVideo, id), 1);
    LogCapture log;
    Answers answers;
    ads->ShowRewardedVideo(answers.Callback(), AdPlacement::CoinReward);
    Seconds(4);
    // Comparing the whole vector also proves that there was a single answer, although the network
    // reports both a completion and a success for the same video.
    EXPECT_EQ(answers.got, (std::vector<Answer>{{true, true, Advertiser::FBAd}}));
    EXPECT_TRUE(log.Contains("[ads]RewardedVideo ad complete."));
    EXPECT_TRUE(log.Contains("[ads]RewardedVideo ad Succeed."));
    EXPECT_TRUE(log.Contains("[ads]RewardedVideo ad closed."));
    EXPECT_EQ(env->Count(GAAdAction::Show, GAAdType::RewardedVideo, id), 1);
    EXPECT_EQ(env->Count(GAAdAction::RewardReceived, GAAdType::RewardedVideo, id), 1);
    // The second request is the reload that follows the close. The extra second below gives it
    // time to load, after which the placement is ready again.
    EXPECT_EQ(env->Count(GAAdAction::Request, GAAdType::RewardedVideo, id), 2);
    Seconds(1);
    EXPECT_TRUE(fb->IsRewardedVideoReady(AdPlacement::CoinReward));
}

// Two ways of having no ad object: "f3" names a unit beyond those CoinReward has, and SkipReward
// has no entry in the adapter's rewards. Both requests run to the end of their order and are
// answered as not shown, with AdMob as the advertiser.
TEST_F(FBAdTest, RequestsWithoutAnObjectFailAtOnceWithoutCreatingOne) {
    env->rewardedOrders[AdPlacement::CoinReward] = "f3";
    FBAd* fb = Start();
    // Taken after Start, so that the preload's own events are not counted as coming from the two
    // requests.
    size_t eventsBefore = env->events.size();
    Answers coin, skip;
    ads->ShowRewardedVideo(coin.Callback(), AdPlacement::CoinReward);
    ads->ShowRewardedVideo(skip.Callback(), AdPlacement::SkipReward);
    Frames(4);
    EXPECT_EQ(coin.got, (std::vector<Answer>{{false, false, Advertiser::AdMob}}));
    EXPECT_EQ(skip.got, (std::vector<Answer>{{false, false, Advertiser::AdMob}}));
    // Looking for a missing placement must not add an entry for it, as indexing a map would.
    EXPECT_EQ(fb->rewards.count(AdPlacement::SkipReward), 0u);
    // Two failed shows with empty ids, and nothing requested.
    ASSERT_EQ(env->events.size(), eventsBefore + 2);
    for (size_t i = eventsBefore; i < env->events.size(); ++i) {
        EXPECT_EQ(env->events[i].action, GAAdAction::FailedShow);
        EXPECT_EQ(env->events[i].adUnit, "");
    }
}

TEST_F(FBAdTest, InterstitialShowEventIsSentWhenTheShowStarts) {
    env->interstitialOrder = "f2";
    Start();
    Answers answers;
    ads->ShowInterstitial(answers.Callback());
    // After two frames the ad is still up: its Show event has been sent, but the requester hears
    // nothing until the ad ends within the three seconds below.
    Frames(2);
    const std::string id = AdAccounts::BuiltIn().FBAd.interstitial[1];
    EXPECT_EQ(env->Count(GAAdAction::Show, GAAdType::Interstitial, id), 1);
    EXPECT_TRUE(answers.got.empty());
    Seconds(3);
    EXPECT_EQ(answers.got, (std::vector<Answer>{{true, false, Advertiser::FBAd}}));
}

TEST_F(FBAdTest, EachBannerRequestDisposesTheLastViewBeforeMakingItsOwn) {
    Ads::Setup setup;
    // Emptying bannerDisabled before the adapters are made lets FBAd take part in banner requests.
    setup.bannerDisabled = {};
    env->bannerOrder = "f1";
    auto* area = CreateUIObject(*world, "UIBanner", nullptr);
    // The area is handed to env so that its size can be checked at the end, after both banners
    // have been shown.
    env->banner = area->gameObject().AddComponent<UIBanner>();
    FBAd* fb = Start(setup);
    Answers answers;
    ads->ShowBanner(answers.Callback());
    Seconds(1);
    ASSERT_EQ(AdSandbox::Banners().size(), 1u);
    // The banner height is 35 times a device scale of 3, which is 105. The final check adds the
    // margins, 3 * 20, and expects an area of 165.
    EXPECT_FLOAT_EQ(Ads::BannerHeight, 35 * 3);
    ads->ShowBanner(answers.Callback());
    // One frame after the second request the old banner is already gone and the new one has not
    // appeared. The adapter holds a view that is not visible yet; the pointer is tested first
    // because IsVisible is called through it.
    Frames(1);
    EXPECT_TRUE(AdSandbox::Banners().empty());
    EXPECT_TRUE(fb->banners[0] && !fb->banners[0]->IsVisible());
    Seconds(1);
    EXPECT_EQ(AdSandbox::Banners().size(), 1u);
    // Two equal answers, one for each ShowBanner call, since both requests share the same Answers
    // object.
    EXPECT_EQ(answers.got, (std::vector<Answer>(2, Answer{true, false, Advertiser::FBAd})));
    EXPECT_FLOAT_EQ(area->sizeDelta().y, 105 + 3 * 20);
}

class UnityAdTest : public AdsTest {
protected:
    // Like the FBAd version, this depends on UnityAd being the one adapter asked for. Platform,
    // orders and sandbox behaviour have to be in place beforehand, because the start-up and the
    // first loads happen during these four seconds.
    UnityAd* Start() {
        ads = MakeRealAds({Advertiser::UnityAd});
        auto* unity = static_cast<UnityAd*>(ads->Adapters()[0].get());
        Seconds(4);
        return unity;
    }
    Ads* ads = nullptr;
};

// In an answer the first flag says that an ad was shown and the second that a reward is due. A
// skipped or closed video is thus shown without a reward, and an interstitial never earns one,
// even when watched. A failure ends the one-network order, so its answer names AdMob although
// UnityAd was asked.
TEST_F(UnityAdTest, FullScreenOutcomesAnswerAndLoadThePlacementAgain) {
    struct Case {
        const char* name;
        AdPlacement placement;  // Interstitial or a rewarded one
        SandboxOutcome outcome;
        Answer expected;
    };
    const std::vector<Case> cases{
        {"video watched",
         AdPlacement::CoinReward,
         SandboxOutcome::Watched,
         {true, true, Advertiser::UnityAd}},
        {"video skipped",
         AdPlacement::TrainReward,
         SandboxOutcome::Skipped,
         {true, false, Advertiser::UnityAd}},
        {"video closed", AdPlacement::CoinReward, SandboxOutcome::Closed, {true, false, Advertiser::UnityAd}},
        {"video fails", AdPlacement::CoinReward, SandboxOutcome::Failed, {false, false, Advertiser::AdMob}},
        {"interstitial finished",
         AdPlacement::Interstitial,
         SandboxOutcome::Watched,
         {true, false, Advertiser::UnityAd}},
        {"interstitial skipped",
         AdPlacement::Interstitial,
         SandboxOutcome::Skipped,
         {true, false, Advertiser::UnityAd}},
        {"interstitial fails",
         AdPlacement::Interstitial,
         SandboxOutcome::Failed,
         {false, false, Advertiser::AdMob}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a new world, a reset SDK and an empty event list. Otherwise a
        // placement loaded or a reward counted in one row would carry over into the next.
        NewWorld();
        UnityAdsSdk::Reset();
        env->events.clear();
        bool rewarded = c.placement != AdPlacement::Interstitial;
        SandboxAdKind kind = rewarded ? SandboxAdKind::Rewarded : SandboxAdKind::Interstitial;
        SandboxBehaviour b = SandboxBehaviour::Default(kind);
        b.outcome = c.outcome;
        // Set before Start, so that the ads loaded there already follow the outcome of this row.
        AdSandbox::SetBehaviour(SandboxNetwork::UnityAd, kind, b);
        env->interstitialOrder = "u";
        env->rewardedOrders = {{AdPlacement::CoinReward, "u"}, {AdPlacement::TrainReward, "u"}};
        UnityAd* unity = Start();
        std::string placementId = rewarded ? unity->GetPlacementId(c.placement) : "video";
        // The show must begin with a loaded placement. Without this check a row that expects a
        // failure could pass merely because nothing was ready.
        ASSERT_TRUE(UnityAdsSdk::IsReady(placementId));
        Answers answers;
        if (rewarded)
            ads->ShowRewardedVideo(answers.Callback(), c.placement);
        else
            ads->ShowInterstitial(answers.Callback());
        Frames(3);
        // Showing uses the placement up, whatever the outcome. Being ready again four seconds
        // later therefore means that a new load took place.
        EXPECT_FALSE(UnityAdsSdk::IsReady(placementId));
        Seconds(4);
        EXPECT_EQ(answers.got, (std::vector<Answer>{c.expected}));
        EXPECT_TRUE(UnityAdsSdk::IsReady(placementId)) << "loaded again";
        // Counted without a unit id, so a reward reported under another placement would be noticed
        // too. Of the seven rows, just the watched video expects one.
        EXPECT_EQ(env->Count(GAAdAction::RewardReceived, GAAdType::RewardedVideo),
                  c.outcome == SandboxOutcome::Watched && rewarded ? 1 : 0);
    }
}

TEST_F(UnityAdTest, UnitIndexOnlyShowsInTheLog) {
    // The second unit becomes UnityAd_1 in the log, counted from zero, while the placement shown
    // and reported is still "video".
    env->interstitialOrder = "u2";
    Start();
    LogCapture log;
    Answers answers;
    ads->ShowInterstitial(answers.Callback());
    Seconds(3);
    EXPECT_TRUE(log.Contains("[ads]ShowInterstitial-done:UnityAd_1"));
    EXPECT_EQ(env->Count(GAAdAction::Show, GAAdType::Interstitial, "video"), 1);
    EXPECT_EQ(answers.got, (std::vector<Answer>{{true, false, Advertiser::UnityAd}}));
}

TEST_F(UnityAdTest, SkipRewardShowsTheCoinPlacementWithoutAUnitId) {
    env->rewardedOrders = {{AdPlacement::CoinReward, "u"}, {AdPlacement::TrainReward, "u"}};
    Start();
    // Shown without a callback, as there is no answer to check. SkipReward borrows the overlay of
    // the coin placement, "mcoin", yet its Show event carries an empty unit id.
    ads->ShowRewardedVideo(nullptr, AdPlacement::SkipReward);
    Frames(3);
    ASSERT_EQ(AdSandbox::Overlays().size(), 1u);
    EXPECT_EQ(AdSandbox::Overlays()[0]->UnitId(), "mcoin");
    EXPECT_EQ(env->Count(GAAdAction::Show, GAAdType::RewardedVideo, ""), 1);
}

TEST_F(UnityAdTest, BannerIsReadyOnlyAfterAHideAndIsAnsweredThroughItsFinishedEvent) {
    env->bannerOrder = "u";
    auto* area = CreateUIObject(*world, "UIBanner", nullptr);
    env->banner = area->gameObject().AddComponent<UIBanner>();
    SandboxBehaviour b = SandboxBehaviour::Default(SandboxAdKind::Banner);
    // Gives the banner a finished event, through which the second request below gets its answer.
    b.hasOutcome = true;
    b.outcome = SandboxOutcome::Watched;
    AdSandbox::SetBehaviour(SandboxNetwork::UnityAd, SandboxAdKind::Banner, b);
    Start();
    Answers answers;
    ads->ShowBanner(answers.Callback());
    Frames(4);
    // Nothing has loaded the banner placement yet, so the first request fails and reports the
    // failed show under "banner".
    EXPECT_EQ(answers.got, (std::vector<Answer>{{false, false, Advertiser::AdMob}}));
    EXPECT_EQ(env->Count(GAAdAction::FailedShow, GAAdType::Banner, "banner"), 1);

    ads->HideBanner();  // takes the banner down and loads its placement
    // Time for the load begun by HideBanner; the same request then succeeds.
    Seconds(1);
    ads->ShowBanner(answers.Callback());
    Frames(4);
    ASSERT_EQ(AdSandbox::Banners().size(), 1u);
    EXPECT_EQ(AdSandbox::Banners()[0].network, SandboxNetwork::UnityAd);
    EXPECT_FLOAT_EQ(Ads::BannerHeight, 35 * 3);
    // Both requests write into the same Answers, so the second answer is at index 1, and the size
    // is asserted before it is read.
    ASSERT_EQ(answers.got.size(), 2u);
    EXPECT_EQ(answers.got[1], (Answer{true, false, Advertiser::UnityAd}));
}

TEST_F(UnityAdTest, UnsupportedPlatformMovesEveryRequestOn) {
    // Has to come before Start, since support for the platform is checked while the adapter
    // starts. The SDK then stays uninitialised, and both requests are passed on to the end of
    // their orders and answered as not shown.
    Device::Profile().platform = Platform::Desktop;
    env->interstitialOrder = "u";
    env->rewardedOrders[AdPlacement::CoinReward] = "u";
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("[ads]Advertisement.isSupported: False"));
    EXPECT_FALSE(UnityAdsSdk::IsInitialized());
    Answers answers;
    ads->ShowInterstitial(answers.Callback());
    ads->ShowRewardedVideo(answers.Callback(), AdPlacement::CoinReward);
    Frames(4);
    EXPECT_EQ(answers.got, (std::vector<Answer>(2, Answer{false, false, Advertiser::AdMob})));
}

}  // namespace
}  // namespace rf::test
