/*
 * Checks the analytics facade from its start-up to the events it sends and the remote values it
 * reads. Event operations are called on a live facade and compared with the last entry of the
 * event log, driven by a table of calls and expected events. Remote values are published through a
 * file in the remote folder and read back through static getters, which use defaults until the
 * values are ready. The remaining tests cover duplicates, the rewarded video timer, which follows
 * the world's time and pauses, and the plain mappings from ad types and advertisers.
 */
#include "game/analytics/GAWrapper.h"
#include "tests/game/analytics/analytics_fixture.h"

using namespace rf;
using rf::testing::AnalyticsFixture;

namespace {
Json Design(const std::string& id) {
    return {{"kind", "design"}, {"eventId", id}};
}
// An empty p3 is left out of the expected event altogether instead of being stored as "".
// PE_SKinRewardGet(12), for example, carries the level in p2 and must have no p3 key.
Json Progression(const std::string& status, const std::string& p1, const std::string& p2,
                 const std::string& p3 = "") {
    Json e{{"kind", "progression"}, {"status", status}, {"p1", p1}, {"p2", p2}};
    if (!p3.empty()) e["p3"] = p3;
    return e;
}
Json Resource(const std::string& flow, const std::string& currency, double amount,
              const std::string& itemType, const std::string& itemId) {
    return {{"kind", "resource"}, {"flow", flow},         {"currency", currency},
            {"amount", amount},   {"itemType", itemType}, {"itemId", itemId}};
}

// A row pairs one call with the exact event it must send. The expected event leaves out custom01,
// which depends on the drawn variant and is checked separately.
struct EventCase {
    const char* name;
    std::function<void(GAWrapper&)> send;
    Json expected;
};

// Texts are compared exactly, including case and spaces, so "homepage:enter" and "homePage: enter"
// are different events. Operations that take a flag have a row for each value, because the flag
// selects a different text. Distinct numbers show where an argument ends up:
// PE_ResetClickCount(12, 4) puts the count 4 in p2 and the level 12 in p3, while the repeat event
// turns 12 and 3 into "repeat_12:3". The table is built on the first call and kept, so the
// returned reference stays valid.
const std::vector<EventCase>& EventCases() {
    static const std::vector<EventCase> cases = {
        {"DE_Enter", [](GAWrapper& g) { g.DE_Enter(); }, Design("homepage:enter")},
        {"DE_Sound", [](GAWrapper& g) { g.DE_Sound(); }, Design("homepage:set:sound")},
        {"DE_Vibrate", [](GAWrapper& g) { g.DE_Vibrate(); }, Design("homepage:set:vibrate")},
        {"DE_Shop", [](GAWrapper& g) { g.DE_Shop(); }, Design("homepage:shop")},
        {"DE_ShopRandom", [](GAWrapper& g) { g.DE_ShopRandom(); }, Design("homepage:shop:random")},
        {"DE_ShopSelect", [](GAWrapper& g) { g.DE_ShopSelect(7); }, Design("homepage:shop:skin_7")},
        {"DE_PushEnter", [](GAWrapper& g) { g.DE_PushEnter(); }, Design("push:enter")},
        {"HomePageGamePageLevelRepeatDead", [](GAWrapper& g) { g.HomePageGamePageLevelRepeatDead(12, 3); },
         Design("homePage:gamePage:repeat:repeat_12:3")},
        {"OnUserEnterMainPageClickButtonDesignEvent",
         [](GAWrapper& g) { g.OnUserEnterMainPageClickButtonDesignEvent(); }, Design("homePage: enter")},

        {"OnProgressionStart", [](GAWrapper& g) { g.OnProgressionStart(12); },
         Progression("Start", "game", "level", "12")},
        {"OnProgressionComplete", [](GAWrapper& g) { g.OnProgressionComplete(12); },
         Progression("Complete", "game", "level", "12")},
        {"OnProgressionFailScore", [](GAWrapper& g) { g.OnProgressionFailScore(12); },
         Progression("Fail", "game", "level", "12")},
        {"OnProgressionClickNextLevel", [](GAWrapper& g) { g.OnProgressionClickNextLevel(12); },
         Progression("Complete", "resultPage", "next level", "12")},
        {"PE_ResetClick", [](GAWrapper& g) { g.PE_ResetClick(12); },
         Progression("Complete", "continuePage", "replay", "12")},
        {"PE_ResetClickCount", [](GAWrapper& g) { g.PE_ResetClickCount(12, 4); },
         Progression("Complete", "continuePage2", "4", "12")},
        {"PE_UndoClick", [](GAWrapper& g) { g.PE_UndoClick(12); },
         Progression("Complete", "continuePage3", "Undo", "12")},
        {"PE_SkinRewardClick true", [](GAWrapper& g) { g.PE_SkinRewardClick(true, 12); },
         Progression("Complete", "train_get", "rewardVideo", "12")},
        {"PE_SkinRewardClick false", [](GAWrapper& g) { g.PE_SkinRewardClick(false, 12); },
         Progression("Complete", "train_get", "no", "12")},
        {"PE_SKinRewardGet", [](GAWrapper& g) { g.PE_SKinRewardGet(12); },
         Progression("Complete", "SkinGet_page", "12")},
        {"PE_CoinReviveClick true", [](GAWrapper& g) { g.PE_CoinReviveClick(true, 12); },
         Progression("Fail", "continuePage", "gold", "12")},
        {"PE_CoinReviveClick false", [](GAWrapper& g) { g.PE_CoinReviveClick(false, 12); },
         Progression("Fail", "continuePage", "no", "12")},
        {"PE_VideoReviveClick true", [](GAWrapper& g) { g.PE_VideoReviveClick(true, 12); },
         Progression("Fail", "Continue_get", "video", "12")},
        {"PE_VideoReviveClick false", [](GAWrapper& g) { g.PE_VideoReviveClick(false, 12); },
         Progression("Fail", "Continue_get", "no", "12")},
        {"PE_VideoRevive", [](GAWrapper& g) { g.PE_VideoRevive(12); },
         Progression("Fail", "ContinueGet_page", "life_video", "12")},
        {"PE_SuccessPageInterstitialOnClickNext",
         [](GAWrapper& g) { g.PE_SuccessPageInterstitialOnClickNext(12); },
         Progression("Complete", "ReplayPage", "carry", "12")},
        {"PE_FailPageInterstitialOnClickRestart",
         [](GAWrapper& g) { g.PE_FailPageInterstitialOnClickRestart(12); },
         Progression("Fail", "ReplayPage2", "replay", "12")},
        {"PE_DoubleCoinClick true", [](GAWrapper& g) { g.PE_DoubleCoinClick(true, 12); },
         Progression("Complete", "mcoin_get", "rewardVideo", "12")},
        {"PE_DoubleCoinClick false", [](GAWrapper& g) { g.PE_DoubleCoinClick(false, 12); },
         Progression("Complete", "mcoin_get", "no", "12")},
        {"PE_TreasureClick true", [](GAWrapper& g) { g.PE_TreasureClick(true, 12); },
         Progression("Complete", "treasurePage", "video", "12")},
        {"PE_TreasureClick false", [](GAWrapper& g) { g.PE_TreasureClick(false, 12); },
         Progression("Complete", "treasurePage", "no", "12")},
        {"PE_DoubleCoinGet", [](GAWrapper& g) { g.PE_DoubleCoinGet(12); },
         Progression("Complete", "rewardVideo_page", "12")},
        {"PE_TreasureGet", [](GAWrapper& g) { g.PE_TreasureGet(12); },
         Progression("Complete", "treasureGet_page", "12")},
        {"PE_CoinReive", [](GAWrapper& g) { g.PE_CoinReive(12); },
         Progression("Fail", "continuePage", "life_get", "12")},
        {"PE_SkipClick", [](GAWrapper& g) { g.PE_SkipClick(12); },
         Progression("Complete", "skip_get", "click", "12")},
        {"PE_ParkClick", [](GAWrapper& g) { g.PE_ParkClick(12); },
         Progression("Complete", "park_get", "click", "12")},
        {"PE_GoldClick true", [](GAWrapper& g) { g.PE_GoldClick(12, true); },
         Progression("Complete", "gold_get", "rewardVideo", "12")},
        {"PE_GoldClick false", [](GAWrapper& g) { g.PE_GoldClick(12, false); },
         Progression("Complete", "gold_get", "no", "12")},
        {"PE_Skip", [](GAWrapper& g) { g.PE_Skip(12); },
         Progression("Complete", "skip_get", "videoAd", "12")},
        {"PE_ReviveTimeClick true", [](GAWrapper& g) { g.PE_ReviveTimeClick(true, 12); },
         Progression("Fail", "timePage", "timevideo", "12")},
        {"PE_ReviveTimeClick false", [](GAWrapper& g) { g.PE_ReviveTimeClick(false, 12); },
         Progression("Fail", "timePage", "no", "12")},
        {"PE_ReviveTime", [](GAWrapper& g) { g.PE_ReviveTime(12); },
         Progression("Fail", "timevideo_Page", "time_video", "12")},
        {"PE_ChallengeFail timeout", [](GAWrapper& g) { g.PE_ChallengeFail(12, true); },
         Progression("Fail", "continuePage3", "time", "12")},
        {"PE_ChallengeFail bomb", [](GAWrapper& g) { g.PE_ChallengeFail(12, false); },
         Progression("Fail", "continuePage3", "bomb", "12")},
        {"negative level", [](GAWrapper& g) { g.OnProgressionStart(-1); },
         Progression("Start", "game", "level", "-1")},

        {"RE_VideoSkin", [](GAWrapper& g) { g.RE_VideoSkin(); },
         Resource("Source", "skin", 1, "Skin_get", "videoAd")},
        {"RE_VideRevive", [](GAWrapper& g) { g.RE_VideRevive(); },
         Resource("Source", "life", 1, "Continue", "videoAd")},
        {"RE_TimeRevive", [](GAWrapper& g) { g.RE_TimeRevive(); },
         Resource("Source", "time", 5, "continue", "videoAd")},
        {"RE_ShopBuySkin", [](GAWrapper& g) { g.RE_ShopBuySkin(4, 1000); },
         Resource("Sink", "gold", 1000, "skin", "skin_4")},
        {"RE_VideoDoubleCoin", [](GAWrapper& g) { g.RE_VideoDoubleCoin(); },
         Resource("Source", "chance", 1, "bonus_coins", "videoAd")},
        {"RE_VideoTwoKey", [](GAWrapper& g) { g.RE_VideoTwoKey(); },
         Resource("Source", "key", 2, "key_get", "videoAd")},
        {"RE_ShopVideoSkin", [](GAWrapper& g) { g.RE_ShopVideoSkin(); },
         Resource("Source", "skin", 1, "skin_get", "ramdom_video")},
        {"RE_CoinRevive", [](GAWrapper& g) { g.RE_CoinRevive(); },
         Resource("Source", "life", 1, "continue", "gold")},
        {"RE_VideoSkip", [](GAWrapper& g) { g.RE_VideoSkip(); },
         Resource("Source", "skip", 1, "skip_get", "videoAd")},
    };
    return cases;
}

// Adds a facade that is already awake to the clean world. Tests that need something in place
// before the start-up use AnalyticsFixture directly.
struct FacadeFixture : AnalyticsFixture {
    GAWrapper* facade = nullptr;
    void SetUp() override {
        AnalyticsFixture::SetUp();
        facade = AddFacade();
    }
    // Publishes a new set of remote values and has them read again at once, so a getter can be
    // called straight after it without stepping the world. The file is replaced as a whole: keys
    // missing from the new text are no longer published.
    void Values(const std::string& json) {
        remote.Write("values.json", json);
        GameAnalytics::ReloadRemoteValues();
    }
};
}  // namespace

