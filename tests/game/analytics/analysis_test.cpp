/*
 * Checks how the Analysis component starts the social SDK through FBWrapper and marks the game's
 * analytics as ready. Waking the component sets the ready flag at once, while the SDK completes
 * its own start on a later frame, so the tests step the world before they look at the SDK. They
 * also cover a missing application id, an SDK error, an SDK that is already running and a second
 * component brought in by a scene.
 */
#include "game/analytics/Analysis.h"

#include "game/analytics/FBWrapper.h"
#include "game/analytics/GAMopubIntegration.h"
#include "game/core/Game.h"
#include "tests/game/analytics/analytics_fixture.h"

using namespace rf;
using rf::testing::AnalyticsFixture;

namespace {
struct AnalysisFixture : AnalyticsFixture {
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // This flag is static and the base fixture does not reset it. Left true by an earlier
        // test, it would make the readiness checks below pass without any start-up.
        Game::IsAnalysisInited = false;
    }
    Analysis* AddAnalysis(const std::string& name = "Analysis") {
        return world->CreateObject(name)->AddComponent<Analysis>();
    }
};
}  // namespace

TEST_F(AnalysisFixture, WakeUpStartsTheSocialSdkAndMarksAnalyticsReady) {
    LogCapture log;
    Analysis* analysis = AddAnalysis();
    EXPECT_EQ(Analysis::Instance, analysis);
    EXPECT_TRUE(world->IsKeptOnLoad(&analysis->gameObject()));
    ASSERT_EQ(analysis->list.size(), 1u);
    EXPECT_NE(dynamic_cast<FBWrapper*>(analysis->list[0].get()), nullptr);
    // Ready at once; the SDK finishes its own start-up on a later frame.
    EXPECT_TRUE(Game::IsAnalysisInited);
    EXPECT_FALSE(SocialSdk::IsInitialized());
    world->Step(1 / 60.f);
    EXPECT_TRUE(SocialSdk::IsInitialized());
    EXPECT_EQ(SocialSdk::Activations(), 1);
    // The application id comes from the accounts file that the base fixture writes.
    EXPECT_TRUE(log.Contains("1234567890"));
    ASSERT_EQ(Events("social").size(), 1u);
    // The SDK's own screens neither pause nor resume the game.
    SocialSdk::ShowOwnScreen(false);
    SocialSdk::ShowOwnScreen(true);
}

TEST_F(AnalysisFixture, WithoutAnApplicationIdTheFailedStartIsLoggedOnly) {
    // Replaces the fixture's accounts with ones that have no social section. The reload has to
    // happen before the component wakes, or the old id could still be used.
    data.Write("accounts.json", R"({"analytics":{}})");
    AccountSettings::Reload();
    LogCapture log;
    AddAnalysis();
    world->Step(1 / 60.f);
    EXPECT_TRUE(Game::IsAnalysisInited);
    EXPECT_FALSE(SocialSdk::IsInitialized());
    EXPECT_EQ(SocialSdk::Activations(), 0);
    EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
}

TEST_F(AnalysisFixture, AnInitialisedSdkIsOnlyToldOfTheActivation) {
    // The wrapper is a temporary and is gone before the step in which the SDK finishes, so
    // completing the start cannot depend on the wrapper being alive.
    FBWrapper().Init();
    world->Step(1 / 60.f);
    ASSERT_TRUE(SocialSdk::IsInitialized());
    EXPECT_EQ(SocialSdk::InitCalls(), 1);
    EXPECT_EQ(SocialSdk::Activations(), 1);
    // With the SDK running, Init reports another activation immediately, without a frame in
    // between, and leaves the number of SDK starts at one.
    FBWrapper().Init();
    EXPECT_EQ(SocialSdk::InitCalls(), 1);
    EXPECT_EQ(SocialSdk::Activations(), 2);
}

TEST_F(AnalysisFixture, AnSdkErrorIsAWarningAndStartUpGoesOn) {
    SocialSdk::FailNextCallWith("social sdk exploded");
    LogCapture log;
    AddAnalysis();
    EXPECT_TRUE(Game::IsAnalysisInited);
    ASSERT_TRUE(log.Contains("social sdk exploded"));
    // The text alone would also match an error entry, so the level of each matching line is
    // checked as well.
    for (auto& line : log.Lines()) {
        if (line.text.find("exploded") != std::string::npos) {
            EXPECT_EQ(line.level, LogLevel::Warning);
        }
    }
}

TEST_F(AnalysisFixture, ASecondAnalysisDestroysItselfWithoutStartingTheSdkAgain) {
    // The scene brings its own Analysis, while the first one is kept across the load. The two
    // frames after LoadScene give the newcomer time to wake and be removed, and the unchanged
    // counts show that it did not reach the SDK.
    World::RegisterScene("AnalysisNext",
                         [](World& w) { w.CreateObject("Analysis")->AddComponent<Analysis>(); });
    Analysis* first = AddAnalysis();
    world->Step(1 / 60.f);
    world->LoadScene("AnalysisNext");
    world->StepFrames(2);
    EXPECT_EQ(world->FindObjectsOfType<Analysis>(), std::vector<Analysis*>{first});
    EXPECT_EQ(SocialSdk::InitCalls(), 1);
    EXPECT_EQ(SocialSdk::Activations(), 1);
}

TEST(GAMopubIntegration, NeverCallsTheHandler) {
    bool called = false;
    GAMopubIntegration::ListenForImpressions([&](const std::string&) { called = true; });
    EXPECT_FALSE(called);
}
