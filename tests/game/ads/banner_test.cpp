// The banner keeper's requests and retries, and the banner area's sizing.
#include "engine/ui/ui.h"
#include "game/ads/BannerAd.h"
#include "tests/game/ads/ads_fixture.h"

namespace rf::test {
namespace {

// The keeper's requests are seen through its log lines, while the scripted ads in nets let a test
// answer a request by hand and count hides.
class BannerAdTest : public AdsTest {
protected:
    BannerAd* Keeper() { return world->CreateObject("BannerAd")->AddComponent<BannerAd>(); }
    // Counts what the given capture holds, so requests made before the capture was created or
    // cleared are left out. Tests rely on this to start counting from a chosen moment.
    int Requests(const LogCapture& log) const { return log.Count("[ads]ShowBanner: "); }
    std::vector<ScriptedAd*> nets;
};

TEST_F(BannerAdTest, FirstRequestComesThreeSecondsAfterStart) {
    env->bannerOrder = "a1";
    MakeAds(nets, {{Advertiser::AdMob, false}});
    LogCapture log;
    Keeper();
    // 2.9 s stops just short of the three seconds, and the further 0.2 s crosses them at 3.1 s.
    // The scripted ad is never answered here, so the keeper is still waiting when IsRequiring is
    // read.
    Seconds(2.9f);
    EXPECT_EQ(Requests(log), 0);
    Seconds(0.2f);
    EXPECT_EQ(Requests(log), 1);
    EXPECT_TRUE(BannerAd::Instance->IsRequiring());
}

TEST_F(BannerAdTest, NoBannerAtAllWhenAdsAreOffAtStart) {
    env->showAd = false;
    MakeAds(nets, {{Advertiser::AdMob, true}});
    LogCapture log;
    Keeper();
    // One frame passes with ads off before the setting is turned on. The 20 seconds that follow
    // are far beyond the usual three, so zero requests shows that the later change is not picked
    // up.
    Frames(1);
    env->showAd = true;
    Seconds(20);
    EXPECT_EQ(Requests(log), 0);
}

TEST_F(BannerAdTest, FailedRequestsRetryEveryHalfSecondWithoutPilingUp) {
    env->bannerOrder = "a1,u";
    MakeAds(nets, {{Advertiser::AdMob, true}, {Advertiser::UnityAd, true}});
    BannerAd* keeper = Keeper();
    // Runs just past the first request before the capture begins, so that the count below covers
    // the retries.
    Seconds(3.01f);
    LogCapture log;
    Seconds(10);
    // A walk of two networks takes four frames, then half a second passes.
    const float cycle = 0.5f + 4 * kFrame;
    // If a frame is 1/60 s, a cycle is about 0.567 s and ten seconds hold about 17.6 of them, so
    // 17 or 18 requests pass. The tolerance of one absorbs where in a cycle the window starts and
    // ends.
    EXPECT_NEAR(Requests(log), 10 / cycle, 1.0);

    // Answers arriving together leave a single retry pending.
    log.Clear();
    // Three failures arrive with no time between them. If each started its own retry, the 0.55 s
    // below would show more than one request.
    keeper->Callback(false, false, Advertiser::AdMob);
    keeper->Callback(false, false, Advertiser::AdMob);
    keeper->Callback(false, false, Advertiser::AdMob);
    Seconds(0.55f);
    EXPECT_EQ(Requests(log), 1);
}

TEST_F(BannerAdTest, UnityBannerIsRefreshedAfterFortySeconds) {
    env->bannerOrder = "u";
    MakeAds(nets, {{Advertiser::UnityAd, false}});
    Keeper();
    Seconds(3.1f);
    // An assertion that stops the test, because the next line calls through this task.
    ASSERT_TRUE(nets[0]->task);
    nets[0]->task->OnAdCompletedSuccess(Advertiser::UnityAd);
    // Gives the success two frames to reach the keeper, which then no longer counts as requiring a
    // banner.
    Frames(2);
    EXPECT_FALSE(BannerAd::Instance->IsRequiring());
    LogCapture log;
    // With the two frames above this stays just under forty seconds, and the next 0.2 s goes past
    // them.
    Seconds(39.9f);
    EXPECT_EQ(nets[0]->hides, 0);
    Seconds(0.2f);
    EXPECT_EQ(nets[0]->hides, 1);
    // The hide comes first and the new request follows half a second later, so at this point there
    // is one hide and no request yet.
    EXPECT_EQ(Requests(log), 0);
    Seconds(0.5f);
    EXPECT_EQ(Requests(log), 1);
}

TEST_F(BannerAdTest, OtherNetworksBannerStaysWithoutRefresh) {
    env->bannerOrder = "a1";
    MakeAds(nets, {{Advertiser::AdMob, false}});
    Keeper();
    Seconds(3.1f);
    nets[0]->task->OnAdCompletedSuccess(Advertiser::AdMob);
    LogCapture log;
    // Well past the forty seconds after which a UnityAd banner is hidden and asked for again.
    Seconds(60);
    EXPECT_EQ(nets[0]->hides, 0);
    EXPECT_EQ(Requests(log), 0);
}

class UIBannerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        auto* canvas = CreateCanvas(*world, "UI");
        area = CreateUIObject(*world, "UIBanner", &canvas->gameObject());
        // Anchored to both ends of the bottom edge, the area takes its width from the parent. A
        // sizeDelta x of 0 therefore means full width, and y is the height itself, 80 until a
        // layout changes it.
        area->SetAnchors({0, 0}, {1, 0});
        area->SetSizeDelta({0, 80});
        banner = area->gameObject().AddComponent<UIBanner>();
        banner->rectTransform = area;
    }
    RectTransform* area = nullptr;
    UIBanner* banner = nullptr;
};

