// The request chain: its frame timing, and one answer per request whatever the
// networks report and in whatever order.
#include <random>

#include "tests/game/ads/ads_fixture.h"

namespace rf::test {
namespace {

class AdTaskTest : public AdsTest {};

// With nothing to ask, the first step in frame asked + 1 finds the order exhausted, and the
// callback runs in asked + 2. Until then the request counts as live. The failed answer carries
// AdMob although only UnityAd exists, so the advertiser tells nothing when succ is false.
TEST_F(AdTaskTest, EmptyOrderIsAnsweredTwoFramesLaterAndLeavesTheLiveList) {
    env->interstitialOrder = "  ";
    std::vector<ScriptedAd*> nets;
    Ads* ads = MakeAds(nets, {{Advertiser::UnityAd, false}});
    Answers answers;
    int asked = Time::frameCount;
    ads->ShowInterstitial(answers.Callback());
    EXPECT_EQ(ads->LiveTasks().size(), 1u);
    Frames(1);
    EXPECT_TRUE(answers.got.empty());
    Frames(1);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0], (Answer{false, false, Advertiser::AdMob}));
    // Answer's equality leaves the frame out, so the timing needs a check of its own.
    EXPECT_EQ(answers.got[0].frame, asked + 2);
    EXPECT_TRUE(ads->LiveTasks().empty());
    Frames(10);
    EXPECT_EQ(answers.got.size(), 1u);
}

// Traced from the request in frame asked: AdMob is shown in asked + 1 and gives up inside that
// call, UnityAd is shown in asked + 2. Five silent frames later, in asked + 7, it reports success,
// and the answer arrives in asked + 8.
TEST_F(AdTaskTest, NetworkGivingUpHandsOverOneFrameLaterAndTheAnswerFollowsTheReportByAFrame) {
    env->interstitialOrder = "a1,u2";
    std::vector<ScriptedAd*> nets;
    Ads* ads = MakeAds(nets, {{Advertiser::AdMob, true}, {Advertiser::UnityAd, false}});
    Answers answers;
    int asked = Time::frameCount;
    ads->ShowInterstitial(answers.Callback());
    Frames(2);
    EXPECT_EQ(nets[0]->shownAt, std::vector<int>{asked + 1});
    EXPECT_EQ(nets[1]->shownAt, std::vector<int>{asked + 2});
    // The numbers in an order start at 1 and the index given to the network at 0, so "u2" arrives
    // as 1.
    EXPECT_EQ(nets[1]->idIdx, std::vector<int>{1});
    EXPECT_EQ(nets[1]->task->Placement, AdPlacement::Interstitial);
    Frames(5);
    EXPECT_TRUE(answers.got.empty());  // the second network has not reported yet
    // The report finishes the task at once, but the callback waits for the next frame. IsFinished
    // is therefore true while got is still empty.
    nets[1]->task->OnAdCompletedSuccess(Advertiser::UnityAd);
    EXPECT_TRUE(nets[1]->task->IsFinished());
    Frames(1);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0], (Answer{true, false, Advertiser::UnityAd}));
    EXPECT_EQ(answers.got[0].frame, asked + 8);
}

