// The ad manager: network orders, show requests, readiness and interstitial pacing.
#include "tests/game/ads/ads_fixture.h"

namespace rf::test {
namespace {

// Networks are created in the order AdMob, FBAd, UnityAd, so the tests index nets as 0, 1 and 2.
// The pointers belong to the manager's world, not to this vector.
class AdsManagerTest : public AdsTest {
protected:
    Ads* ThreeNetworks(Ads::Setup setup = {}) {
        return MakeAds(nets,
                       {{Advertiser::AdMob, false}, {Advertiser::FBAd, false}, {Advertiser::UnityAd, false}},
                       std::move(setup));
    }
    std::vector<ScriptedAd*> nets;
};

// An entry is a network letter in either case plus a unit number counted from 1, which becomes an
// index counted from 0: "U3" gives UnityAd_2. A missing, zero, negative, unreadable or oversized
// number falls back to unit 0. Empty pieces and unknown letters are dropped without ending the
// parse, and duplicates stay.
TEST_F(AdsManagerTest, OrderTextsBecomeEntries) {
    struct Case {
        std::string text;
        std::string entries;
    };
    const std::vector<Case> cases{
        {"a1,a2,f1,f2,u", "AdMob_0,AdMob_1,FBAd_0,FBAd_1,UnityAd_0"},
        {"A2, f1", "AdMob_1"},  // the blank starts the second piece: skipped
        {"a", "AdMob_0"},
        {"a0", "AdMob_0"},
        {"ax", "AdMob_0"},
        {"a-3", "AdMob_0"},
        {"a99999999999", "AdMob_0"},  // beyond a 32-bit number
        {"U3,,x1,f", "UnityAd_2,FBAd_0"},
        {"a2,a2,u", "AdMob_1,AdMob_1,UnityAd_0"},
        {"", ""},
    };
    Ads* ads = ThreeNetworks();
    for (const Case& c : cases)
        EXPECT_EQ(Ads::Describe(ads->ParseCfg(c.text)), c.entries) << "'" << c.text << "'";
}

TEST_F(AdsManagerTest, DisabledNetworksAreLeftOutOfTheirOrders) {
    env->bannerOrder = "a1,a2,f1,f2,u";
    env->interstitialOrder = "f1,u,a1";
    env->rewardedOrders = {{AdPlacement::CoinReward, "u,a2,f2"}, {AdPlacement::TrainReward, "f1"}};
    Ads::Setup setup;
    // Disabling UnityAd removes its adapter and also every "u" in the orders, while the remaining
    // entries keep their relative order: "f1,u,a1" becomes FBAd_0,AdMob_0.
    setup.adDisabled = {Advertiser::UnityAd};
    Ads* ads = ThreeNetworks(setup);
    EXPECT_EQ(ads->Adapters().size(), 2u);
    EXPECT_EQ(Ads::Describe(ads->BannerAds()), "AdMob_0,AdMob_1");  // FBAd is never a banner network
    EXPECT_EQ(Ads::Describe(ads->InterstitialAds()), "FBAd_0,AdMob_0");
    EXPECT_EQ(Ads::Describe(*ads->RewardedVideoAds(AdPlacement::CoinReward)), "AdMob_1,FBAd_1");
    EXPECT_EQ(Ads::Describe(*ads->RewardedVideoAds(AdPlacement::TrainReward)), "FBAd_0");
    // A placement without an order yields a null pointer rather than an empty list, so callers
    // have to check before dereferencing.
    EXPECT_EQ(ads->RewardedVideoAds(AdPlacement::SkipReward), nullptr);
}

TEST_F(AdsManagerTest, EachRequestReadsTheOrderAgainAndABlankOrderKeepsTheLastOne) {
    env->interstitialOrder = "a2";
    Ads* ads = ThreeNetworks();
    LogCapture log;
    // Changed after start-up on purpose: the new text can reach the log only if the request itself
    // sorts again.
    env->interstitialOrder = "u,f1";
    ads->ShowInterstitial(nullptr);
    EXPECT_TRUE(log.Contains("[ads]SortInterstitial: u,f1"));
    EXPECT_TRUE(log.Contains("[ads]ShowInterstitial: UnityAd_0,FBAd_0"));
    env->interstitialOrder = " ";
    ads->ShowInterstitial(nullptr);
    // The count covers both requests, so the blank text neither cleared the list nor brought back
    // the "a2" from start-up.
    EXPECT_EQ(log.Count("[ads]ShowInterstitial: UnityAd_0,FBAd_0"), 2);
}

TEST_F(AdsManagerTest, TaskWalkingABannerOrderSeesItChangeButARewardedOneKeepsItsList) {
    env->bannerOrder = "a1,a2";
    env->rewardedOrders[AdPlacement::CoinReward] = "a1,a2";
    Ads* ads = ThreeNetworks();
    ads->ShowBanner(nullptr);
    ads->ShowRewardedVideo(nullptr, AdPlacement::CoinReward);
    Frames(2);  // both tasks are waiting on AdMob unit 0
    env->bannerOrder = "a1,u";
    env->rewardedOrders[AdPlacement::CoinReward] = "a1,u";
    // Sorting by hand updates the stored orders without creating new tasks, so the two waiting
    // tasks are the ones that meet the change.
    ads->SortBanner();
    ads->SortRewardedVideo();
    // Live tasks are listed in request order: the banner first, then the rewarded video.
    auto banner = ads->LiveTasks()[0];
    auto rewarded = ads->LiveTasks()[1];
    banner->ReqNextAd();
    rewarded->ReqNextAd();
    Frames(1);
    EXPECT_EQ(nets[2]->shownAt.size(), 1u);                  // the banner walk reached UnityAd
    // The two zeros are the first units of the banner and rewarded tasks. The final 1 is "a2" from
    // the old rewarded list; had that task followed the new text, UnityAd would have been shown
    // twice.
    EXPECT_EQ(nets[0]->idIdx, (std::vector<int>{0, 0, 1}));  // the rewarded walk stayed on its old list
}

TEST_F(AdsManagerTest, RewardedRequestsUseThePlacementsListOrTheFirstStored) {
    env->rewardedOrders = {{AdPlacement::CoinReward, "f2"}, {AdPlacement::TrainReward, "u"}};
    Ads* ads = ThreeNetworks();
    LogCapture log;
    ads->ShowRewardedVideo(nullptr, AdPlacement::TrainReward);
    // SkipReward has no order of its own, so it borrows the first stored list, CoinReward's "f2",
    // which is FBAd_1.
    ads->ShowRewardedVideo(nullptr, AdPlacement::SkipReward);
    EXPECT_TRUE(log.Contains("[ads]ShowRewardedVideo<TrainReward>: UnityAd_0"));
    EXPECT_TRUE(log.Contains("[ads]ShowRewardedVideo<SkipReward>: FBAd_1"));
    Frames(1);
    ASSERT_TRUE(nets[1]->task);
    EXPECT_EQ(nets[1]->task->Placement, AdPlacement::SkipReward);  // the adapter picks units for the skip
    EXPECT_EQ(nets[2]->task->Placement, AdPlacement::TrainReward);

    for (auto* n : nets) n->ready = true;
    EXPECT_TRUE(ads->IsRewardedVideoReady(AdPlacement::CoinReward));
    // Readiness does not borrow a list the way a show request does: with every network ready,
    // SkipReward is still not ready because it has no order.
    EXPECT_FALSE(ads->IsRewardedVideoReady(AdPlacement::SkipReward));
    // FBAd is the sole network in the CoinReward list, so the other two being ready does not help.
    nets[1]->ready = false;
    EXPECT_FALSE(ads->IsRewardedVideoReady(AdPlacement::CoinReward));
}

TEST_F(AdsManagerTest, RewardedPlacementStoredFirstIsTheOneThatGotItsOrderFirst) {
    // The empty CoinReward text stores nothing at start-up, which leaves TrainReward as the first
    // stored placement.
    env->rewardedOrders = {{AdPlacement::CoinReward, ""}, {AdPlacement::TrainReward, "u"}};
    Ads* ads = ThreeNetworks();
    // The next request stores CoinReward too, but behind TrainReward. The fallback therefore stays
    // UnityAd_0 and does not become AdMob_1.
    env->rewardedOrders[AdPlacement::CoinReward] = "a2";
    LogCapture log;
    ads->ShowRewardedVideo(nullptr, AdPlacement::SkipReward);
    EXPECT_TRUE(log.Contains("[ads]ShowRewardedVideo<SkipReward>: UnityAd_0"));
}

TEST_F(AdsManagerTest, RequestsWithoutAnyOrderAreAnsweredAsFailed) {
    env->bannerOrder = env->interstitialOrder = "";
    env->rewardedOrders.clear();
    Ads* ads = ThreeNetworks();
    Answers answers;
    ads->ShowBanner(answers.Callback());
    ads->ShowInterstitial(answers.Callback());
    ads->ShowRewardedVideo(answers.Callback(), AdPlacement::CoinReward);
    Frames(2);
    // Every callback is still answered, so a caller waiting on one is not left hanging. The failed
    // answer carries AdMob although no network was tried.
    EXPECT_EQ(answers.got, (std::vector<Answer>(3, Answer{false, false, Advertiser::AdMob})));
}

TEST_F(AdsManagerTest, HideBannerAsksEveryBannerEntryInOrder) {
    env->bannerOrder = "a1,u,a2";
    Ads* ads = ThreeNetworks();
    ads->HideBanner();
    // The call is made per entry, not per network: AdMob is listed twice and gets two hides, while
    // FBAd is absent from the order and gets none.
    EXPECT_EQ(nets[0]->hides, 2);
    EXPECT_EQ(nets[1]->hides, 0);
    EXPECT_EQ(nets[2]->hides, 1);
}

TEST_F(AdsManagerTest, LogLinesFollowTheSwitch) {
    Ads* ads = ThreeNetworks();
    LogCapture log;
    Logger::Enable = false;
    ads->ShowBanner(nullptr);
    EXPECT_FALSE(log.Contains("[ads]"));
    Logger::Enable = true;
    ads->ShowBanner(nullptr);
    EXPECT_TRUE(log.Contains("[ads]ShowBanner: AdMob_0,AdMob_1,UnityAd_0"));
}

TEST_F(AdsManagerTest, SecondManagerDestroysItselfAndTheFirstReleasesItsAdaptersOnDestroy) {
    Ads* first = ThreeNetworks();
    Ref<SceneObject> secondObject(world->CreateObject("Ads2"));
    secondObject->AddComponent<Ads>();
    Frames(1);
    // The reference reads as null once its object is destroyed, which shows that the duplicate
    // took its whole object with it.
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(Ads::Instance, first);
    // The duplicate must leave before initialising the remote config and without releasing
    // adapters, since both belong to the first manager.
    EXPECT_EQ(env->remoteConfigInits, 1);
    EXPECT_TRUE(journal.empty());
    world->Destroy(&first->gameObject());
    Frames(1);
    // Adapters are released in the order they were created, and the instance is cleared so that a
    // later manager can take its place.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnDestroy AdMob", "OnDestroy FBAd", "OnDestroy UnityAd"}));
    EXPECT_EQ(Ads::Instance, nullptr);
}

TEST_F(AdsManagerTest, StartingAgainKeepsTheEarlierNetworksAliveForTheirOrdersAndTasks) {
    env->interstitialOrder = "u";
    Ads* ads = ThreeNetworks();
    Answers answers;
    ads->ShowInterstitial(answers.Callback());
    Frames(2);
    ScriptedAd* earlier = nets[2];
    // A second start adds three new adapters to nets instead of replacing the old ones, so nets[2]
    // remains the earlier UnityAd.
    ads->Init();
    EXPECT_EQ(nets.size(), 6u);
    ads->ShowInterstitial(answers.Callback());  // same order text: the list still names the earlier network
    Frames(2);
    EXPECT_EQ(earlier->shownAt.size(), 2u);
    earlier->task->OnAdCompletedSuccess(Advertiser::UnityAd);
    Frames(2);
    // Two requests were made but one task was completed, so exactly one answer arrives.
    EXPECT_EQ(answers.got.size(), 1u);
}

// ---- pacing ----

TEST_F(AdsManagerTest, TimeRulePacesFromStartUpAndFromTheLastInterstitial) {
    Ads* ads = ThreeNetworks();
    env->level = 5;
    // The interval is a strict limit: 25.0 s is refused and 25.001 s is allowed.
    WallClock::Advance(25.0);
    EXPECT_FALSE(ads->CanPlayInterstitial()) << "exactly 25 s is not enough";
    WallClock::Advance(0.001);
    EXPECT_TRUE(ads->CanPlayInterstitial());
    ads->PlayedInterstitialAds();
    WallClock::Advance(10);
    EXPECT_FALSE(ads->CanPlayInterstitial());
    // Ten seconds have passed since the last interstitial. Lowering the interval to 5 permits the
    // next one without the clock moving.
    env->interval = 5;  // remote values are read at each decision
    EXPECT_TRUE(ads->CanPlayInterstitial());
}

TEST_F(AdsManagerTest, PacingRules) {
    struct Case {
        const char* name;
        int ruler, played, level, lastInterstitialLevel, lastRewardLevel;
        bool showAd;
        double seconds;  // since the last interstitial (or start-up)
        bool expected;
    };
    // Ruler 1 selects the level rule and 0 the time rule. The level rule needs a gap of more than
    // one level: 8 after 7 is refused, 9 after 7 is allowed. Under both rules, levels below 3 and
    // a rewarded video used on the current level block the ad.
    const std::vector<Case> cases{
        {"level rule: one level after 7", 1, 2, 8, 7, 0, true, 100, false},
        {"level rule: two levels after 7", 1, 2, 9, 7, 0, true, 100, true},
        {"level rule: first of the run at once", 1, 2, 3, 0, 0, true, 0, true},
        {"level rule: below the start level", 1, 1, 2, 0, 0, true, 0, false},
        {"time rule: below the start level", 0, 1, 2, 0, 0, true, 100, false},
        {"time rule: start level", 0, 1, 3, 0, 0, true, 100, true},
        {"rewarded video used on this level", 0, 1, 12, 0, 12, true, 100, false},
        {"rewarded video level under the level rule", 1, 1, 12, 0, 12, true, 100, false},
        {"rewarded video on another level", 0, 1, 12, 0, 11, true, 100, true},
        {"ads switched off", 0, 1, 9, 0, 0, false, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pacing state lives in the manager, so each case needs a fresh world. The old adapter
        // pointers go with it, otherwise index 0 would still name an adapter of the previous case.
        NewWorld();
        nets.clear();
        Ads* ads = ThreeNetworks();
        // Zero stands for no interstitial yet. The level has to be set before the call, because
        // the manager records the level current at that moment.
        if (c.lastInterstitialLevel) {
            env->level = c.lastInterstitialLevel;
            ads->PlayedInterstitialAds();
        }
        env->ruler = c.ruler;
        env->played = c.played;
        env->level = c.level;
        env->showAd = c.showAd;
        ads->LastRewardVideoLevel = c.lastRewardLevel;
        // Advanced last, so the seconds count from the recorded interstitial, or from start-up
        // when there was none.
        WallClock::Advance(c.seconds);
        EXPECT_EQ(ads->CanPlayInterstitial(), c.expected);
    }
}

}  // namespace
}  // namespace rf::test
