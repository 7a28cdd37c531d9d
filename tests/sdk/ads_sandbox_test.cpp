// The ad sandbox configuration: its format, its defaults and its errors.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "sdk/ads/AdSandbox.h"

namespace rf {
namespace {

// Loaded behaviours are static, so they are reset on both sides to keep a configuration from
// reaching other tests in the same program.
class AdSandboxConfigTest : public ::testing::Test {
protected:
    void SetUp() override { AdSandbox::Reset(); }
    void TearDown() override { AdSandbox::Reset(); }
};

// Reads the real configuration file, so a changed latency or outcome in it has to be changed here
// as well.
TEST_F(AdSandboxConfigTest, ShippedConfigurationLoadsCleanly) {
    EXPECT_TRUE(AdSandbox::LoadFile(AdSandbox::DefaultConfigPath()).empty());
    const SandboxBehaviour& i = AdSandbox::Behaviour(SandboxNetwork::AdMob, SandboxAdKind::Interstitial);
    EXPECT_FLOAT_EQ(i.loadSeconds, 1);
    EXPECT_FLOAT_EQ(i.showSeconds, 2);
    EXPECT_EQ(i.outcome, SandboxOutcome::Closed);
    EXPECT_EQ(AdSandbox::Behaviour(SandboxNetwork::UnityAd, SandboxAdKind::Rewarded).outcome,
              SandboxOutcome::Watched);
}

// Sets three fields of one entry. The same rewarded entry keeps its default times, and a network
// the text never mentions keeps all its defaults.
TEST_F(AdSandboxConfigTest, EntriesAndFieldsThatAreLeftOutKeepTheirDefaults) {
    auto problems = AdSandbox::LoadText(
        R"({"FBAd":{"rewarded":{"fill":0.25,"outcome":"skipped","rewardAfterClose":true}}})", "ads.json");
    EXPECT_TRUE(problems.empty());
    const SandboxBehaviour& r = AdSandbox::Behaviour(SandboxNetwork::FBAd, SandboxAdKind::Rewarded);
    EXPECT_FLOAT_EQ(r.fillChance, 0.25f);
    EXPECT_EQ(r.outcome, SandboxOutcome::Skipped);
    // A plain true is stored as 1, just as a fill of false is stored as 0 in the tests below.
    EXPECT_FLOAT_EQ(r.rewardAfterClose, 1);
    EXPECT_FLOAT_EQ(r.loadSeconds, 0.5f);
    EXPECT_FLOAT_EQ(r.showSeconds, 3);
    const SandboxBehaviour& b = AdSandbox::Behaviour(SandboxNetwork::AdMob, SandboxAdKind::Banner);
    EXPECT_FLOAT_EQ(b.fillChance, 1);
    EXPECT_FLOAT_EQ(b.loadSeconds, 0.5f);
    // Banners are not played to an end, so they carry no outcome.
    EXPECT_FALSE(b.hasOutcome);
}

// Each case puts one mistake into the AdMob section next to a correct FBAd entry. The mistake must
// give exactly one problem and one log line, leave the interstitial at its defaults and not stop
// the FBAd entry from taking effect.
TEST_F(AdSandboxConfigTest, ProblemsNameTheFileAndEntryAndOnlyThatEntryFallsBack) {
    struct Case {
        std::string entry;  // inside {"AdMob":{...},"FBAd":{"banner":{"fill":false}}}
        std::string problem;
    };
    const std::vector<Case> cases{
        {R"("interstitial":{"outcome":"done"})",
         "ads.json: AdMob.interstitial.outcome: unknown outcome 'done' (expected watched, skipped, closed, "
         "failed or silent)"},
        {R"("interstitial":{"loadSeconds":-1})",
         "ads.json: AdMob.interstitial.loadSeconds: expected a number of seconds"},
        {R"("interstitial":{"showSeconds":"2"})",
         "ads.json: AdMob.interstitial.showSeconds: expected a number"},
        {R"("interstitial":{"fill":"yes"})",
         "ads.json: AdMob.interstitial.fill: expected true, false or a chance"},
        {R"("interstitial":{"fill":1.5})",
         "ads.json: AdMob.interstitial.fill: expected true, false or a chance"},
        {R"("interstitial":{"loadSecond":1})", "ads.json: AdMob.interstitial.loadSecond: unknown setting"},
        {R"("interstitial":3)", "ads.json: AdMob.interstitial: expected an object"},
        {R"("video":{})", "ads.json: AdMob.video: unknown ad kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Created anew for each case, so the count of one line below covers this load only.
        LogCapture log;
        // Wraps the entry in its network: "interstitial":3 becomes
        // {"AdMob":{"interstitial":3},"FBAd":{"banner":{"fill":false}}}.
        auto problems = AdSandbox::LoadText(
            R"({"AdMob":{)" + c.entry + R"(},"FBAd":{"banner":{"fill":false}}})", "ads.json");
        ASSERT_EQ(problems.size(), 1u);
        // A search limited to position 0 matches only at the start, so the message may go on after
        // the expected text.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.problem), std::string::npos);
        const SandboxBehaviour& i = AdSandbox::Behaviour(SandboxNetwork::AdMob, SandboxAdKind::Interstitial);
        EXPECT_EQ(i.outcome, SandboxOutcome::Closed);
        EXPECT_FLOAT_EQ(i.fillChance, 1);
        // The default is 1, so 0 shows that the correct entry was applied despite the problem
        // beside it.
        EXPECT_FLOAT_EQ(AdSandbox::Behaviour(SandboxNetwork::FBAd, SandboxAdKind::Banner).fillChance, 0);
    }
}

TEST_F(AdSandboxConfigTest, UnusableFilesLeaveEveryDefault) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // The first text has a valid entry before its syntax error, and that entry must not count
    // either. Network names are matched by case, so "Admob" is unknown.
    const std::vector<Case> cases{
        {R"({"AdMob":{"banner":{"fill":false}},)", "ads.json: not valid JSON at line 1"},
        {R"([1,2])", "ads.json: expected an object of networks"},
        {R"({"Admob":{"banner":{"fill":false}}})",
         "ads.json: Admob: unknown network (expected AdMob, FBAd or UnityAd)"},
        {R"({"UnityAd":[]})", "ads.json: UnityAd: expected an object of ad kinds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Sets the fill to 0 first. Reading 1 afterwards shows that an unusable file drops the
        // earlier configuration instead of leaving it in force.
        AdSandbox::LoadText(R"({"AdMob":{"banner":{"fill":false}}})", "earlier.json");
        auto problems = AdSandbox::LoadText(c.text, "ads.json");
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        EXPECT_FLOAT_EQ(AdSandbox::Behaviour(SandboxNetwork::AdMob, SandboxAdKind::Banner).fillChance, 1);
    }
    auto missing = AdSandbox::LoadFile("/nonexistent/ads.json");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], "/nonexistent/ads.json: cannot be read");
}

// A seed must give the same draws every time, so that a run can be replayed.
TEST_F(AdSandboxConfigTest, DrawsReplayFromTheSeedAndCertainChancesDrawNothing) {
    auto sequence = [] {
        std::string s;
        for (int i = 0; i < 32; ++i) s += AdSandbox::Draw(0.5f) ? '1' : '0';
        return s;
    };
    AdSandbox::SetSeed(42);
    std::string first = sequence();
    AdSandbox::SetSeed(43);
    EXPECT_NE(sequence(), first);
    AdSandbox::SetSeed(42);
    // Twenty draws with certain results. Had any of them taken a number from the generator, the
    // sequence below would be shifted against the first one.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(AdSandbox::Draw(1));
        EXPECT_FALSE(AdSandbox::Draw(0));
    }
    EXPECT_EQ(sequence(), first);
}

}  // namespace
}  // namespace rf
