/*
 * Checks which ad order text a player gets for each placement, from the built-in documents up to
 * documents fetched from the remote config service. The fixture sets the device country and the
 * service's answers; a read then picks the document for the placement, looks up the lower-case
 * country, then "default", and reports whether the document was remote or local. Most tests
 * compare three outputs of the same read: the returned order, the analytics events and the log
 * lines. Configuration flags, the device profile and the logger switch are static, so tests set
 * them before reading.
 */
#include <filesystem>
#include <fstream>

#include "game/ads/AdsRemoteConfig.h"
#include "game/ads/Logger.h"
#include "sdk/android/AndroidBridge.h"
#include "tests/game/analytics/analytics_fixture.h"

using namespace rf;
using rf::testing::AnalyticsFixture;

namespace {
struct OrdersFixture : AnalyticsFixture {
    // Taken when the fixture is constructed, before SetUp overwrites the switch, so TearDown can
    // put the earlier value back.
    bool savedLoggerEnable = Logger::Enable;
    void SetUp() override {
        AnalyticsFixture::SetUp();
        Logger::Enable = true;
        AddFacade();  // design events are sent once the facade is up
        // Cleared after the facade is added, so the tests see just the events caused by their own
        // reads.
        EventLog::Clear();
    }
    void TearDown() override {
        Logger::Enable = savedLoggerEnable;
        AnalyticsFixture::TearDown();
    }
    void Country(const std::string& code, Platform platform = Platform::Android) {
        Device::Profile().country = code;
        Device::Profile().platform = platform;
    }
    // Describes a service whose dependencies are available and whose fetch ends after one second
    // with the given result. It must be written before Init for the fetch to use it.
    void Server(const std::string& fetch, const Json& values) {
        Json config = {
            {"dependencies", "available"}, {"fetch", fetch}, {"fetchDelaySeconds", 1}, {"values", values}};
        remote.Write("config.json", config.dump());
    }
    // Starts the service and lets the dependency check and the fetch finish.
    void InitAndFetch() {
        AdsRemoteConfig::Init();
        // The fetch takes 1 s; the extra 0.1 s leaves room for the dependency check that comes
        // first.
        world->StepSeconds(1.1f);
    }
    // Serves a document as the service's current value of the interstitial key.
    static void ServeInterstitial(const std::string& document) {
        // Marks the service as configured by hand, so a document can be read without running the
        // dependency check and fetch. The text goes in as the key's default value, just as the
        // built-in documents do after a real Init.
        AdsRemoteConfig::isConfigured = true;
        RemoteConfig::SetDefaults({{AdsRemoteConfig::ad_inter, document}});
    }
};

struct Orders {
    std::string banner, interstitial, skip, coin, train;
};
// Every getter call also reports where its order came from, so one ReadAll produces five reports.
Orders ReadAll() {
    return {AdsRemoteConfig::GetBannerOrder(), AdsRemoteConfig::GetInterstitialOrder(),
            AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::SkipReward),
            AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::CoinReward),
            AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::TrainReward)};
}
}  // namespace

