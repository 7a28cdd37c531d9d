// The three stand-in ad networks: latency, events and their order, what they
// put on the screen, and silence once an object is gone.
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "sdk/ads/AdMobSdk.h"
#include "sdk/ads/AdSandbox.h"
#include "sdk/ads/AudienceNetworkSdk.h"
#include "sdk/ads/UnityAdsSdk.h"

namespace rf {
namespace {

// Step length for the fixture's helpers. The waits in these tests stay a few frames clear of the
// configured times, because an exact boundary such as 60 steps of 1/60 s could fall on either side
// through float rounding.
constexpr float kFrame = 1.f / 60.f;

// Device, sandbox and SDK state is static, so the fixture resets it around each test and gives
// every test its own World. Ads declared in a test body die before TearDown runs, while events
// belongs to the fixture and so outlives the callbacks that write to it.
class AdNetworksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state is reset before the World exists, so nothing set by an earlier test is
        // there when this one starts.
        Device::Reset();
        AdSandbox::Reset();
        AdMobSdk::Reset();
        UnityAdsSdk::Reset();
        world = std::make_unique<World>();
    }
    void TearDown() override {
        // The world goes first, so its scene objects are gone before the static ad state is
        // cleared.
        world.reset();
        UnityAdsSdk::Reset();
        AdSandbox::Reset();
    }
    void Seconds(float s) { world->StepSeconds(s, kFrame); }
    void Frames(int n) { world->StepFrames(n, kFrame); }
    // Starts from the defaults for the kind and overwrites three fields, so show time and fill
    // chance stay as they are. The load time becomes 1 s unless given, also for rewarded ads,
    // whose default is 0.5 s. Call it before LoadAd, since it sets static state rather than a
    // property of one ad.
    static void Set(SandboxNetwork n, SandboxAdKind k, SandboxOutcome outcome, float rewardAfterClose = 0,
                    float loadSeconds = 1) {
        SandboxBehaviour b = SandboxBehaviour::Default(k);
        b.outcome = outcome;
        b.rewardAfterClose = rewardAfterClose;
        b.loadSeconds = loadSeconds;
        AdSandbox::SetBehaviour(n, k, b);
    }
    std::unique_ptr<World> world;
    std::vector<std::string> events;
};

TEST_F(AdNetworksTest, InterstitialLoadsAfterItsLatencyAndIsOnScreenForItsShowTime) {
    Set(SandboxNetwork::AdMob, SandboxAdKind::Interstitial, SandboxOutcome::Closed);
    AdMobInterstitialAd ad("unit-1");
    ad.OnAdLoaded.Add([&] { events.push_back("loaded"); });
    ad.OnAdOpening.Add([&] { events.push_back("opening"); });
    ad.OnAdClosed.Add(
        [&](const std::string& sender, const std::string&) { events.push_back("closed " + sender); });
    ad.LoadAd({});
    Seconds(0.95f);
    // The two checks sit at 0.95 s and about 1.05 s, three frames either side of the 1 s latency.
    EXPECT_FALSE(ad.IsLoaded());
    Seconds(0.1f);
    EXPECT_TRUE(ad.IsLoaded());
    ad.Show();
    // Show uses up the loaded ad at once, before any frame has run; another show needs another
    // load.
    EXPECT_FALSE(ad.IsLoaded());
    Frames(1);
    ASSERT_EQ(AdSandbox::Overlays().size(), 1u);
    auto overlay = AdSandbox::Overlays()[0];
    EXPECT_EQ(overlay->Label(), "AdMob interstitial unit-1");
    // One frame has run since Show, so 2 - 1/60, about 1.983 s, is left of the default
    // interstitial show time.
    EXPECT_NEAR(overlay->SecondsLeft(), 2 - kFrame, 0.01);
    // One frame plus 1.9 s is about 1.92 s, still inside the 2 s. The next 0.2 s brings it to
    // about 2.12 s, and the overlay closes by itself.
    Seconds(1.9f);
    EXPECT_EQ(AdSandbox::Overlays().size(), 1u);
    Seconds(0.2f);
    EXPECT_TRUE(AdSandbox::Overlays().empty());
    // Opening is reported once and closing last; the sender text is built from the ad's type and
    // its unit id.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed AdMobInterstitialAd(unit-1)"}));
}

