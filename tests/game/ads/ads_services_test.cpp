// The ad manager on the game's own services: orders from the remote ad
// configuration, pacing from the analytics facade's remote values, ad events
// in the analytics log, and the sandbox networks serving.
#include "game/ads/AdAccounts.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsEnvironment.h"
#include "game/ads/Logger.h"
#include "sdk/ads/AdMobSdk.h"
#include "sdk/ads/AdSandbox.h"
#include "sdk/ads/UnityAdsSdk.h"
#include "tests/game/analytics/analytics_fixture.h"

namespace rf {
namespace {

struct AdsServicesTest : testing::AnalyticsFixture {
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // Removes any replaced environment, so the manager reads the real remote configuration and
        // analytics values.
        AdsEnvironment::Set(nullptr);
        AdSandbox::Reset();
        AdMobSdk::Reset();
        UnityAdsSdk::Reset();
        AdAccounts::Set(AdAccounts::BuiltIn());
        // A fixed seed keeps random choices the same from run to run.
        Random::InitState(3);
        Device::Profile().country = "DE";
        // Written before the facade is added, so the values are there when it starts. The start
        // level of 0 lets interstitials through at level 0.
        remote.Write("values.json", R"({"ready":true,"values":{"in_interval":"5","in_startlv":"0"}})");
        AddFacade();
        world->StepFrames(2);
    }
    void TearDown() override {
        AdSandbox::Reset();
        UnityAdsSdk::Reset();
        AnalyticsFixture::TearDown();
    }
    // Flattens each ad event to "action adType sdk", for example "Show Interstitial admob", so a
    // test can search for plain strings.
    std::vector<std::string> AdEvents() {
        std::vector<std::string> out;
        for (auto& e : Events("ad"))
            out.push_back(e["action"].get<std::string>() + " " + e["adType"].get<std::string>() + " " +
                          e["sdk"].get<std::string>());
        return out;
    }
};

TEST_F(AdsServicesTest, InterstitialAndRewardedVideoAreServedInTheCountrysOrder) {
    Ads* ads = world->CreateObject("Ads")->AddComponent<Ads>();
    // A last reward level of 0 would equal the current level and block the interstitial.
    ads->LastRewardVideoLevel = -1;  // no game flow here: the level reads as 0
    EXPECT_EQ(ads->Adapters().size(), 3u);
    EXPECT_EQ(Ads::Describe(ads->InterstitialAds()), "AdMob_1,AdMob_0,FBAd_0,FBAd_1,UnityAd_0");
    world->StepSeconds(4.9f);
    EXPECT_FALSE(ads->CanPlayInterstitial()) << "in_interval 5 from the remote values";
    // Brings the total to 6.1 s, past the 5 s interval.
    world->StepSeconds(1.2f);
    ASSERT_TRUE(ads->CanPlayInterstitial());

    bool interstitialShown = false, coinsGranted = false;
    ads->ShowInterstitial([&](bool succ, bool, Advertiser ad) {
        interstitialShown = succ && ad == Advertiser::AdMob;
        // Restarts the interval at the moment of success. At most 3 s pass before the check below,
        // so the next interstitial is refused.
        if (succ) ads->PlayedInterstitialAds();
    });
    world->StepSeconds(3);
    EXPECT_TRUE(interstitialShown);
    EXPECT_FALSE(ads->CanPlayInterstitial());

    EXPECT_TRUE(ads->IsRewardedVideoReady(AdPlacement::CoinReward));
    // Germany's rewarded order starts with "f2", so FBAd is expected to serve first and grant the
    // reward.
    ads->ShowRewardedVideo([&](bool succ, bool rewarded,
                               Advertiser ad) { coinsGranted = succ && rewarded && ad == Advertiser::FBAd; },
                           AdPlacement::CoinReward);
    world->StepSeconds(4);
    EXPECT_TRUE(coinsGranted);

    auto events = AdEvents();
    // Searches by content instead of position, because other ad events may lie between the
    // expected ones.
    auto has = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) != events.end();
    };
    EXPECT_TRUE(has("Show Interstitial admob"));
    EXPECT_TRUE(has("Show RewardedVideo fb ad"));
    EXPECT_TRUE(has("RewardReceived RewardedVideo fb ad"));
    EXPECT_TRUE(has("Request RewardedVideo fb ad"));
}

}  // namespace
}  // namespace rf
