// A full-screen ad whose show fails, or whose network never reports, still
// answers its request: the order moves on, and at its end the requester hears
// (false, false, AdMob). Over the three real adapters and both ad types.
#include "tests/game/ads/ads_fixture.h"

namespace rf::test {
namespace {

struct FaultCase {
    const char* name;
    SandboxNetwork faulty;
    const char* faultyPiece;  // its piece of an order text
    bool rewarded;
};

const std::vector<FaultCase> kCases{
    {"AdMob interstitial", SandboxNetwork::AdMob, "a1", false},
    {"AdMob rewarded video", SandboxNetwork::AdMob, "a1", true},
    {"Audience Network interstitial", SandboxNetwork::FBAd, "f1", false},
    {"Audience Network rewarded video", SandboxNetwork::FBAd, "f1", true},
    {"UnityAd interstitial", SandboxNetwork::UnityAd, "u", false},
    {"UnityAd rewarded video", SandboxNetwork::UnityAd, "u", true},
};

class FailedShowTest : public AdsTest {
protected:
    // Every network preloaded; the faulty one ends each show with `outcome`.
    void Start(const FaultCase& c, SandboxOutcome outcome, const std::string& order) {
        NewWorld();
        AdSandbox::Reset();
        UnityAdsSdk::Reset();
        AdMobSdk::Reset();
        env->events.clear();
        SandboxAdKind kind = c.rewarded ? SandboxAdKind::Rewarded : SandboxAdKind::Interstitial;
        SandboxBehaviour b = SandboxBehaviour::Default(kind);
        b.outcome = outcome;
        AdSandbox::SetBehaviour(c.faulty, kind, b);
        env->interstitialOrder = order;
        env->rewardedOrders = {{AdPlacement::CoinReward, order}, {AdPlacement::TrainReward, order}};
        ads = MakeRealAds({Advertiser::AdMob, Advertiser::FBAd, Advertiser::UnityAd});
        Seconds(6);
    }
    void Request(const FaultCase& c, Answers& answers) {
        if (c.rewarded)
            ads->ShowRewardedVideo(answers.Callback(), AdPlacement::CoinReward);
        else
            ads->ShowInterstitial(answers.Callback());
    }
    Ads* ads = nullptr;
};

TEST_F(FailedShowTest, FailedShowMovesTheOrderOnAndAloneAnswersNotShownAtOnce) {
    for (const FaultCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Alone in the order: answered as not shown within a few frames, and gone from the live list.
        Start(c, SandboxOutcome::Failed, c.faultyPiece);
        Answers alone;
        Request(c, alone);
        Frames(10);
        EXPECT_EQ(alone.got, (std::vector<Answer>{{false, false, Advertiser::AdMob}}));
        EXPECT_TRUE(ads->LiveTasks().empty());
        EXPECT_TRUE(AdSandbox::Overlays().empty());

        // Followed by a working network: that one shows and answers.
        bool adMobFaulty = c.faulty == SandboxNetwork::AdMob;
        Start(c, SandboxOutcome::Failed, std::string(c.faultyPiece) + (adMobFaulty ? ",f1" : ",a1"));
        Answers next;
        Request(c, next);
        Seconds(5);
        Advertiser server = adMobFaulty ? Advertiser::FBAd : Advertiser::AdMob;
        EXPECT_EQ(next.got, (std::vector<Answer>{{true, c.rewarded, server}}));
        EXPECT_TRUE(ads->LiveTasks().empty());

        // The faulty unit is loaded again for the next request.
        Seconds(3);
        if (c.rewarded) {
            EXPECT_TRUE(ads->IsRewardedVideoReady(AdPlacement::CoinReward));
        }
    }
}

TEST_F(FailedShowTest, SilentNetworkIsAnsweredNotShownOnceItsShowTimeAndTheMarginHavePassed) {
    for (const FaultCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Start(c, SandboxOutcome::Silent, std::string(c.faultyPiece) + ",a2");
        const float showSeconds =
            SandboxBehaviour::Default(c.rewarded ? SandboxAdKind::Rewarded : SandboxAdKind::Interstitial)
                .showSeconds;
        LogCapture log;
        Answers answers;
        Request(c, answers);
        Seconds(showSeconds + 9.5f);
        EXPECT_TRUE(answers.got.empty());
        EXPECT_EQ(ads->LiveTasks().size(), 1u);
        Seconds(1);
        // The whole request is answered, not handed to the next network.
        EXPECT_EQ(answers.got, (std::vector<Answer>{{false, false, Advertiser::AdMob}}));
        EXPECT_TRUE(ads->LiveTasks().empty());
        EXPECT_TRUE(log.Contains("gave no answer within"));
        Seconds(20);
        EXPECT_EQ(answers.got.size(), 1u);
    }
}

TEST_F(FailedShowTest, AnAdTheWindowKeepsOpenWaitsForItsCloseRatherThanTheWatchdog) {
    // In the window a shown ad stays up until the player closes it; however long that takes,
    // the request is answered by the close, as shown.
    const FaultCase c{"AdMob interstitial", SandboxNetwork::AdMob, "a1", false};
    Start(c, SandboxOutcome::Watched, c.faultyPiece);
    AdSandbox::SetAutoClose(false);
    Answers answers;
    Request(c, answers);
    Seconds(40);
    EXPECT_TRUE(answers.got.empty());
    ASSERT_EQ(AdSandbox::Overlays().size(), 1u);
    AdSandbox::Overlays()[0]->Close();
    Frames(10);
    EXPECT_EQ(answers.got, (std::vector<Answer>{{true, false, Advertiser::AdMob}}));
    AdSandbox::SetAutoClose(true);
}

}  // namespace
}  // namespace rf::test