// The height is the banner plus 20 times the scale: 70 + 20 * 2 = 110. A scale of 0, or a platform
// that is not a phone, counts as 1 and gives 70 + 20 = 90, even with deviceScale 3. The position
// is half the height, which keeps the lower edge of a centred area on the bottom of its parent.
TEST_F(UIBannerTest, AreaIsTheBannerPlusScaledMarginsAboveTheBottomEdge) {
    struct Case {
        const char* name;
        Platform platform;
        float deviceScale;
        float bannerHeight;
        float expected;
    };
    const std::vector<Case> cases{
        {"scale 2", Platform::Android, 2, 70, 110},
        {"scale 0", Platform::Android, 0, 70, 90},
        {"no scale off a phone", Platform::Desktop, 3, 70, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device::Profile().platform = c.platform;
        Device::Profile().deviceScale = c.deviceScale;
        Ads::BannerHeight = c.bannerHeight;
        banner->UpdateSize();
        EXPECT_FLOAT_EQ(area->sizeDelta().y, c.expected);
        EXPECT_FLOAT_EQ(area->sizeDelta().x, 0);
        EXPECT_FLOAT_EQ(area->anchoredPosition().y, c.expected / 2);
        EXPECT_FLOAT_EQ(area->anchoredPosition().x, 0);
    }
}

TEST_F(UIBannerTest, DeviceScaleErrorIsLoggedAndCountsAsOne) {
    Device::Profile().platform = Platform::Desktop;
    LogCapture log;
    EXPECT_FLOAT_EQ(UIBanner::GetDeviceScale(), 1);
    EXPECT_TRUE(log.Contains("device scale"));
}

TEST_F(UIBannerTest, FixedHeightBannerIsLaidOutOnTheNextFrame) {
    Device::Profile().deviceScale = 2;
    // The argument does not show in the result: the height becomes 70, which is 35 times the scale
    // of 2. The area still has its old 80 right after the call, and the frame below brings 70 + 2
    // * 20 = 110.
    banner->ResetSize(123);
    EXPECT_FLOAT_EQ(Ads::BannerHeight, 70);
    EXPECT_FLOAT_EQ(area->sizeDelta().y, 80);
    Frames(1);
    EXPECT_FLOAT_EQ(area->sizeDelta().y, 110);
}

TEST_F(UIBannerTest, InactiveAreaKeepsItsSizeUntilTheNextCallWhileActive) {
    Device::Profile().deviceScale = 2;
    Ads::BannerHeight = 70;
    area->gameObject().SetActive(false);
    // A call made while the area is inactive is not remembered. Activating the object and waiting
    // three frames leaves 80, and it takes a new call to reach 110.
    banner->ResetSize();
    area->gameObject().SetActive(true);
    Frames(3);
    EXPECT_FLOAT_EQ(area->sizeDelta().y, 80);
    banner->ResetSize();
    Frames(1);
    EXPECT_FLOAT_EQ(area->sizeDelta().y, 110);
}

}  // namespace
}  // namespace rf::test