// Runs one behaviour through AdMob and Audience Network side by side. The outcome is shared but
// the event lists differ: Audience Network reports "complete" apart from the reward, and AdMob has
// no such event here.
TEST_F(AdNetworksTest, RewardedEventsComeInTheConfiguredOrder) {
    struct Case {
        const char* name;
        SandboxOutcome outcome;
        // With 0 the reward comes before the close event, with 1 after it.
        float rewardAfterClose;
        std::vector<std::string> admob, audience;
    };
    // Closed and skipped give the same events and no reward in both networks. A failed show gives
    // only the failure event, with neither an opening nor a close.
    const std::vector<Case> cases{
        {"watched",
         SandboxOutcome::Watched,
         0,
         {"opening", "reward 10 coins", "closed"},
         {"impression", "complete", "succeed", "close"}},
        {"watched, reward late",
         SandboxOutcome::Watched,
         1,
         {"opening", "closed", "reward 10 coins"},
         {"impression", "complete", "close", "succeed"}},
        {"closed", SandboxOutcome::Closed, 0, {"opening", "closed"}, {"impression", "close"}},
        {"skipped", SandboxOutcome::Skipped, 0, {"opening", "closed"}, {"impression", "close"}},
        {"failed", SandboxOutcome::Failed, 0, {"failed to show"}, {"error Ad failed to show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(SandboxNetwork::AdMob, SandboxAdKind::Rewarded, c.outcome, c.rewardAfterClose);
        Set(SandboxNetwork::FBAd, SandboxAdKind::Rewarded, c.outcome, c.rewardAfterClose);
        // Declared before the ads, so the vectors that the callbacks capture by reference outlive
        // them in each turn of the loop.
        std::vector<std::string> admobEvents, fbEvents;
        AdMobRewardedAd admob("r1");
        admob.OnAdOpening.Add([&] { admobEvents.push_back("opening"); });
        admob.OnUserEarnedReward.Add([&](const AdMobReward& r) {
            admobEvents.push_back("reward " + std::to_string(static_cast<int>(r.Amount)) + " " + r.Type);
        });
        admob.OnAdClosed.Add(
            [&](const std::string&, const std::string&) { admobEvents.push_back("closed"); });
        admob.OnAdFailedToShow.Add([&](const std::string&) { admobEvents.push_back("failed to show"); });
        SceneObject* host = world->CreateObject("host");
        AudienceRewardedVideoAd fb("p1");
        // Without a registered host the Audience Network ad would load but report no events, and
        // fbEvents would stay empty.
        fb.Register(host);
        fb.RewardedVideoAdWillLogImpression.Add([&] { fbEvents.push_back("impression"); });
        fb.RewardedVideoAdComplete.Add([&] { fbEvents.push_back("complete"); });
        fb.RewardedVideoAdDidSucceed.Add([&] { fbEvents.push_back("succeed"); });
        fb.RewardedVideoAdDidClose.Add([&] { fbEvents.push_back("close"); });
        fb.RewardedVideoAdDidFailWithError.Add(
            [&](const std::string& e) { fbEvents.push_back("error " + e); });
        admob.LoadAd({});
        fb.LoadAd();
        // Longer than the 1 s that Set gives both loads, so both ads are ready to show.
        Seconds(1.2f);
        admob.Show();
        // Only the Audience Network Show tells the caller by its return value that the show
        // failed; the AdMob ad tells it through OnAdFailedToShow.
        EXPECT_EQ(fb.Show(), c.outcome != SandboxOutcome::Failed);
        // Counted before any frame has run, so overlays go up within Show itself. Two means one
        // for each network, as ads of different networks can be up together.
        EXPECT_EQ(AdSandbox::Overlays().size(), c.outcome == SandboxOutcome::Failed ? 0u : 2u);
        // Outlasts the 3 s default show time of a rewarded ad and leaves half a second for a
        // reward that follows the close.
        Seconds(3.5f);
        EXPECT_EQ(admobEvents, c.admob);
        EXPECT_EQ(fbEvents, c.audience);
    }
}

// The listener has no reward callback, so the result passed to the finish event is what tells a
// game whether to pay out.
TEST_F(AdNetworksTest, UnityReportsEveryOutcomeThroughTheFinishedEvent) {
    struct Recorder : UnityAdsListener {
        std::vector<std::string> got;
        void OnUnityAdsReady(const std::string& p) override { got.push_back("ready " + p); }
        void OnUnityAdsDidError(const std::string&) override { got.push_back("error"); }
        void OnUnityAdsDidStart(const std::string& p) override { got.push_back("start " + p); }
        void OnUnityAdsDidFinish(const std::string& p, UnityShowResult r) override {
            got.push_back("finish " + p + " " + ToString(r));
        }
    };
    struct Case {
        std::string placement;
        SandboxAdKind kind;
        SandboxOutcome outcome;
        std::string finish;
    };
    // The same outcome reads differently by kind: Closed finishes as Skipped for a rewarded
    // placement but as Finished for the interstitial one, where there is no reward to lose. The
    // kind must be the one the placement stands for, or Set would change a behaviour that the show
    // never uses.
    const std::vector<Case> cases{
        {"mcoin", SandboxAdKind::Rewarded, SandboxOutcome::Watched, "finish mcoin Finished"},
        {"mcoin", SandboxAdKind::Rewarded, SandboxOutcome::Closed, "finish mcoin Skipped"},
        {"train", SandboxAdKind::Rewarded, SandboxOutcome::Skipped, "finish train Skipped"},
        {"video", SandboxAdKind::Interstitial, SandboxOutcome::Closed, "finish video Finished"},
        {"video", SandboxAdKind::Interstitial, SandboxOutcome::Failed, "finish video Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement + " " + ToString(c.outcome));
        // Placements repeat between cases, so each turn starts without the readiness or
        // initialisation of the one before.
        UnityAdsSdk::Reset();
        Set(SandboxNetwork::UnityAd, c.kind, c.outcome);
        Recorder listener;
        UnityAdsSdk::Initialize("1234567");
        UnityAdsSdk::AddListener(&listener);
        UnityAdsSdk::Load(c.placement);
        Seconds(1.2f);
        ASSERT_TRUE(UnityAdsSdk::IsReady(c.placement));
        UnityAdsSdk::Show(c.placement);
        // As with the other networks, showing uses up the ready ad immediately.
        EXPECT_FALSE(UnityAdsSdk::IsReady(c.placement));
        Seconds(3.5f);
        ASSERT_FALSE(listener.got.empty());
        // Only the first and last events are compared, so whatever comes between them, such as a
        // start, is left open.
        EXPECT_EQ(listener.got.front(), "ready " + c.placement);
        EXPECT_EQ(listener.got.back(), c.finish);
        // The SDK was given the address of a local, so it must be removed before this turn of the
        // loop ends.
        UnityAdsSdk::RemoveListener(&listener);
    }
}

// Nothing is loaded here, so Show has no ad to use. The listener must get the error first and then
// a Failed finish, with no start between them, so a game that waits only for the finish event is
// not left hanging.
TEST_F(AdNetworksTest, UnityShowOfAPlacementThatIsNotReadyFails) {
    struct Recorder : UnityAdsListener {
        std::vector<std::string> got;
        void OnUnityAdsReady(const std::string&) override {}
        void OnUnityAdsDidError(const std::string&) override { got.push_back("error"); }
        void OnUnityAdsDidStart(const std::string&) override { got.push_back("start"); }
        void OnUnityAdsDidFinish(const std::string& p, UnityShowResult r) override {
            got.push_back(p + " " + ToString(r));
        }
    } listener;
    UnityAdsSdk::Initialize("1234567");
    UnityAdsSdk::AddListener(&listener);
    UnityAdsSdk::Show("video");
    Frames(1);
    EXPECT_EQ(listener.got, (std::vector<std::string>{"error", "video Failed"}));
    EXPECT_TRUE(AdSandbox::Overlays().empty());
    UnityAdsSdk::RemoveListener(&listener);
}

// With auto close off an overlay stays until Close is called. That separates the two halves:
// closing after the ad has played keeps the reward, closing during it loses the reward even though
// the outcome is Watched.
TEST_F(AdNetworksTest, ManualCloseBeforeTheEndForfeitsTheReward) {
    AdSandbox::SetAutoClose(false);
    Set(SandboxNetwork::AdMob, SandboxAdKind::Rewarded, SandboxOutcome::Watched);
    AdMobRewardedAd ad("r1");
    ad.OnUserEarnedReward.Add([&](const AdMobReward&) { events.push_back("reward"); });
    ad.OnAdClosed.Add([&](const std::string&, const std::string&) { events.push_back("closed"); });
    ad.LoadAd({});
    Seconds(1.2f);
    ad.Show();
    // Well past the 3 s show time, so the ad has played to its end and only the close is
    // outstanding.
    Seconds(5);
    ASSERT_EQ(AdSandbox::Overlays().size(), 1u) << "waits for the close button";
    EXPECT_TRUE(AdSandbox::Overlays()[0]->Played());
    // The reward is paid when the ad has played through, without waiting for the close.
    EXPECT_EQ(events, std::vector<std::string>{"reward"});
    AdSandbox::Overlays()[0]->Close();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));

    // The same ad object serves a second round, which needs its own LoadAd.
    events.clear();
    ad.LoadAd({});
    Seconds(1.2f);
    ad.Show();
    // One second into a 3 s ad, so the close comes before the reward is earned.
    Seconds(1);
    AdSandbox::Overlays()[0]->Close();
    // Runs past the point where the full ad would have ended, so a reward that was only delayed
    // would show up here.
    Seconds(3);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

// Covers three ways to fall silent: the host is destroyed, the ad object is deleted, or no host
// was ever registered.
TEST_F(AdNetworksTest, ObjectsThatAreGoneReportNothing) {
    SceneObject* host = world->CreateObject("host");
    auto fb = std::make_unique<AudienceInterstitialAd>("p1");
    fb->Register(host);
    fb->InterstitialAdDidLoad.Add([&] { events.push_back("fb loaded"); });
    fb->LoadAd();
    auto admob = std::make_unique<AdMobInterstitialAd>("u1");
    admob->OnAdLoaded.Add([&] { events.push_back("admob loaded"); });
    admob->LoadAd({});
    AudienceInterstitialAd orphan("p2");  // never registered with a host
    orphan.InterstitialAdDidLoad.Add([&] { events.push_back("orphan loaded"); });
    orphan.LoadAd();
    // No frame has run since the LoadAd calls, so both loads are still pending when their owners
    // go. The fb object itself stays alive; only its host is lost.
    world->Destroy(host);
    admob.reset();
    Seconds(2);
    EXPECT_TRUE(events.empty());
    // The orphan did load, so its silence comes from the missing host and not from an unfinished
    // load.
    EXPECT_TRUE(orphan.IsValid());
}

TEST_F(AdNetworksTest, BannersShowWhenLoadedAndNotHiddenAtTheirPixelHeight) {
    // At scale 3 the 1080 pixel width is 360 units. The adaptive banner is 56 units high there, so
    // 168 pixels, and the fixed 50 unit banner further down is 150.
    Device::Profile().deviceScale = 3;
    AdMobBannerView view(
        "b1", AdMobAdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdMobAdSize::FullWidth),
        AdMobAdPosition::Bottom);
    EXPECT_FLOAT_EQ(view.GetWidthInPixels(), 1080);
    EXPECT_FLOAT_EQ(view.GetHeightInPixels(), 56 * 3);  // 360 units wide
    view.LoadAd({});
    // Banners keep their default load time of 0.5 s here, as Set is not called.
    Seconds(0.6f);
    // An AdMob view appears as soon as it has loaded, without a call to Show.
    ASSERT_EQ(AdSandbox::Banners().size(), 1u);
    EXPECT_EQ(AdSandbox::Banners()[0].heightPixels, 168);
    EXPECT_EQ(AdSandbox::Banners()[0].Label(), "AdMob banner b1");
    // Hide takes the banner off at once but keeps the loaded ad, so the Show below brings it back
    // without another load.
    view.Hide();
    EXPECT_TRUE(AdSandbox::Banners().empty());
    view.Show();
    EXPECT_EQ(AdSandbox::Banners().size(), 1u);
    int opened = 0;
    view.OnAdOpening.Add([&] { ++opened; });
    // Clicks are addressed by the banner's id; the event has arrived once a frame has run.
    AdSandbox::ClickBanner(AdSandbox::Banners()[0].id);
    Frames(1);
    EXPECT_EQ(opened, 1);
    view.Destroy();
    EXPECT_TRUE(AdSandbox::Banners().empty());
    EXPECT_FLOAT_EQ(AdMobAdSize::Banner().Height, 50);

    SceneObject* host = world->CreateObject("host");
    {
        // The inner scope ends the view's life while it is on screen, which is what the check
        // after it depends on.
        AudienceAdView fbView("p1", AudienceAdSize::BannerHeight50);
        fbView.Register(host);
        fbView.LoadAd();
        Seconds(0.6f);
        // Unlike the AdMob view, this one needs an explicit Show with a position after loading.
        EXPECT_TRUE(fbView.Show(AudienceAdPosition::Bottom));
        ASSERT_EQ(AdSandbox::Banners().size(), 1u);
        EXPECT_EQ(AdSandbox::Banners()[0].heightPixels, 150);
    }
    EXPECT_TRUE(AdSandbox::Banners().empty()) << "a deleted view leaves the screen";
}

// Looks at the scene objects behind the sandbox's lists. Objects are found by name, so renaming
// AdOverlay, AdCountdown, AdClose or AdBanner breaks the test.
TEST_F(AdNetworksTest, ShownAdsAreOnTheUIWithACountDownAndAWorkingCloseButton) {
    AdSandbox::SetAutoClose(false);
    Set(SandboxNetwork::FBAd, SandboxAdKind::Interstitial, SandboxOutcome::Closed);
    SceneObject* host = world->CreateObject("host");
    AudienceInterstitialAd ad("p7");
    ad.Register(host);
    ad.InterstitialAdDidClose.Add([&] { events.push_back("closed"); });
    ad.LoadAd();
    Seconds(1.2f);
    ad.Show();
    Frames(1);
    SceneObject* overlay = world->Find("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->FindDescendant("AdLabel")->GetComponent<Text>()->text, "FBAd interstitial p7");
    // Kept across the waits below, so the overlay must update its text in place rather than
    // rebuild its objects.
    Text* countdown = overlay->FindDescendant("AdCountdown")->GetComponent<Text>();
    // The remaining time is rounded up: about 1.98 s shows "2", and 1.2 s later about 0.78 s shows
    // "1". Once the time has run out the text is empty, not "0".
    EXPECT_EQ(countdown->text, "2");
    Seconds(1.2f);
    EXPECT_EQ(countdown->text, "1");
    Seconds(1);
    EXPECT_EQ(countdown->text, "");
    EXPECT_TRUE(events.empty()) << "in the window an ad waits for its close button";
    overlay->FindDescendant("AdClose")->GetComponent<Button>()->Click();
    // Leaves two frames for the click to close the ad, for the overlay to leave the scene and for
    // the event to arrive.
    Frames(2);
    EXPECT_EQ(world->Find("AdOverlay"), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});

    AdMobBannerView view("b1", AdMobAdSize::Banner(), AdMobAdPosition::Bottom);
    view.LoadAd({});
    Seconds(0.6f);
    SceneObject* bar = world->Find("AdBanner");
    ASSERT_NE(bar, nullptr);
    Canvas* canvas = Canvas::RootCanvasOf(*bar);
    // The bar is sized in canvas units, so its height times the canvas scale factor must give the
    // pixels the view reports.
    EXPECT_NEAR(GetRect(bar)->sizeDelta().y * canvas->scaleFactor(), view.GetHeightInPixels(), 0.01);
    EXPECT_EQ(bar->FindDescendant("AdBannerLabel")->GetComponent<Text>()->text, "AdMob banner b1");
    view.Hide();
    Frames(1);
    EXPECT_EQ(world->Find("AdBanner"), nullptr);
}

// What is on screen belongs to the sandbox and a view only draws it. A new view is told of
// everything already up, and the scene objects of the view before it are removed.
TEST_F(AdNetworksTest, AnotherViewTakesOverWhatIsOnScreen) {
    struct Recorder : AdScreenView {
        std::vector<std::string> got;
        void OverlayShown(const std::shared_ptr<SandboxOverlay>& o) override {
            got.push_back("show " + o->Label());
        }
        void OverlayHidden(int) override { got.push_back("hide overlay"); }
        void BannerShown(const SandboxBanner& b) override { got.push_back("show " + b.Label()); }
        void BannerHidden(int) override { got.push_back("hide banner"); }
    } view;
    // Keeps the interstitial up until the explicit Close below, however long the steps before it
    // take.
    AdSandbox::SetAutoClose(false);
    AdMobInterstitialAd ad("i1");
    AdMobBannerView banner("b1", AdMobAdSize::Banner(), AdMobAdPosition::Bottom);
    ad.LoadAd({});
    banner.LoadAd({});
    Seconds(1.2f);
    ad.Show();
    Frames(1);
    ASSERT_NE(world->Find("AdOverlay"), nullptr);
    ASSERT_NE(world->Find("AdBanner"), nullptr);
    AdSandbox::SetView(&view);
    Frames(1);
    EXPECT_EQ(world->Find("AdOverlay"), nullptr);
    EXPECT_EQ(world->Find("AdBanner"), nullptr);
    // Overlays are replayed before banners, although the banner was on screen first.
    EXPECT_EQ(view.got, (std::vector<std::string>{"show AdMob interstitial i1", "show AdMob banner b1"}));
    AdSandbox::Overlays()[0]->Close();
    banner.Hide();
    // The two replayed lines plus one for the close and one for the hide. No frame is stepped, so
    // the view is told within those calls.
    EXPECT_EQ(view.got.size(), 4u);
    // The view is a local, so the sandbox must let go of its address before the test returns.
    AdSandbox::SetView(nullptr);
}

// The first check passes without setting a platform, so the reset profile counts as a phone. The
// Desktop setting lasts until the next Device::Reset, which SetUp does for the following test.
TEST_F(AdNetworksTest, DeviceScaleIsOnlyReportedOnPhones) {
    Device::Profile().deviceScale = 2.5f;
    EXPECT_FLOAT_EQ(AdMobSdk::GetDeviceScale(), 2.5f);
    Device::Profile().platform = Platform::Desktop;
    EXPECT_THROW(AdMobSdk::GetDeviceScale(), std::runtime_error);
    EXPECT_FALSE(UnityAdsSdk::IsSupported());
}

}  // namespace
}  // namespace rf