TEST_F(OrdersFixture, BuiltInOrdersPerCountry) {
    struct Case {
        const char* country;
        Platform platform;
        const char* banner;
        const char* interstitial;
        const char* rewarded;
    };
    // The lookup ignores case: "TR" and "br" both find their members. Blank, unknown or
    // unavailable codes use "default". Each document lists its own countries: US changes just the
    // banner order, while CN changes the interstitial and rewarded orders but keeps the default
    // banner.
    const Case cases[] = {
        {"TR", Platform::Android, "a1,a2,f1,f2,u", "f2,f1,u,a1,a2", "f2,u,f1,a1,a2,a3,f3"},
        {"DE", Platform::Android, "a1,a2,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
        {"US", Platform::Android, "a2,a1,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
        {"CN", Platform::Android, "a1,a2,f1,f2,u", "u,f2,a1,a2,f1", "u,f2,a1,a2,f1"},
        {"br", Platform::Android, "a1,a2,f1,f2,u", "a2,a1,u,f2,f1", "f2,u,f1,a1,a2,a3,f3"},
        {"", Platform::Android, "a1,a2,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
        {"  ", Platform::Android, "a1,a2,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
        {"XX", Platform::Android, "a1,a2,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
        {"TR", Platform::IPhonePlayer, "a1,a2,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},  // no code on iOS
        {"TR", Platform::Desktop, "a1,a2,f1,f2,u", "f2,f1,u,a1,a2", "f2,u,f1,a1,a2,a3,f3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " on platform " + std::to_string(static_cast<int>(c.platform)));
        Country(c.country, c.platform);
        Orders o = ReadAll();
        EXPECT_EQ(o.banner, c.banner);
        EXPECT_EQ(o.interstitial, c.interstitial);
        // Without remote documents the three rewarded placements share one built-in document, so
        // they must agree.
        EXPECT_EQ(o.skip, c.rewarded);
        EXPECT_EQ(o.coin, c.rewarded);
        EXPECT_EQ(o.train, c.rewarded);
    }
}

TEST_F(OrdersFixture, TheCountryComesFromTheAndroidLocale) {
    Country("CN");
    Device::Profile().language = "zh";
    // Drops bridge calls recorded earlier, so the list below holds just those made by this one
    // read.
    AndroidBridge::Clear();
    LogCapture log;
    AdsRemoteConfig::GetInterstitialOrder();
    EXPECT_TRUE(log.Contains("Android lang: zh_CN"));
    // The log shows the locale with its upper-case country, but the code used as lookup key is
    // lower-case.
    EXPECT_TRUE(log.Contains("[ads]country: cn"));
    std::vector<std::string> calls;
    for (auto& call : AndroidBridge::Calls()) calls.push_back(call.ToString());
    // The exact list also proves that the locale is asked once per read, with the country queried
    // before the language.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"java.util.Locale.getDefault()", "java.util.Locale.getCountry()",
                                        "java.util.Locale.getLanguage()"}));
}

TEST_F(OrdersFixture, TheBuiltInDocumentsAreWrittenOneMemberPerLine) {
    // Compared as raw text because parsing would hide changes in spacing or line breaks.
    EXPECT_EQ(AdsRemoteConfig::local_interstitial_order_str,
              "{\n"
              "  \"default\": \"a2,a1,f1,f2,u\",\n"
              "  \"tr\":      \"f2,f1,u,a1,a2\",\n"
              "  \"br\":      \"a2,a1,u,f2,f1\",\n"
              "  \"cn\":      \"u,f2,a1,a2,f1\",\n"
              "  \"local\":   \"\"\n"
              "}");
    // Every document: valid, members in the order written, "local" last and empty.
    const std::pair<std::string, std::vector<std::string>> documents[] = {
        {AdsRemoteConfig::local_banner_order_str, {"default", "tr", "br", "us", "local"}},
        {AdsRemoteConfig::local_interstitial_order_str, {"default", "tr", "br", "cn", "local"}},
        {AdsRemoteConfig::local_rewarded_video_order_str, {"default", "tr", "br", "cn", "local"}},
    };
    for (auto& [text, members] : documents) {
        Json doc = Json::parse(text);
        // Relies on Json iterating members in the order written; a sorted container would put "br"
        // first and fail the comparison.
        std::vector<std::string> keys;
        for (auto& [key, value] : doc.items()) keys.push_back(key);
        EXPECT_EQ(keys, members);
        // The "local" member marks a document as built in. Its presence is what counts when a read
        // is reported, so it has to exist even though its value is empty.
        EXPECT_EQ(doc["local"], "");
    }
    // These keys are the contract with the service: renaming one would leave the published
    // document unread and the built-in one in use.
    EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(AdPlacement::Banner), "ad_banner");
    EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(AdPlacement::Interstitial), "ad_inter");
    EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(AdPlacement::SkipReward), "ad_skip");
    EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(AdPlacement::CoinReward), "ad_mcoin");
    EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(AdPlacement::TrainReward), "ad_train");
}

TEST_F(OrdersFixture, AnUnavailableServiceKeepsTheBuiltInDocumentsForTheRun) {
    Country("TR");
    // The service does hold an order, "u", but its dependencies are missing. The test would notice
    // if that value were used anyway.
    remote.Write("config.json", R"({"dependencies":"missing","values":{"ad_inter":"{\"default\":\"u\"}"}})");
    LogCapture log;
    InitAndFetch();
    EXPECT_FALSE(AdsRemoteConfig::isConfigured);
    EXPECT_EQ(AdsRemoteConfig::dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(log.Contains("Could not resolve all remote config dependencies: UnavailableMissing"));
    EXPECT_FALSE(log.Contains("Fetching data..."));

    // Start-up lines are dropped here, so the "got local config" line must come from the read that
    // follows.
    log.Clear();
    EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "f2,f1,u,a1,a2");
    EXPECT_EQ(DesignIds(), std::vector<std::string>{"ads:config:local:Interstitial"});
    EXPECT_TRUE(log.Contains("[ads]got local config"));
    EXPECT_TRUE(ConfigEvents().empty());  // the companion log is only used once configured
}

