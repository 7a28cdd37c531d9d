// The networks' account settings: their formats, the shipped file, bad files.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/log.h"
#include "game/ads/AdAccounts.h"

namespace rf {
namespace {

// AdAccounts::Set replaces what Current() returns for the whole process, so the built-in accounts
// go back after each test. Without this a test that sets or loads other ids would hand them to the
// next one.
struct AdAccountsTest : ::testing::Test {
    void TearDown() override { AdAccounts::Set(AdAccounts::BuiltIn()); }
};

// Joins the ids in one flat list and keeps repeated ones, which the caller needs to detect
// duplicates.
std::vector<std::string> AllIds(const std::vector<std::string>& a, const std::vector<std::string>& b,
                                const std::map<AdPlacement, std::vector<std::string>>& rewarded) {
    std::vector<std::string> ids = a;
    ids.insert(ids.end(), b.begin(), b.end());
    for (auto& [p, v] : rewarded) ids.insert(ids.end(), v.begin(), v.end());
    return ids;
}

TEST_F(AdAccountsTest, IdsHaveTheNetworksFormatsAndAreAllDifferent) {
    const AdAccounts a = AdAccounts::BuiltIn();
    // regex_match must cover the whole text, so an id with a stray blank or an extra digit fails.
    // A unit has a slash before its last ten digits, the app id a tilde.
    const std::regex admobUnit(R"(ca-app-pub-\d{16}/\d{10})");
    const std::regex fbPlacement(R"(\d{15}_\d{15})");
    const std::regex gameId(R"(\d{7})");
    EXPECT_TRUE(std::regex_match(a.AdMob.appId, std::regex(R"(ca-app-pub-\d{16}~\d{10})")));
    auto admob = AllIds(a.AdMob.banner, a.AdMob.interstitial, a.AdMob.rewarded);
    auto fb = AllIds(a.FBAd.banner, a.FBAd.interstitial, a.FBAd.rewarded);
    for (auto* ids : {&admob, &fb}) {
        EXPECT_EQ(ids->size(), 8u);
        // A set drops repeats, so equal sizes mean that no id occurs twice within one network.
        EXPECT_EQ(std::set<std::string>(ids->begin(), ids->end()).size(), ids->size());
    }
    for (auto& id : admob) EXPECT_TRUE(std::regex_match(id, admobUnit)) << id;
    for (auto& id : fb) EXPECT_TRUE(std::regex_match(id, fbPlacement)) << id;
    for (auto* t : {&a.AdMob.androidTestUnits, &a.AdMob.iosTestUnits})
        for (auto& id : {t->banner, t->interstitial, t->rewarded})
            EXPECT_TRUE(std::regex_match(id, admobUnit)) << id;
    EXPECT_EQ(a.AdMob.rewarded.count(AdPlacement::SkipReward), 0u);
    for (auto& id : {a.UnityAd.androidGameId, a.UnityAd.otherGameId, a.UnityAd.defaultGameId})
        EXPECT_TRUE(std::regex_match(id, gameId)) << id;
}

TEST_F(AdAccountsTest, ShippedFileHoldsTheBuiltInAccounts) {
    AdAccounts changed = AdAccounts::BuiltIn();
    // Two values are spoiled first. Otherwise the comparisons below would hold even if LoadFile
    // left the accounts as they were.
    changed.AdMob.banner = {"x"};
    changed.UnityAd.androidGameId = "0000000";
    AdAccounts::Set(changed);
    ASSERT_TRUE(AdAccounts::LoadFile(AdAccounts::DefaultPath()));
    const AdAccounts& now = AdAccounts::Current();
    const AdAccounts built = AdAccounts::BuiltIn();
    EXPECT_EQ(now.AdMob.banner, built.AdMob.banner);
    EXPECT_EQ(now.AdMob.rewarded, built.AdMob.rewarded);
    EXPECT_EQ(now.AdMob.iosTestUnits.rewarded, built.AdMob.iosTestUnits.rewarded);
    EXPECT_EQ(now.FBAd.rewarded, built.FBAd.rewarded);
    EXPECT_EQ(now.UnityAd.androidGameId, built.UnityAd.androidGameId);
}

TEST_F(AdAccountsTest, BadFileIsReportedWithItsEntryAndChangesNothing) {
    LogCapture log;
    // The AdMob part is valid and stands before the bad entry, so the check of the banner ids
    // below shows that a failed load does not apply the half it could read.
    EXPECT_FALSE(AdAccounts::LoadText(R"({"AdMob":{"banner":["a"]},"FBAd":{"rewarded":{"Coin":["1"]}}})",
                                      "ad_accounts.json"));
    EXPECT_TRUE(log.Contains("ad_accounts.json: FBAd.rewarded.Coin: unknown rewarded placement"));
    EXPECT_EQ(AdAccounts::Current().AdMob.banner, AdAccounts::BuiltIn().AdMob.banner);
    // The digits stand here as a JSON number, and only a quoted text is accepted for a game id.
    EXPECT_FALSE(AdAccounts::LoadText(R"({"UnityAd":{"androidGameId":3861402}})", "ad_accounts.json"));
    EXPECT_TRUE(log.Contains("ad_accounts.json: UnityAd.androidGameId: expected a text"));
}

}  // namespace
}  // namespace rf
