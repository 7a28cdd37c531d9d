// The interstitial of variant B: shown when a level is won once ads are due, walked over the
// networks in the remote order, and reported to analytics.
#include "tests/e2e/PlayHarness.h"

using namespace rf;
using namespace rf::e2e;

namespace {

// The pacing as the code has it: level 3 is the first that may show an interstitial, by time. The
// shipped remote values hold interstitials back much longer (docs/ads.md).
class AdsE2E : public PlayHarness {
protected:
    std::string CodeDefaults() { return RemoteWithValues(R"({"ready":true,"values":{}})").string(); }
};

TEST_F(AdsE2E, VariantBShowsAnInterstitialWhenLevelThreeIsWon) {
    struct Case {
        std::string name;
        bool adMobFills;
        std::string shownBy;   // the analytics sdk name of the network that showed it
        std::string walkDone;  // the console line naming the entry that answered
        size_t adMobFailures;  // the entries passed over before it
    };
    const std::vector<Case> cases = {
        {"every network fills", true, "admob", "[ads]ShowInterstitial-done:AdMob_1", 0},
        {"AdMob has no fill", false, "fb ad", "[ads]ShowInterstitial-done:FBAd_0", 2},
    };
    const Json shipped = ParseJsonFile(std::string(RAILFILL_SOURCE_ASSETS) + "/sandbox/ads.json", "ads.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Data());
        fs::create_directories(Data());
        StoreInts({{"LevelNum", 3}, {"AB_UseALevel", 0}});
        Json sandbox = shipped;
        sandbox["AdMob"]["interstitial"]["fill"] = c.adMobFills;
        std::ofstream(dir / "ads.json") << sandbox.dump();

        // Half a minute on the board first, so the pacing interval is over whatever the clock says.
        PlayRun r = Play({"--seed", "5", "--ads-log", "--remote", CodeDefaults(), "--ads", (dir / "ads.json").string(),
                          "--do", WinScript(3, (dir / "won.json").string(), "wait 26; ", 20)});
        ASSERT_EQ(r.status, 0) << r.err;
        Json d = Dump("won.json");
        EXPECT_EQ(d["gameState"], "Result");
        EXPECT_EQ(d["currentLevel"], 3);
        EXPECT_NE(std::find(d["ui"]["popups"].begin(), d["ui"]["popups"].end(), "SuccScreen"),
                  d["ui"]["popups"].end());

        // The walk over the networks, in the remote order, on the console.
        EXPECT_NE(r.err.find("[ads]ShowInterstitial: AdMob_1,AdMob_0,FBAd_0,FBAd_1,UnityAd_0"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(c.walkDone), std::string::npos) << r.err;

        std::vector<Json> events = AnalyticsEvents();
        size_t shown = std::string::npos, replay = std::string::npos, complete = std::string::npos;
        size_t failures = 0;
        for (size_t i = 0; i < events.size(); ++i) {
            const Json& e = events[i];
            EXPECT_EQ(e.value("custom01", "level-b"), "level-b") << e.dump();
            if (e.value("kind", "") == "ad" && e.value("adType", "") == "Interstitial") {
                if (e.value("action", "") == "FailedShow" && e.value("sdk", "") == "admob") ++failures;
                if (e.value("action", "") == "Show" && shown == std::string::npos) {
                    shown = i;
                    EXPECT_EQ(e.value("sdk", ""), c.shownBy);
                }
            }
            if (e.value("kind", "") == "progression" && e.value("status", "") == "Complete" &&
                e.value("p3", "") == "3") {
                if (e.value("p1", "") == "ReplayPage" && e.value("p2", "") == "carry") replay = i;
                if (e.value("p1", "") == "game" && e.value("p2", "") == "level") complete = i;
            }
        }
        EXPECT_EQ(failures, c.adMobFailures);
        ASSERT_NE(shown, std::string::npos);
        ASSERT_NE(replay, std::string::npos);
        ASSERT_NE(complete, std::string::npos);
        EXPECT_LT(shown, replay);
        EXPECT_LT(replay, complete);
    }
}

TEST_F(AdsE2E, VariantAShowsTheInterstitialBehindTheNextButton) {
    StoreInts({{"LevelNum", 3}, {"AB_UseALevel", 1}});
    const std::string won = (dir / "won.json").string(), next = (dir / "next.json").string();
    PlayRun r = Play({"--seed", "5", "--ads-log", "--remote", CodeDefaults(), "--do",
                      WinScript(3, won, "wait 26; ", 20) + "; tap BtnNext; wait 10; dump " + next});
    ASSERT_EQ(r.status, 0) << r.err;

    std::vector<Json> events = AnalyticsEvents();
    size_t complete =
        FindEvent(events, {{"kind", "progression"}, {"status", "Complete"}, {"p1", "game"}, {"p3", "3"}});
    size_t shown = FindEvent(events, {{"kind", "ad"}, {"adType", "Interstitial"}, {"action", "Show"}});
    size_t replay =
        FindEvent(events, {{"kind", "progression"}, {"p1", "ReplayPage"}, {"p2", "carry"}, {"p3", "3"}});
    size_t nextStart =
        FindEvent(events, {{"kind", "progression"}, {"status", "Start"}, {"p1", "game"}, {"p3", "4"}});
    ASSERT_NE(complete, std::string::npos);
    ASSERT_NE(shown, std::string::npos);
    ASSERT_NE(replay, std::string::npos);
    ASSERT_NE(nextStart, std::string::npos);
    // Nothing is shown when the level is won; the next button shows it, then the next level starts.
    EXPECT_LT(complete, shown);
    EXPECT_LT(shown, replay);
    EXPECT_LT(replay, nextStart);

    Json d = Dump("next.json");
    EXPECT_EQ(d["gameState"], "Gaming");
    EXPECT_EQ(d["currentLevel"], 4);
    EXPECT_EQ(StoredInt("LevelNum"), 4);
}

// A show that fails, or a network that never reports, must not wedge either variant: the
// success popup still opens after the win (B) and the next button still starts the next level (A).
TEST_F(AdsE2E, FailedOrSilentInterstitialsLeaveBothVariantsPlayable) {
    struct Case {
        std::string name;
        std::vector<std::string> faulty;  // networks whose interstitial shows end with `outcome`
        std::string outcome;
    };
    const std::vector<Case> cases = {
        {"AdMob's show fails", {"AdMob"}, "failed"},
        {"Audience Network's show fails", {"FBAd"}, "failed"},
        {"UnityAd's show fails", {"UnityAd"}, "failed"},
        {"every network's show fails", {"AdMob", "FBAd", "UnityAd"}, "failed"},
        {"every network stays silent", {"AdMob", "FBAd", "UnityAd"}, "silent"},
    };
    const Json shipped = ParseJsonFile(std::string(RAILFILL_SOURCE_ASSETS) + "/sandbox/ads.json", "ads.json");
    for (const Case& c : cases) {
        for (int variantA : {0, 1}) {
            SCOPED_TRACE(c.name + (variantA ? ", variant A" : ", variant B"));
            fs::remove_all(Data());
            fs::create_directories(Data());
            StoreInts({{"LevelNum", 3}, {"AB_UseALevel", variantA}});
            Json sandbox = shipped;
            for (const std::string& network : c.faulty) sandbox[network]["interstitial"]["outcome"] = c.outcome;
            std::ofstream(dir / "ads.json") << sandbox.dump();
            const std::string won = (dir / "won.json").string(), next = (dir / "next.json").string();
            // A failed show answers at once, well inside the watchdog's 12 s; a silent one takes those.
            const std::string settle = c.outcome == "failed" ? "8" : "20";
            std::string script = WinScript(3, won, "wait 26; ", std::stod(settle));
            if (variantA) script += "; tap BtnNext; wait " + settle + "; dump " + next;
            PlayRun r = Play({"--seed", "5", "--ads-log", "--remote", CodeDefaults(), "--ads",
                              (dir / "ads.json").string(), "--do", script});
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_NE(r.err.find("[ads]ShowInterstitial: AdMob_1,AdMob_0,FBAd_0,FBAd_1,UnityAd_0"),
                      std::string::npos)
                << r.err;

            Json d = Dump("won.json");
            EXPECT_EQ(d["gameState"], "Result");
            const Json& popups = d["ui"]["popups"];
            EXPECT_NE(std::find(popups.begin(), popups.end(), "SuccScreen"), popups.end()) << d.dump();
            if (variantA) {
                Json n = Dump("next.json");
                EXPECT_EQ(n["gameState"], "Gaming");
                EXPECT_EQ(n["currentLevel"], 4);
                EXPECT_EQ(StoredInt("LevelNum"), 4);
            }
        }
    }
}

// The coin video whose every network fails, or stays silent, still pays the plain reward and starts
// the next level.
TEST_F(AdsE2E, FailedOrSilentCoinVideoPaysThePlainRewardAndPlayGoesOn) {
    // No profile is stored here: an empty data folder starts at level 1, which is the level the
    // script solves.
    const Json shipped = ParseJsonFile(std::string(RAILFILL_SOURCE_ASSETS) + "/sandbox/ads.json", "ads.json");
    for (const std::string outcome : {"failed", "silent"}) {
        SCOPED_TRACE(outcome);
        fs::remove_all(Data());
        fs::create_directories(Data());
        Json sandbox = shipped;
        // All three networks get the fault, so no other one can step in and complete the video.
        for (const char* network : {"AdMob", "FBAd", "UnityAd"}) sandbox[network]["rewarded"]["outcome"] = outcome;
        std::ofstream(dir / "ads.json") << sandbox.dump();
        const std::string next = (dir / "next.json").string();
        // A failure is answered quickly, while silence has to be waited out, so it gets the longer
        // time before the dump.
        const std::string wait = outcome == "failed" ? "6" : "20";
        PlayRun r = Play({"--seed", "5", "--ads", (dir / "ads.json").string(), "--do",
                          WinScript(1, (dir / "won.json").string(), "", 8) + "; tap BtnVideo; wait " + wait +
                              "; dump " + next});
        ASSERT_EQ(r.status, 0) << r.err;
        Json d = Dump("next.json");
        EXPECT_EQ(d["gameState"], "Gaming");
        EXPECT_EQ(d["currentLevel"], 2);
        // The exact sum also rules out a second payment.
        EXPECT_EQ(StoredInt("Coins"), 5) << "the plain reward of level 1";
    }
}

// Each case gives one reason to hold the ad back and keeps the others out of the way. The first
// three wait 26 seconds so that the usual interval is not the cause; the last uses the shipped
// values and leaves the wait out.
TEST_F(AdsE2E, RemoteValuesThatHoldAdsBackShowNoInterstitialOnTheWin) {
    struct Case {
        std::string name, values, before;
    };
    const std::string shipped = ReadAll(fs::path(RAILFILL_SOURCE_ASSETS) / "remote" / "values.json");
    const std::vector<Case> cases = {
        {"ads switched off", R"({"ready":true,"values":{"show_ad":"0"}})", "wait 26; "},
        {"first interstitial from level 4", R"({"ready":true,"values":{"in_startlv":"4"}})", "wait 26; "},
        {"a longer interval", R"({"ready":true,"values":{"in_interval":"1000000000"}})", "wait 26; "},
        // Won well inside the 25 seconds that count from the start of the run.
        {"won before the interval is over", shipped, ""},
    };
    for (const auto& [name, values, before] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(Data());
        fs::create_directories(Data());
        StoreInts({{"LevelNum", 3}, {"AB_UseALevel", 0}});
        // The folder lies beside the data folder, so it survives the clearing above and is
        // overwritten for each case.
        fs::path remote = RemoteWithValues(values);
        // The ads log has to be on: the check below looks for a missing line, which would prove
        // nothing if the log were off.
        PlayRun r = Play({"--seed", "5", "--ads-log", "--remote", remote.string(), "--do",
                          WinScript(3, (dir / "won.json").string(), before, 20)});
        ASSERT_EQ(r.status, 0) << r.err;
        Json d = Dump("won.json");
        EXPECT_EQ(d["gameState"], "Result");
        EXPECT_NE(std::find(d["ui"]["popups"].begin(), d["ui"]["popups"].end(), "SuccScreen"),
                  d["ui"]["popups"].end());
        // Not even the walk may start, which is stricter than finding no ad shown.
        EXPECT_EQ(r.err.find("[ads]ShowInterstitial"), std::string::npos) << r.err;
        std::vector<Json> events = AnalyticsEvents();
        // The win must be in the log, or the two checks for absent events would also pass on an
        // empty one.
        EXPECT_NE(
            FindEvent(events, {{"kind", "progression"}, {"status", "Complete"}, {"p1", "game"}, {"p3", "3"}}),
            std::string::npos);
        EXPECT_EQ(FindEvent(events, {{"kind", "ad"}, {"adType", "Interstitial"}, {"action", "Show"}}),
                  std::string::npos);
        // In the runs above this event follows a shown interstitial, so without one it must be
        // absent too.
        EXPECT_EQ(FindEvent(events, {{"kind", "progression"}, {"p1", "ReplayPage"}}), std::string::npos);
    }
}

}  // namespace