TEST_F(OrdersFixture, OneFetchIsActivatedAndLaterReadsReportRemoteDocuments) {
    Country("DE");
    // The interstitial document has no "de" member and is resolved through "default"; the
    // CoinReward one has "de" and no default. Together they cover both lookup steps.
    Server("success", {{"ad_inter", R"({"default":"u,a1"})"}, {"ad_mcoin", R"({"de":"f1,u"})"}});
    LogCapture log;
    AdsRemoteConfig::Init();
    // A single frame completes the dependency check but not the one-second fetch, which opens the
    // window where defaults are registered and no remote data exists.
    world->Step(1 / 60.f);  // dependency check done: configured, fetch under way
    EXPECT_TRUE(AdsRemoteConfig::isConfigured);
    EXPECT_TRUE(RemoteConfig::HasDefaultInstance());
    EXPECT_TRUE(log.Contains("[ads]RemoteConfig configured and ready!"));
    EXPECT_TRUE(log.Contains("[ads]Fetching data..."));
    EXPECT_EQ(ConfigEvents(), std::vector<std::string>{"[qv]init ads"});

    // Before the fetch lands the registered defaults (the built-in documents) are read.
    EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "a2,a1,f1,f2,u");
    EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::CoinReward), "f2,u,f1,a1,a2");
    // Though the service is configured, these reads count as local: the registered defaults carry
    // the "local" marker, and the marker decides, not the service state.
    EXPECT_EQ(DesignIds(),
              (std::vector<std::string>{"ads:config:local:Interstitial", "ads:config:local:CoinReward"}));

    world->StepSeconds(1.f);
    EXPECT_TRUE(log.Contains("[ads]Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("[ads]Remote data loaded and ready (last fetch time 2024-05-01 12:00:01)."));
    // Removes the reports from before the fetch, so the lists below start with the first read of
    // activated data.
    EventLog::Clear();
    EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "u,a1");
    EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::CoinReward), "f1,u");
    // A published "ad_mcoin" affects CoinReward alone; TrainReward has its own key and stays on
    // its registered default.
    EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::TrainReward),
              "f2,u,f1,a1,a2");  // not published
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a1,a2,f1,f2,u");
    EXPECT_EQ(DesignIds(),
              (std::vector<std::string>{"ads:config:remote:Interstitial", "ads:config:remote:CoinReward",
                                        "ads:config:local:TrainReward", "ads:config:local:Banner"}));
    EXPECT_EQ(ConfigEvents(), (std::vector<std::string>{"remote ad config", "remote ad config",
                                                        "local ad config", "local ad config"}));
    // The five reads after Init must not start another fetch.
    EXPECT_EQ(log.Count("Fetching data..."), 1);  // once per run
}

