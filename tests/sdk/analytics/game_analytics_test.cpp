/*
 * Runs GameAnalytics against two temporary folders, one for the event log and one for remote
 * values. Events pass from the static GameAnalytics calls to EventLog, which writes each as one
 * JSON line; FileLines parses the file back, so the tests see what is on disk and not just in
 * memory. Remote values come from values.json, on a frame after Initialize or through
 * ReloadRemoteValues. Events need Initialize first, while timers run without it.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/settings/data_folder.h"
#include "sdk/analytics/AccountSettings.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/GameAnalytics.h"
#include "sdk/remote_config/RemoteFolder.h"
#include "tests/sdk/analytics/test_folder.h"

using namespace rf;
using rf::testing::TestFolder;

namespace {
struct AnalyticsFixture : ::testing::Test {
    TestFolder data, remote;
    World world;
    // Read while the fixture is constructed, before SetUp replaces the folder, so TearDown can
    // restore it.
    std::string savedRemote = RemoteFolder::Get();

    void SetUp() override {
        GameAnalytics::Reset();
        EventLog::Clear();
        EventLog::SetDataFolder(data.Path());
        RemoteFolder::Set(remote.Path());
        // Points at a file that does not exist, so no account file on the machine supplies keys
        // and the two set below are the ones in use.
        AccountSettings::SetPath(data.File("no-accounts.json"));
        GameAnalytics::Settings().gameKey = "game-key";
        GameAnalytics::Settings().secretKey = "secret-key-value";
    }
    void TearDown() override {
        // Runs before the TestFolder members are destroyed, so the log has let go of its file when
        // the folder is removed.
        GameAnalytics::Reset();
        EventLog::Clear();
        EventLog::SetDataFolder("");
        RemoteFolder::Set(savedRemote);
        AccountSettings::SetPath("");
    }
    // Parses line by line, so an event spread over two lines or only half written would not pass.
    std::vector<Json> FileLines() const {
        std::vector<Json> out;
        std::istringstream in(data.Read(EventLog::FileName));
        for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
        return out;
    }
};
}  // namespace

TEST_F(AnalyticsFixture, EveryEventIsOneFlushedLineWithItsFields) {
    GameAnalytics::Initialize();
    GameAnalytics::NewDesignEvent("homepage:enter");
    // Readable at once, while the log file is still open.
    ASSERT_EQ(FileLines().size(), 1u);
    // Compares the whole object, so an extra field would fail too, such as a custom dimension that
    // has not been set yet.
    EXPECT_EQ(FileLines()[0], (Json{{"kind", "design"}, {"eventId", "homepage:enter"}}));

    // Setting a dimension is recorded as a line of its own, and the value is then attached to
    // later events as custom01.
    GameAnalytics::SetCustomDimension01("level-a");
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Complete, "game", "level", "12");
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Fail, "SkinGet_page", "3");
    // Currencies and item types must be declared before a resource event uses them, or the event
    // is rejected.
    GameAnalytics::Settings().resourceCurrencies = {"gold"};
    GameAnalytics::Settings().resourceItemTypes = {"skin"};
    GameAnalytics::NewResourceEvent(GAResourceFlowType::Sink, "gold", 1000, "skin", "skin_4");
    // The type of the last argument decides its field: an int64_t is written as duration, a
    // GAAdError as noAdReason.
    GameAnalytics::NewAdEvent(GAAdAction::Show, GAAdType::RewardedVideo, "admob", "unit-1", int64_t{4250});
    GameAnalytics::NewAdEvent(GAAdAction::FailedShow, GAAdType::Banner, "fb ad", "", GAAdError::NoFill);

    std::vector<Json> lines = FileLines();
    // One design, one dimension, two progression, one resource and two ad lines.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], (Json{{"kind", "dimension"}, {"index", 1}, {"value", "level-a"}}));
    EXPECT_EQ(lines[2], (Json{{"kind", "progression"},
                              {"status", "Complete"},
                              {"p1", "game"},
                              {"p2", "level"},
                              {"p3", "12"},
                              {"custom01", "level-a"}}));
    // A progression part that was not given is left out of the line, not written as an empty text.
    EXPECT_FALSE(lines[3].contains("p3"));
    EXPECT_EQ(lines[3]["p2"], "3");
    EXPECT_EQ(lines[4]["flow"], "Sink");
    EXPECT_EQ(lines[4]["amount"].get<double>(), 1000.0);
    EXPECT_EQ(lines[4]["itemId"], "skin_4");
    EXPECT_EQ(lines[5]["duration"], 4250);
    EXPECT_EQ(lines[5]["adType"], "RewardedVideo");
    EXPECT_EQ(lines[6]["noAdReason"], "NoFill");
    EXPECT_EQ(lines, EventLog::Lines());
}

TEST_F(AnalyticsFixture, TheLogIsAppendedAcrossRuns) {
    GameAnalytics::Initialize();
    GameAnalytics::NewDesignEvent("first");
    // Together with the Clear below this acts as the end of a run, while the file stays in its
    // folder.
    GameAnalytics::Reset();
    EventLog::Clear();  // a new run: the file is opened again
    GameAnalytics::Settings().gameKey = "k";
    GameAnalytics::Initialize();
    GameAnalytics::NewDesignEvent("second");
    std::vector<Json> lines = FileLines();
    // Both lines are there, so opening the file again adds to it rather than emptying it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["eventId"], "first");
    EXPECT_EQ(lines[1]["eventId"], "second");
}

TEST_F(AnalyticsFixture, RejectedAndEarlyEventsAreNotRecorded) {
    LogCapture log;
    GameAnalytics::NewDesignEvent("too:early");
    GameAnalytics::Initialize();
    GameAnalytics::Settings().resourceCurrencies = {"gold"};
    GameAnalytics::Settings().resourceItemTypes = {"skin"};
    // Each call breaks one rule only: here the item type is declared and the currency is not, and
    // in the next call it is the other way round.
    GameAnalytics::NewResourceEvent(GAResourceFlowType::Source, "gems", 1, "skin", "x");
    GameAnalytics::NewResourceEvent(GAResourceFlowType::Source, "gold", 1, "hat", "x");
    EXPECT_TRUE(EventLog::Lines().empty());
    EXPECT_TRUE(log.Contains("not initialised"));
    EXPECT_TRUE(log.Contains("currency \"gems\" is not declared"));
    EXPECT_TRUE(log.Contains("item type \"hat\" is not declared"));
}

TEST_F(AnalyticsFixture, TheSecretKeyIsNeverWrittenOrLogged) {
    LogCapture log;
    GameAnalytics::Initialize();
    GameAnalytics::NewDesignEvent("homepage:enter");
    GameAnalytics::SetCustomDimension01("level-b");
    EXPECT_EQ(data.Read(EventLog::FileName).find("secret-key-value"), std::string::npos);
    // Covers the log output as well as the file, since either could give the key away.
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret-key-value"), std::string::npos);
}

// The clock moves with the stepped world, so nothing here really waits. 1 s before the pause and
// 0.5 s after it make 1500 ms; the 2 s between do not count. The 20 ms tolerance is a little over
// one frame at 60 frames a second.
TEST_F(AnalyticsFixture, TimersCountRealTimeAndStandStillWhilePaused) {
    GameAnalytics::StartTimer("video");
    world.StepSeconds(1.f);
    GameAnalytics::PauseTimer("video");
    GameAnalytics::PauseTimer("video");  // a second pause changes nothing
    world.StepSeconds(2.f);
    GameAnalytics::ResumeTimer("video");
    world.StepSeconds(0.5f);
    EXPECT_NEAR(static_cast<double>(GameAnalytics::StopTimer("video")), 1500.0, 20.0);
    EXPECT_EQ(GameAnalytics::StopTimer("video"), 0);  // stopped timers are gone
    EXPECT_EQ(GameAnalytics::StopTimer("never-started"), 0);
}

TEST_F(AnalyticsFixture, RemoteValuesArriveOnALaterFrameWithOneNotification) {
    remote.Write("values.json", R"({"ready":true,"values":{"show_ad":"0","in_interval":"40"}})");
    int notified = 0;
    GameAnalytics::AddRemoteValuesListener([&] { ++notified; });
    GameAnalytics::Initialize();
    // The file is already in place, yet its values must not appear within Initialize; until a
    // frame has run, lookups give the caller's fallback.
    EXPECT_FALSE(GameAnalytics::IsRemoteValuesReady());
    EXPECT_EQ(GameAnalytics::GetRemoteValue("show_ad", "1"), "1");
    world.Step(1 / 60.f);
    EXPECT_TRUE(GameAnalytics::IsRemoteValuesReady());
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(GameAnalytics::GetRemoteValue("show_ad", "1"), "0");
    EXPECT_EQ(GameAnalytics::GetRemoteValue("in_interval", "25"), "40");
    EXPECT_EQ(GameAnalytics::GetRemoteValue("banner", "0"), "0");  // not published: the fallback
}

// A file that is missing, says ready is false or has no ready field is a normal state and logs no
// error. A malformed one logs a single error naming the file. In both groups lookups keep giving
// the fallback.
TEST_F(AnalyticsFixture, UnusableValuesFilesLeaveTheValuesNotReady) {
    struct Case {
        const char* text;  // nullptr: no file
        const char* reason;
    };
    const Case cases[] = {
        {nullptr, nullptr},
        {R"({"ready":false,"values":{"show_ad":"0"}})", nullptr},
        {R"({"values":{"show_ad":"0"}})", nullptr},
        {R"({"ready":true,"values":{"show_ad":"0")", "not valid JSON at line 1"},
        {R"(["ready"])", "expected an object"},
        {R"({"ready":"yes"})", "ready: expected true or false"},
        {R"({"ready":true,"values":["show_ad"]})", "values: expected an object"},
        {R"({"ready":true,"values":{"show_ad":0}})", "values.show_ad: expected a text"},
        {R"({"ready":true,"values":{},"scale":1e999999})", "a number is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // Removes the file of the case before, so that a nullptr text really means no file.
        std::filesystem::remove(remote.File("values.json"));
        if (c.text) remote.Write("values.json", c.text);
        LogCapture log;
        GameAnalytics::ReloadRemoteValues();
        EXPECT_FALSE(GameAnalytics::IsRemoteValuesReady());
        // The files that hold show_ad mostly say "0", so "1" shows that nothing was taken from
        // them.
        EXPECT_EQ(GameAnalytics::GetRemoteValue("show_ad", "1"), "1");
        if (c.reason) {
            ASSERT_EQ(log.Count("values.json"), 1);
            EXPECT_TRUE(log.Contains(c.reason));
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        } else {
            for (auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
        }
    }
}

// The web build copies the data folder to browser storage when told; each line is told once
// it is in the file.
TEST_F(AnalyticsFixture, EachWrittenLineTellsTheDataFolderListener) {
    std::vector<size_t> linesWhenTold;
    // Counts the lines in the file at the moment of the call, which shows whether the write came
    // before the notice.
    DataFolder::SetWriteListener([&] { linesWhenTold.push_back(FileLines().size()); });
    GameAnalytics::Initialize();
    // Initialize may cause notices of its own, so only those after this point are counted.
    size_t before = linesWhenTold.size();
    GameAnalytics::NewDesignEvent("one");
    GameAnalytics::NewDesignEvent("two");
    // The listener captures a local vector, so it is removed before the test returns.
    DataFolder::SetWriteListener(nullptr);
    ASSERT_EQ(linesWhenTold.size(), before + 2);
    // Had the listener been told before the write, its last count would be one short.
    EXPECT_EQ(linesWhenTold.back(), FileLines().size());
}
