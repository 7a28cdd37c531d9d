/*
 * Runs the remote config client against a config.json in a test folder that stands in for the
 * server. The fixture points the client at that folder and fixes the clock. Each fixture test that
 * needs a server writes a document, resets the client so no earlier state carries over, starts an
 * async call and steps the world until the answer is due. Fetched values go through two stages,
 * fetch and then activate, and most checks look at what is visible between them.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/remote_config/RemoteConfig.h"
#include "sdk/remote_config/RemoteConfigAnalytics.h"
#include "sdk/remote_config/RemoteFolder.h"
#include "engine/resources/resources.h"
#include "tests/sdk/analytics/test_folder.h"

using namespace rf;
using rf::testing::TestFolder;

namespace {
struct RemoteConfigFixture : ::testing::Test {
    TestFolder remote;
    World world;
    // Initialised during construction, before SetUp redirects the folder, so TearDown can put the
    // earlier path back.
    std::string savedRemote = RemoteFolder::Get();

    void SetUp() override {
        RemoteConfig::Reset();
        RemoteFolder::Set(remote.Path());
        // A fixed start time lets a test compare a fetch time as exact text.
        WallClock::SetSimulated(DateTime{2024, 5, 1, 12, 0, 0, 0}.ToUnixMs());
    }
    void TearDown() override {
        RemoteConfig::Reset();
        RemoteFolder::Set(savedRemote);
        WallClock::UseHostClock();
    }
    // The fetch text is placed inside quotes, but values is spliced in raw and so must itself be
    // valid JSON. The reset comes after the write, so the next call starts against the new
    // document.
    void Server(const std::string& fetch, const std::string& values = R"({"ad_inter":"remote doc"})") {
        remote.Write("config.json", R"({"dependencies":"available","fetch":")" + fetch +
                                        R"(","fetchDelaySeconds":1,"values":)" + values + "}");
        RemoteConfig::Reset();
    }
};
}  // namespace

TEST_F(RemoteConfigFixture, DependencyCheckFinishesOnTheNextFrame) {
    const std::pair<const char*, DependencyStatus> cases[] = {
        {"available", DependencyStatus::Available},
        {"missing", DependencyStatus::UnavailableMissing},
        {"update_required", DependencyStatus::UnavailableUpdateRequired},
        {"other", DependencyStatus::UnavailableOther},
    };
    for (auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        remote.Write("config.json", std::string(R"({"dependencies":")") + text + R"("})");
        RemoteConfig::Reset();
        std::optional<DependencyStatus> seen;
        auto task = RemoteConfig::CheckAndFixDependenciesAsync();
        task.ContinueOnMainThread([&](const Task<DependencyStatus>& t) { seen = t.Result(); });
        // Continuations don't run inside the call that registers them; the result arrives with the
        // next world step.
        EXPECT_FALSE(seen);
        world.Step(1 / 60.f);
        ASSERT_TRUE(seen);
        EXPECT_EQ(*seen, expected);
    }
}

TEST_F(RemoteConfigFixture, FetchedValuesApplyOnlyOnceActivated) {
    Server("success");
    RemoteConfig::SetDefaults({{"ad_inter", "default doc"}, {"ad_banner", "banner doc"}});
    auto task = RemoteConfig::FetchAsync(0);
    // The delay is 1 second: 0.9 falls short of it, and the further 0.2 makes 1.1, just past it.
    world.StepSeconds(0.9f);
    EXPECT_FALSE(task.IsDone());  // the server answers after its delay
    world.StepSeconds(0.2f);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(RemoteConfig::Info().Status, LastFetchStatus::Success);
    // The clock moves with the world, so 12:00:00 plus the one-second delay gives 12:00:01.
    EXPECT_EQ(RemoteConfig::Info().FetchTime.ToString(), "2024-05-01 12:00:01");
    EXPECT_EQ(RemoteConfig::GetValueAsString("ad_inter"), "default doc");
    EXPECT_TRUE(RemoteConfig::ActivateFetched());
    EXPECT_EQ(RemoteConfig::GetValueAsString("ad_inter"), "remote doc");
    EXPECT_EQ(RemoteConfig::GetValueAsString("ad_banner"), "banner doc");  // not published: the default
    EXPECT_EQ(RemoteConfig::GetValueAsString("unknown"), "");
    EXPECT_FALSE(RemoteConfig::ActivateFetched());  // nothing new

    // Within the cache lifetime nothing is asked of the server.
    auto cached = RemoteConfig::FetchAsync(3600);
    // One frame is far shorter than the one-second server delay, so finishing here shows that no
    // request was waited for.
    world.Step(1 / 60.f);
    ASSERT_TRUE(cached.IsCompleted());
    EXPECT_FALSE(cached.Result());
}

TEST_F(RemoteConfigFixture, EveryFetchOutcomeEndsTheTaskAndDescribesTheLastFetch) {
    struct Case {
        const char* fetch;
        TaskStatus task;
        LastFetchStatus status;
        FetchFailureReason reason;
    };
    // The task's outcome and the fetch status are separate: "pending" completes the task while the
    // status stays Pending, and "canceled" cancels the task but is recorded as a Failure with
    // reason Invalid.
    const Case cases[] = {
        {"failure", TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"throttled", TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        {"pending", TaskStatus::Completed, LastFetchStatus::Pending, FetchFailureReason::Invalid},
        {"canceled", TaskStatus::Canceled, LastFetchStatus::Failure, FetchFailureReason::Invalid},
        {"faulted", TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fetch);
        Server(c.fetch);
        RemoteConfig::SetDefaults({{"ad_inter", "default doc"}});
        std::optional<TaskStatus> seen;
        RemoteConfig::FetchAsync(0).ContinueOnMainThread([&](const Task<bool>& t) { seen = t.Status(); });
        world.StepSeconds(1.1f);
        ASSERT_TRUE(seen);
        EXPECT_EQ(*seen, c.task);
        EXPECT_EQ(RemoteConfig::Info().Status, c.status);
        EXPECT_EQ(RemoteConfig::Info().FailureReason, c.reason);
        // The document still carries "remote doc" in these cases, so reading the default proves
        // that nothing was staged.
        EXPECT_FALSE(RemoteConfig::ActivateFetched());
        EXPECT_EQ(RemoteConfig::GetValueAsString("ad_inter"), "default doc");
    }
    Server("throttled");
    RemoteConfig::FetchAsync(0);
    world.StepSeconds(1.1f);
    DateTime now = WallClock::Now();
    // The throttle starts when the answer arrives at about 1.0 s, but now is read at about 1.1 s,
    // so roughly 100 ms have already gone; the 200 ms tolerance covers that.
    EXPECT_NEAR(static_cast<double>(RemoteConfig::Info().ThrottledEndTime.ToUnixMs() - now.ToUnixMs()),
                RemoteConfig::ThrottleSeconds * 1000.0, 200.0);
}

TEST_F(RemoteConfigFixture, AnUnusableServerDocumentIsReportedOnceAndFetchesFail) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"fetch":"success")", "not valid JSON"},
        {R"("success")", "expected an object"},
        {R"({"fetch":"sometimes"})", "fetch: expected success, failure"},
        {R"({"dependencies":true})", "dependencies: expected a text"},
        {R"({"fetchDelaySeconds":-1})", "fetchDelaySeconds: expected 0 seconds or more"},
        {R"({"values":{"ad_inter":{"default":"u"}}})", "values.ad_inter: expected a text"},
    };
    for (auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        remote.Write("config.json", text);
        RemoteConfig::Reset();
        // Created anew for each case and before the first call, so the count covers this document
        // alone.
        LogCapture log;
        std::optional<DependencyStatus> deps;
        RemoteConfig::CheckAndFixDependenciesAsync().ContinueOnMainThread(
            [&](const Task<DependencyStatus>& t) { deps = t.Result(); });
        auto fetch = RemoteConfig::FetchAsync(0);
        world.StepSeconds(1.1f);
        // A bad document still counts as Available, even when the dependencies field is the faulty
        // one.
        EXPECT_EQ(deps, DependencyStatus::Available);
        EXPECT_TRUE(fetch.IsFaulted());
        // The check and the fetch both meet the same bad document, yet it is logged once.
        EXPECT_EQ(log.Count("config.json"), 1);
        EXPECT_TRUE(log.Contains(reason));
    }
}

TEST_F(RemoteConfigFixture, CompanionEventsGoToTheAnalyticsLog) {
    // The log is shared static state: cleared first so the count is exact, and again at the end
    // for later tests.
    EventLog::Clear();
    RemoteConfigAnalytics::LogEvent("[qv]init ads");
    ASSERT_EQ(EventLog::Lines().size(), 1u);
    EXPECT_EQ(EventLog::Lines()[0], (Json{{"kind", "config_event"}, {"name", "[qv]init ads"}}));
    EventLog::Clear();
}

TEST(RemoteFolderTest, UnsetItIsTheRemoteFolderOfTheAssetsInUse) {
    const std::string saved = RemoteFolder::Get();
    RemoteFolder::Set("");
    Resources::SetRoot("/srv/railfill/assets");
    // The root was set after the folder was unset, so the path is worked out when it is read.
    EXPECT_EQ(RemoteFolder::Get(), "/srv/railfill/assets/remote");
    Resources::Reset();
    RemoteFolder::Set(saved);
}