// A reward that comes after the close does not turn the answer into a rewarded one: the close has
// already fixed it as succ true, rewarded false. In the give-up case the order holds one entry, so
// the first "giveup" exhausts it and the second must add no answer.
TEST_F(AdTaskTest, RewardedAnswerIsDecidedByTheFirstReport) {
    struct Case {
        const char* name;
        std::vector<std::string> reports;  // "reward", "close", "giveup"
        Answer expected;
    };
    const std::vector<Case> cases{
        {"reward then close", {"reward", "close"}, {true, true, Advertiser::FBAd}},
        {"close then reward", {"close", "reward"}, {true, false, Advertiser::FBAd}},
        {"closed or skipped", {"close"}, {true, false, Advertiser::FBAd}},
        {"every network fails", {"giveup", "giveup"}, {false, false, Advertiser::AdMob}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world so that no task or adapter of the case before can still
        // report. The environment stays, and the order is written again on the next line.
        NewWorld();
        env->rewardedOrders[AdPlacement::CoinReward] = "f1";
        std::vector<ScriptedAd*> nets;
        Ads* ads = MakeAds(nets, {{Advertiser::FBAd, false}});
        Answers answers;
        ads->ShowRewardedVideo(answers.Callback(), AdPlacement::CoinReward);
        Frames(2);
        ASSERT_TRUE(nets[0]->task);
        for (auto& r : c.reports) {
            if (r == "reward") nets[0]->task->OnAdCompletedSuccess(true, Advertiser::FBAd);
            if (r == "close") nets[0]->task->OnAdCompletedSuccess(false, Advertiser::FBAd);
            if (r == "giveup") nets[0]->task->ReqNextAd();
            // A frame passes between two reports, so the second one reaches a task whose answer
            // has already gone out.
            Frames(1);
        }
        Frames(5);
        ASSERT_EQ(answers.got.size(), 1u);
        EXPECT_EQ(answers.got[0], c.expected);
    }
}

TEST_F(AdTaskTest, FailingCallbackIsLoggedAsWarningAndLaterRequestsStillWork) {
    // The empty order makes each request fail by itself after two frames, so the callbacks run
    // without any network reporting.
    env->interstitialOrder = "";
    std::vector<ScriptedAd*> nets;
    Ads* ads = MakeAds(nets, {{Advertiser::AdMob, false}});
    LogCapture log;
    ads->ShowInterstitial([](bool, bool, Advertiser) { throw std::runtime_error("screen gone"); });
    // A null callback is accepted when the request is made and shows up as a second failed
    // callback when the answer is due.
    ads->ShowInterstitial(nullptr);
    Frames(3);
    int warnings = 0;
    // Level and text are both compared, so other warnings in the log do not disturb the count.
    for (auto& l : log.Lines())
        if (l.level == LogLevel::Warning && l.text.find("AdTask callback failed") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(log.Contains("screen gone"));
    EXPECT_TRUE(ads->LiveTasks().empty());

    // A request made after the two failures must still go through the usual two frames to its
    // answer.
    Answers answers;
    ads->ShowInterstitial(answers.Callback());
    Frames(3);
    EXPECT_EQ(answers.got.size(), 1u);
}

// An answered task still walks its order: ReqNextAd makes it show UnityAd, yet UnityAd's later
// success adds no answer. The first answer, from AdMob, stands.
TEST_F(AdTaskTest, LateStepOnAnAnsweredTaskAsksTheNextNetworkButAnswersNothingMore) {
    env->bannerOrder = "a1,u1";
    std::vector<ScriptedAd*> nets;
    Ads* ads = MakeAds(nets, {{Advertiser::AdMob, false}, {Advertiser::UnityAd, false}});
    Answers answers;
    ads->ShowBanner(answers.Callback());
    Frames(2);
    // This copy shares ownership, so the task can still be called after the manager has dropped it
    // from its live list.
    auto task = nets[0]->task;
    task->OnAdCompletedSuccess(Advertiser::AdMob);
    Frames(2);
    task->ReqNextAd();  // a banner network reporting a load failure after its success
    Frames(2);
    EXPECT_EQ(nets[1]->shownAt.size(), 1u);
    nets[1]->task->OnAdCompletedSuccess(Advertiser::UnityAd);
    Frames(3);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0], (Answer{true, false, Advertiser::AdMob}));
}

