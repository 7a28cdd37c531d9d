// What a played level leaves in the analytics log, and how the remote values document steers the run.
#include "tests/e2e/PlayHarness.h"

using namespace rf;
using namespace rf::e2e;

namespace {

class AnalyticsE2E : public PlayHarness {
protected:
    // A key the event lacks reads as "", so an event without "adType" is counted only when the
    // caller asks for "". With kind "ad" and adType "Banner", both fields must be present and
    // equal.
    static size_t CountKind(const std::vector<Json>& events, const std::string& kind,
                            const std::string& adType) {
        size_t n = 0;
        // The comparisons bind tighter than &&, and += comes last, so each event adds exactly 0 or
        // 1.
        for (const Json& e : events) n += e.value("kind", "") == kind && e.value("adType", "") == adType;
        return n;
    }
};

TEST_F(AnalyticsE2E, WinningLevelOneLogsEnterStartCompleteAndTheStoredVariant) {
    // Both variants, chosen by the stored flag, must show up as the dimension of every event.
    for (int useA : {1, 0}) {
        SCOPED_TRACE("AB_UseALevel " + std::to_string(useA));
        // The second pass must not see the first pass's profile or event log. The wipe has to come
        // before StoreInts, or the flag just stored would be deleted with the folder.
        fs::remove_all(Data());
        fs::create_directories(Data());
        StoreInts({{"AB_UseALevel", useA}});
        PlayRun r = Play({"--seed", "5", "--do", WinScript(1, (dir / "won.json").string())});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Dump("won.json")["gameState"], "Result");
        // The run must use the stored flag and leave it as it was, not draw a new variant over it.
        EXPECT_EQ(StoredInt("AB_UseALevel"), useA);

        std::vector<Json> events = AnalyticsEvents();
        ASSERT_FALSE(events.empty());
        const std::string dimension = useA ? "level-a" : "level-b";
        size_t dim = FindEvent(events, {{"kind", "dimension"}, {"index", 1}});
        // A miss is npos, which would index far past the end on the next line, so the test has to
        // stop here.
        ASSERT_NE(dim, std::string::npos);
        EXPECT_EQ(events[dim]["value"], dimension);

        size_t enter = FindEvent(events, {{"kind", "design"}, {"eventId", "homepage:enter"}});
        size_t start = FindEvent(
            events,
            {{"kind", "progression"}, {"status", "Start"}, {"p1", "game"}, {"p2", "level"}, {"p3", "1"}});
        size_t complete = FindEvent(
            events,
            {{"kind", "progression"}, {"status", "Complete"}, {"p1", "game"}, {"p2", "level"}, {"p3", "1"}});
        ASSERT_NE(enter, std::string::npos);
        ASSERT_NE(start, std::string::npos);
        ASSERT_NE(complete, std::string::npos);
        // Only Start before Complete is checked for order; "homepage:enter" just has to be
        // present.
        EXPECT_LT(start, complete);
        // A missing "custom01" reads as "" and fails the comparison with the event printed, where
        // plain indexing would not give that clear message.
        for (size_t i : {enter, start, complete})
            EXPECT_EQ(events[i].value("custom01", ""), dimension) << events[i].dump();
    }
}

TEST_F(AnalyticsE2E, ShowAdOffInTheRemoteValuesKeepsTheBannerAway) {
    fs::path remote = RemoteWithValues(R"({"ready":true,"values":{"show_ad":"0","in_interval":"25"}})");
    PlayRun r = Play({"--seed", "5", "--ads-log", "--remote", remote.string(), "--do",
                      WinScript(1, (dir / "won.json").string())});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Dump("won.json")["gameState"], "Result");
    // The banner is looked for in two places: the ad lines on stderr here, and the analytics log
    // below.
    EXPECT_EQ(r.err.find("[ads]ShowBanner"), std::string::npos) << r.err;
    std::vector<Json> events = AnalyticsEvents();
    EXPECT_EQ(CountKind(events, "ad", "Banner"), 0u);
    // Finding the completed level shows that the log was written and covers the whole run, so the
    // zero banner count above is not just an empty log.
    EXPECT_NE(
        FindEvent(events, {{"kind", "progression"}, {"status", "Complete"}, {"p1", "game"}, {"p3", "1"}}),
        std::string::npos);

    // The same run with the shipped values asks for a banner: the switch, not the run, kept it away.
    PlayRun shipped = Play({"--seed", "5", "--ads-log", "--do", WinScript(1, (dir / "won2.json").string())});
    ASSERT_EQ(shipped.status, 0) << shipped.err;
    // Each PlayRun carries its own stderr, so this line can only come from the second run.
    EXPECT_NE(shipped.err.find("[ads]ShowBanner"), std::string::npos);
}

TEST_F(AnalyticsE2E, MalformedRemoteValuesAreReportedOnceAndTheDefaultsPlay) {
    // The text breaks off after a comma with both braces open. "show_ad" is complete before the
    // break, so a reader that kept the part it had parsed would turn the banner off and fail the
    // last check.
    fs::path remote = RemoteWithValues(R"({"ready":true,"values":{"show_ad":"0",)");
    const std::string file = (remote / "values.json").string();
    PlayRun r =
        Play({"--seed", "5", "--remote", remote.string(), "--do", WinScript(1, (dir / "won.json").string())});
    ASSERT_EQ(r.status, 0) << r.err;

    const std::string message = "remote values ignored: " + file + ": not valid JSON at line 1";
    // The two counts work together: the first pins the full text to one appearance, the second
    // fails if another report with the same opening but a different ending is printed.
    EXPECT_EQ(CountOf(r.err, message), 1u) << r.err;
    EXPECT_EQ(CountOf(r.err, "remote values ignored"), 1u) << r.err;

    Json d = Dump("won.json");
    EXPECT_EQ(d["gameState"], "Result");
    // Winning level 1 moves the stored number on to 2, so the broken file did not stop progress
    // either.
    EXPECT_EQ(d["settings"]["LevelNum"], 2);
    // The default "show_ad" of 1 applies: the banner is requested although the broken file says 0.
    EXPECT_GT(CountKind(AnalyticsEvents(), "ad", "Banner"), 0u);
}

}  // namespace