TEST_F(FacadeFixture, EveryOperationSendsItsOneEvent) {
    for (const EventCase& c : EventCases()) {
        SCOPED_TRACE(c.name);
        // Counted anew for every row, so events from the start-up or from earlier rows do not
        // matter. The check for exactly one more catches an operation that sends nothing as well
        // as one that sends two.
        size_t before = EventLog::Lines().size();
        c.send(*facade);
        ASSERT_EQ(EventLog::Lines().size(), before + 1);
        // A copy, so that custom01 can be removed for the comparison while the log keeps the event
        // complete.
        Json sent = EventLog::Lines().back();
        EXPECT_EQ(sent["custom01"], GameAnalytics::CustomDimension01());
        sent.erase("custom01");
        EXPECT_EQ(sent, c.expected);
    }
    // Written to analytics.jsonl as sent.
    std::istringstream file(data.Read(EventLog::FileName));
    // Counts the lines of the file against the whole log, including anything recorded before the
    // loop. An event kept in memory but not written, or written twice, would make the numbers
    // differ.
    size_t lines = 0;
    for (std::string line; std::getline(file, line);) ++lines;
    EXPECT_EQ(lines, EventLog::Lines().size());
}

TEST_F(FacadeFixture, BusinessEventsSendNothing) {
    size_t before = EventLog::Lines().size();
    // Both forms are called, with and without the last argument, and neither may add an entry to
    // the log.
    facade->NewBusinessEvent("USD", 99, "pack", "coins_1", "shop", "receipt", "signature");
    facade->NewBusinessEvent("USD", 99, "pack", "coins_1", "shop", "receipt");
    EXPECT_EQ(EventLog::Lines().size(), before);
}