TEST_F(OrdersFixture, FetchesThatDoNotSucceedLeaveTheDefaultsInForce) {
    struct Case {
        const char* fetch;
        std::vector<std::string> lines;
    };
    // The log follows two separate results: how the call ended and what status the service
    // reports. "pending" therefore logs a completed fetch followed by a pending one, while
    // "canceled" and "faulted" have no status line.
    const Case cases[] = {
        {"failure", {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"throttled", {"Fetch encountered an error.", "Fetch throttled until 2024-05-01 13:00:01"}},
        {"pending", {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {"canceled", {"Fetch canceled."}},
        {"faulted", {"Fetch encountered an error."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fetch);
        // A run fetches once, so without a reset the later cases would reuse the first case's
        // outcome. Country, clock and server are set again afterwards because the reset comes
        // first.
        ResetServices();
        Country("TR");
        // Pins the clock so that the time in the throttled message is predictable.
        WallClock::SetSimulated(DateTime{2024, 5, 1, 12, 0, 0, 0}.ToUnixMs());
        Server(c.fetch, {{"ad_inter", R"({"default":"u"})"}});
        LogCapture log;
        InitAndFetch();
        std::vector<std::string> outcome;
        for (auto& line : log.Lines()) {
            // A match at position 0 makes rfind a prefix test.
            bool fetchLine = line.text.rfind("[ads]Fetch", 0) == 0 || line.text.rfind("[ads]Latest", 0) == 0;
            // Removes the five characters of "[ads]", so the lines compare directly with the
            // table. The "Fetching data..." line is skipped as it appears before any outcome.
            if (fetchLine && line.text != "[ads]Fetching data...") outcome.push_back(line.text.substr(5));
        }
        EXPECT_EQ(outcome, c.lines);
        EXPECT_FALSE(log.Contains("Remote data loaded"));
        // The served "u" must not leak through: Turkey keeps its built-in order.
        EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "f2,f1,u,a1,a2");
    }
}

TEST_F(OrdersFixture, RemoteDocumentsWithAndWithoutTheLocalMarker) {
    struct Case {
        const char* document;
        const char* order;
        std::vector<std::string> reads;  // "remote"/"local" per report, in order
        bool error;
    };
    // Each read names one document consulted. A usable remote order gives one report; a parsed
    // object without a usable order is reported and then followed by the built-in document, giving
    // two. Text that fails to parse or is not an object is not reported itself, so one "local"
    // remains. A missing member is normal, but a member of the wrong type is an error:
    // {"de":5,"default":"u"} does not go on to its own default.
    const Case cases[] = {
        {R"({"default":"u,a1"})", "u,a1", {"remote"}, false},
        {R"({"default":"u,a1","local":""})", "u,a1", {"local"}, false},
        {R"({"de":"f1","default":"u"})", "f1", {"remote"}, false},
        {R"({"fr":"f1"})", "a1,a2,f1,f2,u", {"remote", "local"}, false},
        {R"({"fr":"f1","local":""})", "a1,a2,f1,f2,u", {"local", "local"}, false},
        {R"({})", "a1,a2,f1,f2,u", {"remote", "local"}, false},
        {R"(not json)", "a1,a2,f1,f2,u", {"local"}, true},
        {R"()", "a1,a2,f1,f2,u", {"local"}, true},
        {R"(["de","f1"])", "a1,a2,f1,f2,u", {"local"}, true},
        {R"("f1")", "a1,a2,f1,f2,u", {"local"}, true},
        {R"({"de":5,"default":"u"})", "a1,a2,f1,f2,u", {"remote", "local"}, true},
        {R"({"default":null})", "a1,a2,f1,f2,u", {"remote", "local"}, true},
        {R"({"de":"f1"} trailing)", "a1,a2,f1,f2,u", {"local"}, true},
    };
    Country("DE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        ServeInterstitial(c.document);
        EventLog::Clear();
        LogCapture log;
        EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), c.order);
        std::vector<std::string> reads, designs;
        // Takes the first word of the event, so "remote ad config" becomes "remote".
        for (auto& e : ConfigEvents()) reads.push_back(e.substr(0, e.find(' ')));
        for (auto& r : reads) designs.push_back("ads:config:" + r + ":Interstitial");
        EXPECT_EQ(reads, c.reads);
        // The design events must tell the same story as the companion log, report by report and in
        // the same order.
        EXPECT_EQ(DesignIds(), designs);
        int errors = 0;
        for (auto& line : log.Lines()) {
            if (line.level != LogLevel::Error) continue;
            ++errors;
            // The key in the message tells a maintainer which published document is broken.
            EXPECT_NE(line.text.find("ad_inter"), std::string::npos) << line.text;
        }
        EXPECT_EQ(errors, c.error ? 1 : 0);
    }
}

TEST_F(OrdersFixture, HostileDocumentsAlwaysGiveADefinedOrder) {
    std::filesystem::path suite = std::filesystem::path(RAILFILL_TESTDATA) / "jsontestsuite";
    // The environment variable overrides the path compiled into the test, so a moved build can
    // still find its data.
    if (const char* env = std::getenv("RAILFILL_TESTDATA"))
        suite = std::filesystem::path(env) / "jsontestsuite";
    if (!std::filesystem::is_directory(suite)) GTEST_SKIP() << "no test data at " << suite;
    Country("DE");
    // Restoring the echo in a destructor also covers the early return of a failed ASSERT inside
    // the loop.
    struct Quiet {  // three hundred documents' worth of log lines stay off the console
        Quiet() { Log::SetEcho(false); }
        ~Quiet() { Log::SetEcho(true); }
    } quiet;
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(suite)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(name);
        ++files;
        // Binary mode keeps line endings and odd bytes exactly as stored, so the parser sees the
        // real input.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ServeInterstitial(text);
        LogCapture log;
        std::string order = AdsRemoteConfig::GetInterstitialOrder();
        int errors = 0;
        for (auto& line : log.Lines()) errors += line.level == LogLevel::Error ? 1 : 0;
        // The suite's file names begin with "n" for texts a parser must reject. Such a text has to
        // give the built-in default and exactly one error.
        if (name[0] == 'n') {
            EXPECT_EQ(order, AdsRemoteConfig::default_config);  // rejected documents are never read
            EXPECT_EQ(errors, 1);
        }
        // An order equal to the built-in default says nothing about its source, so the check is
        // limited to orders that differ from it.
        if (order != AdsRemoteConfig::default_config) {
            // Otherwise the order is one of the document's own texts, for the country or "default".
            Json doc = Json::parse(text);
            ASSERT_TRUE(doc.is_object());
            bool fromCountry = doc.contains("de") && doc["de"] == order;
            // "default" is accepted just when "de" is absent, since a present but unusable country
            // member leads to the built-in order instead.
            bool fromDefault = !doc.contains("de") && doc.contains("default") && doc["default"] == order;
            EXPECT_TRUE(fromCountry || fromDefault) << order;
        }
    }
    // An empty directory would otherwise pass without testing a single document.
    EXPECT_GT(files, 0);
}