// The time limit is the network's own time plus the margin: 2 + 10 = 12 s, 3 + 1 = 4 s and 0.5 + 4
// = 4.5 s for the three cases. The answer is then the ordinary failure, as if the order had run
// out.
TEST_F(AdTaskTest, WatchdogAnswersASilentNetworkOnceAfterItsShowTimeAndTheMargin) {
    struct Case {
        const char* name;
        AdType type;
        float margin;    // the manager's watchdog setting
        float ownTime;   // the network's sandbox show time (load time for banners)
    };
    const std::vector<Case> cases{
        {"interstitial, default margin", AdType::Interstitial, 10, 2},
        {"rewarded video, short margin", AdType::RewardedVideo, 1, 3},
        {"banner, by its load time", AdType::Banner, 4, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        env->interstitialOrder = env->bannerOrder = "u";
        env->rewardedOrders[AdPlacement::CoinReward] = "u";
        Ads::Setup setup;
        setup.watchdogSeconds = c.margin;
        std::vector<ScriptedAd*> nets;
        Ads* ads = MakeAds(nets, {{Advertiser::UnityAd, false}}, setup);
        Answers answers;
        if (c.type == AdType::Interstitial) ads->ShowInterstitial(answers.Callback());
        if (c.type == AdType::RewardedVideo) ads->ShowRewardedVideo(answers.Callback(), AdPlacement::CoinReward);
        if (c.type == AdType::Banner) ads->ShowBanner(answers.Callback());
        // Stops 0.2 s before the limit; the 0.4 s further down end 0.2 s after it. At 60 frames
        // per second that leaves 12 frames on either side, enough for the frames the request chain
        // itself takes.
        Seconds(c.ownTime + c.margin - 0.2f);
        EXPECT_TRUE(answers.got.empty());
        ASSERT_EQ(ads->LiveTasks().size(), 1u);
        // Held here because the timeout removes the task from the live list, and the late report
        // below still needs it.
        std::shared_ptr<AdTask> task = ads->LiveTasks()[0];
        Seconds(0.4f);
        EXPECT_EQ(answers.got, (std::vector<Answer>{{false, false, Advertiser::AdMob}}));
        EXPECT_TRUE(ads->LiveTasks().empty());
        // The network waking up later changes nothing.
        task->OnAdCompletedSuccess(true, Advertiser::UnityAd);
        Seconds(c.ownTime + c.margin + 1);
        EXPECT_EQ(answers.got.size(), 1u);
        // The timeout ends the request without showing the silent network again.
        EXPECT_EQ(nets[0]->shownAt.size(), 1u);
    }
}

// Each network has 2 s of its own plus the margin of 5 s, so 7 s in all.
TEST_F(AdTaskTest, WatchdogRestartsForEveryNetworkAskedAndSparesAnAnsweredTask) {
    env->interstitialOrder = "a1,u";
    std::vector<ScriptedAd*> nets;
    Ads::Setup setup;
    setup.watchdogSeconds = 5;
    Ads* ads = MakeAds(nets, {{Advertiser::AdMob, false}, {Advertiser::UnityAd, false}}, setup);
    Answers answers;
    ads->ShowInterstitial(answers.Callback());
    Seconds(6);  // AdMob took most of its 7 s, then gives up: UnityAd gets a full 7 s of its own
    nets[0]->task->ReqNextAd();
    // This makes 12.5 s since the request but only 6.5 s since UnityAd was asked. A watchdog
    // started once per request would have answered at 7 s.
    Seconds(6.5f);
    EXPECT_TRUE(answers.got.empty());
    nets[1]->task->OnAdCompletedSuccess(Advertiser::UnityAd);
    // Longer than the 7 s limit, so a watchdog still running for the answered task would show as a
    // second answer.
    Seconds(10);
    EXPECT_EQ(answers.got, (std::vector<Answer>{{true, false, Advertiser::UnityAd}}));
}

// Random report sequences over random orders and several concurrent requests:
// each request is answered exactly once, with the first report that finished
// it (or the exhaustion of its order), one frame after that report.
TEST_F(AdTaskTest, EveryRequestIsAnsweredExactlyOnceUnderAnyOrderOfReports) {
    // A fixed seed with plain modulo yields the same sequence on every platform, so a failing
    // trial number can be repeated. The standard leaves the results of its distributions to the
    // library.
    std::mt19937 rng(20240611);
    // Returns 0 to n - 1; n must be above zero.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* pieces[] = {"a1", "f2", "u", "a2", "x"};
    for (int trial = 0; trial < 150; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        NewWorld();
        std::string order;
        // Takes 0 to 4 pieces with repeats allowed, so empty orders and the same unit twice both
        // occur.
        for (int i = pick(5); i > 0; --i) order += std::string(order.empty() ? "" : ",") + pieces[pick(5)];
        env->interstitialOrder = order;
        std::vector<ScriptedAd*> nets;
        Ads* ads = MakeAds(
            nets, {{Advertiser::AdMob, false}, {Advertiser::FBAd, false}, {Advertiser::UnityAd, false}});
        // Taken from the manager's own list, so the model below need not know which pieces of the
        // order it keeps.
        const int listSize = static_cast<int>(ads->InterstitialAds().size());

        // The test's own model of one request, kept beside the real task: it predicts the answer
        // and its frame from the reports made, and the end of the trial compares the two.
        struct Expect {
            std::shared_ptr<AdTask> task;
            Answers answers;
            bool finished = false;
            Answer answer;
            int answerFrame = 0;
            std::vector<int> stepsDue;  // frames at which a requested step resolves
            int steps = 0;
        };
        // Held by pointer because the callback keeps the address of the Answers inside. Growing a
        // vector of plain values would move them and leave the callback pointing at freed memory.
        std::vector<std::unique_ptr<Expect>> requests;
        // Counts the steps due in this frame. The n-th step asks the n-th entry, so the one after
        // the last finds nothing: with two entries the third step fails the request, and the
        // answer comes a frame later. An empty order fails at its first step. The count is raised
        // before finished is looked at, since steps of finished requests still use up the order.
        auto resolveSteps = [&](int frame) {
            for (auto& r : requests)
                for (int due : r->stepsDue)
                    if (due == frame && ++r->steps > listSize && !r->finished) {
                        r->finished = true;
                        r->answer = {false, false, Advertiser::AdMob};
                        r->answerFrame = frame + 1;
                    }
        };
        for (int frame = 0; frame < 40; ++frame) {
            int now = Time::frameCount;
            if (requests.size() < 4 && pick(4) == 0) {
                auto r = std::make_unique<Expect>();
                ads->ShowInterstitial(r->answers.Callback());
                // A new request is added at the end of the live list, so the last task is the one
                // just made.
                r->task = ads->LiveTasks().back();
                // The request itself causes the first step, one frame later, just as a ReqNextAd
                // does.
                r->stepsDue.push_back(now + 1);
                requests.push_back(std::move(r));
            }
            // Up to two reports fall into one frame, possibly for the same request, so the order
            // within a frame is tested too.
            for (int k = pick(3); k > 0 && !requests.empty(); --k) {
                Expect& r = *requests[static_cast<size_t>(pick(static_cast<int>(requests.size())))];
                // The advertiser is picked without regard to which network was asked; the answer
                // must name whoever reported first.
                Advertiser ad = static_cast<Advertiser>(pick(3));
                switch (pick(3)) {
                    case 0:
                        r.task->ReqNextAd();
                        r.stepsDue.push_back(now + 1);
                        break;
                    case 1:
                        r.task->OnAdCompletedSuccess(ad);
                        if (!r.finished)
                            r.finished = true, r.answer = {true, false, ad}, r.answerFrame = now + 1;
                        break;
                    default: {
                        bool rewarded = pick(2) == 1;
                        r.task->OnAdCompletedSuccess(rewarded, ad);
                        if (!r.finished)
                            r.finished = true, r.answer = {true, rewarded, ad}, r.answerFrame = now + 1;
                    }
                }
            }
            Frames(1);
            // Reports made before the frame was stepped are already in the model. A success
            // reported in frame 10 therefore wins over a step due in frame 11.
            resolveSteps(Time::frameCount);
        }
        // Exhaust every order so that every request must have been answered.
        for (int i = 0; i <= listSize; ++i) {
            for (auto& r : requests) {
                r->task->ReqNextAd();
                r->stepsDue.push_back(Time::frameCount + 1);
            }
            Frames(1);
            resolveSteps(Time::frameCount);
        }
        // The last failures are answered a frame after their step; the spare frames would also
        // reveal a second answer.
        Frames(3);
        for (auto& r : requests) {
            ASSERT_EQ(r->answers.got.size(), 1u) << "order '" << order << "'";
            EXPECT_EQ(r->answers.got[0], r->answer) << "order '" << order << "'";
            EXPECT_EQ(r->answers.got[0].frame, r->answerFrame) << "order '" << order << "'";
        }
        EXPECT_TRUE(ads->LiveTasks().empty());
    }
}

}  // namespace
}  // namespace rf::test