TEST_F(FacadeFixture, ClickNextLevelLogsTheNumberFirst) {
    // The capture starts after the facade has woken, so the line it finds belongs to this call.
    LogCapture log;
    facade->OnProgressionClickNextLevel(9);
    EXPECT_TRUE(log.Contains("next level:9"));
}

TEST_F(FacadeFixture, RemoteValuesFallBackToTheirDefaultsUntilReady) {
    // No values.json: nothing fetched.
    world->Step(1 / 60.f);
    // The frame above is enough for values to arrive when there are any, as the wake-up test below
    // shows. These defaults are therefore the result of having no file, not of asking too early.
    EXPECT_TRUE(GAWrapper::ShowAd());
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 3);
    EXPECT_EQ(GAWrapper::InterstitialInterval(), 25);
    EXPECT_EQ(GAWrapper::InterstitialLevel(), 1);
    EXPECT_EQ(GAWrapper::InterstitialRuler(), 0);
    EXPECT_FALSE(GAWrapper::IsShowUIBanner());
    EXPECT_EQ(GAWrapper::InterstitialOrderRuler(), 0);
    EXPECT_EQ(GAWrapper::ParkingPopStartLevel(), 1);
    EXPECT_EQ(GAWrapper::DoubleRewardStartLevel(), 1);

    // Published but not ready: still the defaults.
    Values(R"({"ready":false,"values":{"show_ad":"0","in_startlv":"9"}})");
    // The unready file holds "0" and "9". Had it been used, ads would be off and the start level
    // would be 9 instead of 3.
    EXPECT_TRUE(GAWrapper::ShowAd());
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 3);
}

// The same text is published under three keys with different defaults and conditions, so a
// rejected text can be told from an accepted one. A rejected text gives 3, true and false, because
// the defaults are 3, 1 and 0. An accepted "-4" gives -4, true because it is not 0, and false
// because it is not 1.
TEST_F(FacadeFixture, RemoteIntegersAreParsedStrictly) {
    struct Case {
        const char* text;
        int startLevel;  // "in_startlv", default 3
        bool showAd;     // "show_ad" != 0, default 1
        bool banner;     // "banner" == 1, default 0
    };
    // Space around the number and a single sign are accepted, and so are both ends of the 32-bit
    // range. One above the upper end, 2147483648, falls back to the default instead of wrapping or
    // being clamped. Text that merely begins with a number, such as "1.0", "0x1" or "1 2", is
    // rejected as a whole and not cut down to its first digits.
    const Case cases[] = {
        {"0", 0, false, false},
        {"1", 1, true, true},
        {"2", 2, true, false},
        {" 7 ", 7, true, false},
        {"\t+5\n", 5, true, false},
        {"-4", -4, true, false},
        {"2147483647", 2147483647, true, false},
        {"-2147483648", -2147483648, true, false},
        {"2147483648", 3, true, false},
        {"yes", 3, true, false},
        {"", 3, true, false},
        {"   ", 3, true, false},
        {"1.0", 3, true, false},
        {"0x1", 3, true, false},
        {"1 2", 3, true, false},
        {"+", 3, true, false},
        {"--1", 3, true, false},
    };
    for (const Case& c : cases) {
        // The text is put in quotes so that the empty and blank rows can be told apart in a
        // failure message.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Building the values as Json, not as text, takes care of escaping the tab and newline in
        // some rows.
        Json values = {{"in_startlv", c.text}, {"show_ad", c.text}, {"banner", c.text}};
        Values(Json{{"ready", true}, {"values", values}}.dump());
        EXPECT_EQ(GAWrapper::InterstitialStartLevel(), c.startLevel);
        EXPECT_EQ(GAWrapper::ShowAd(), c.showAd);
        EXPECT_EQ(GAWrapper::IsShowUIBanner(), c.banner);
    }
    // Each read asks again: a later update is seen at once.
    Values(R"({"ready":true,"values":{"in_interval":"40","in_ruler":"1","in_played":"2"}})");
    // None of these equals its default of 25, 0 and 1, so a value that was not picked up would be
    // noticed.
    EXPECT_EQ(GAWrapper::InterstitialInterval(), 40);
    EXPECT_EQ(GAWrapper::InterstitialRuler(), 1);
    EXPECT_EQ(GAWrapper::InterstitialLevel(), 2);
}

TEST_F(AnalyticsFixture, WakeUpStartsTheSdkReportsTheVariantAndListensForValues) {
    // Written before the facade exists, so that the fetch begun by its start-up finds the values.
    remote.Write("values.json", R"({"ready":true,"values":{"show_ad":"0"}})");
    LogCapture log;
    // Read before a facade is added, so the true below is the result of its waking.
    EXPECT_FALSE(GAWrapper::Inited);
    GAWrapper* facade = AddFacade();
    EXPECT_EQ(GAWrapper::Instance, facade);
    EXPECT_TRUE(GAWrapper::Inited);
    EXPECT_TRUE(GameAnalytics::IsInitialized());
    EXPECT_TRUE(world->IsKeptOnLoad(&facade->gameObject()));
    ASSERT_TRUE(facade->ABTest);
    // The variant is reported as the custom dimension during the wake-up, so events sent from then
    // on can be told apart by variant.
    EXPECT_EQ(GameAnalytics::CustomDimension01(), facade->ABTest->UseALevel.Value() ? "level-a" : "level-b");
    // Waking already runs the update handler once, before any values are there, which accounts for
    // the single "false" line.
    EXPECT_EQ(log.Count("onCommandCenterUpdate"), 1);
    EXPECT_EQ(log.Count("IsCommandCenterReady false"), 1);

    world->Step(1 / 60.f);  // the values arrive
    // The second update comes with the fetched values. The number of "false" lines stays at one,
    // so this time they were found ready, and the published "0" now turns ads off.
    EXPECT_EQ(log.Count("onCommandCenterUpdate"), 2);
    EXPECT_EQ(log.Count("IsCommandCenterReady false"), 1);
    EXPECT_FALSE(GAWrapper::ShowAd());
}

TEST_F(AnalyticsFixture, ASecondFacadeDestroysItselfAndTheFirstKeepsItsState) {
    // The scene creates a facade of its own, while the first one is kept across the load, so for a
    // moment both exist.
    World::RegisterScene("AnalyticsNext",
                         [](World& w) { w.CreateObject("GAWrapper")->AddComponent<GAWrapper>(); });
    GAWrapper* first = AddFacade();
    // Leaves state on the first facade, a running timer and its A/B record, that would be lost if
    // the second one took over or the first were started again.
    first->StartRewardTimer("unit-1");
    rf::ABTest* record = first->ABTest.get();
    world->LoadScene("AnalyticsNext");
    // The two frames let the scene load and the duplicate be removed before the facades are
    // counted.
    world->Step(1 / 60.f);
    world->Step(1 / 60.f);

    auto facades = world->FindObjectsOfType<GAWrapper>();
    ASSERT_EQ(facades.size(), 1u);
    EXPECT_EQ(facades[0], first);
    EXPECT_EQ(GAWrapper::Instance, first);
    // Compares the address and not the variant, so a new record that drew the same variant would
    // still fail.
    EXPECT_EQ(first->ABTest.get(), record);
    EXPECT_EQ(first->currentRewardedVideoPlacement, "unit-1");
    // A positive time shows that the timer begun before the load is still running on the first
    // facade.
    EXPECT_GT(first->StopRewardTimer("unit-1"), 0);
}

TEST_F(FacadeFixture, TheRewardTimerStandsStillWhileTheAppIsPaused) {
    // Pausing and resuming with no timer running must not start one or set a placement.
    world->SetApplicationPaused(true);  // nothing timed: nothing happens
    world->SetApplicationPaused(false);
    EXPECT_FALSE(facade->currentRewardedVideoPlacement);

    facade->StartRewardTimer("rewarded-unit");
    EXPECT_EQ(facade->currentRewardedVideoPlacement, "rewarded-unit");
    world->StepSeconds(2.f);
    world->SetApplicationPaused(true);
    // These ten seconds pass while the app is paused and must not be counted.
    world->StepSeconds(10.f);
    world->SetApplicationPaused(false);
    world->StepSeconds(1.f);
    // The time is in milliseconds: 2 s before the pause and 1 s after it make 3000, whereas
    // counting the pause would give about 13000. The tolerance of 40 leaves room for a couple of
    // frames lost at the edges of the steps.
    EXPECT_NEAR(static_cast<double>(facade->StopRewardTimer("rewarded-unit")), 3000.0, 40.0);
    // Stopping also clears the placement, so the facade is back in the state it had before
    // StartRewardTimer.
    EXPECT_FALSE(facade->currentRewardedVideoPlacement);
}

// The mappings are static, so no world or facade is needed. The casts of 7 and 9 stand for numbers
// with no known ad type or advertiser; these must yield Undefined and "unknown" and not the result
// of a real one.
TEST(GAWrapperMapping, AdTypesNamesAndErrors) {
    EXPECT_EQ(GAWrapper::GetGAADType(AdType::Banner), GAAdType::Banner);
    EXPECT_EQ(GAWrapper::GetGAADType(AdType::Interstitial), GAAdType::Interstitial);
    EXPECT_EQ(GAWrapper::GetGAADType(AdType::RewardedVideo), GAAdType::RewardedVideo);
    EXPECT_EQ(GAWrapper::GetGAADType(static_cast<AdType>(7)), GAAdType::Undefined);
    EXPECT_EQ(GAWrapper::GetAdName(Advertiser::AdMob), "admob");
    EXPECT_EQ(GAWrapper::GetAdName(Advertiser::FBAd), "fb ads");
    EXPECT_EQ(GAWrapper::GetAdName(Advertiser::UnityAd), "unity ads");
    EXPECT_EQ(GAWrapper::GetAdName(static_cast<Advertiser>(9)), "unknown");
    // Even a telling message such as "no fill" is reported as Unknown for AdMob.
    EXPECT_EQ(GAWrapper::getLatestAdError("no fill", Advertiser::AdMob), GAAdError::Unknown);
}
