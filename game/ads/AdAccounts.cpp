/*
 * Keeps one process-wide set of ad accounts that starts from built-in values and can be overlaid
 * by JSON documents. Both loaders parse the document, copy the stored set, apply the document to
 * the copy and store the copy back only if nothing threw. AdMob::InitSdkParams copies its unit
 * lists out of Current, so a load has to come before it to reach those lists.
 */
#include "game/ads/AdAccounts.h"

#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources/resources.h"

namespace rf {
namespace {

// The static is built from BuiltIn on first use, and the reference lets Set and the loaders write
// to the same object that Current hands out.
AdAccounts& Stored() {
    static AdAccounts a = AdAccounts::BuiltIn();
    return a;
}

// The order of the array is kept, because a unit is later picked by its position in the list.
std::vector<std::string> ReadIds(const JsonView& v) {
    std::vector<std::string> ids;
    for (size_t i = 0; i < v.Size(); ++i) ids.push_back(v[i].String());
    return ids;
}

// Builds a fresh map, so the document's object replaces the stored one whole: naming only
// CoinReward also drops the stored TrainReward units.
std::map<AdPlacement, std::vector<std::string>> ReadRewarded(const JsonView& v) {
    if (!v.IsObject()) v.Fail("expected an object of placements");
    std::map<AdPlacement, std::vector<std::string>> out;
    for (auto it = v.Raw().begin(); it != v.Raw().end(); ++it) {
        bool known = false;
        for (auto p : {AdPlacement::SkipReward, AdPlacement::CoinReward, AdPlacement::TrainReward})
            if (it.key() == ToString(p)) {
                out[p] = ReadIds(v[it.key()]);
                known = true;
            }
        // A misspelt or non-rewarded placement is refused instead of being skipped, so it cannot
        // go unnoticed.
        if (!known)
            v[it.key()].Fail("unknown rewarded placement (expected SkipReward, CoinReward or TrainReward)");
    }
    return out;
}

void ReadTestUnits(const JsonView& v, AdTestUnits& units) {
    // The present value is passed as the fallback, so a member that is absent keeps what it had.
    units.banner = v.String("banner", units.banner);
    units.interstitial = v.String("interstitial", units.interstitial);
    units.rewarded = v.String("rewarded", units.rewarded);
}

// Changes the accounts member by member and can throw half-way, so callers must pass a copy. Only
// the names looked up here matter; other members are ignored.
void Apply(const JsonView& root, AdAccounts& a) {
    if (!root.IsObject()) root.Fail("expected an object");
    if (auto m = root.Find("AdMob")) {
        a.AdMob.appId = m->String("appId", a.AdMob.appId);
        if (auto v = m->Find("banner")) a.AdMob.banner = ReadIds(*v);
        if (auto v = m->Find("interstitial")) a.AdMob.interstitial = ReadIds(*v);
        if (auto v = m->Find("rewarded")) a.AdMob.rewarded = ReadRewarded(*v);
        if (auto t = m->Find("testUnits")) {
            if (auto v = t->Find("android")) ReadTestUnits(*v, a.AdMob.androidTestUnits);
            if (auto v = t->Find("ios")) ReadTestUnits(*v, a.AdMob.iosTestUnits);
        }
    }
    if (auto f = root.Find("FBAd")) {
        if (auto v = f->Find("banner")) a.FBAd.banner = ReadIds(*v);
        if (auto v = f->Find("interstitial")) a.FBAd.interstitial = ReadIds(*v);
        if (auto v = f->Find("rewarded")) a.FBAd.rewarded = ReadRewarded(*v);
    }
    if (auto u = root.Find("UnityAd")) {
        a.UnityAd.androidGameId = u->String("androidGameId", a.UnityAd.androidGameId);
        a.UnityAd.otherGameId = u->String("otherGameId", a.UnityAd.otherGameId);
        a.UnityAd.defaultGameId = u->String("defaultGameId", a.UnityAd.defaultGameId);
    }
}

}  // namespace

AdAccounts AdAccounts::BuiltIn() {
    AdAccounts a;
    const std::string admob = "ca-app-pub-7318296405120347";
    a.AdMob.appId = admob + "~4810257396";
    a.AdMob.banner = {admob + "/2093847561", admob + "/5920174836"};
    a.AdMob.interstitial = {admob + "/8472019365", admob + "/3158620947"};
    a.AdMob.rewarded[AdPlacement::CoinReward] = {admob + "/6607281934", admob + "/9173046528"};
    a.AdMob.rewarded[AdPlacement::TrainReward] = {admob + "/4285910673", admob + "/7749302815"};
    // The network's public test units.
    const std::string test = "ca-app-pub-3940256099942544";
    // These braces fill AdTestUnits by position: banner, interstitial, rewarded. Reordering that
    // struct's fields would silently swap the units.
    a.AdMob.androidTestUnits = {test + "/6300978111", test + "/1033173712", test + "/5224354917"};
    a.AdMob.iosTestUnits = {test + "/2934735716", test + "/4411468910", test + "/1712485313"};

    const std::string fb = "482913605718264_";
    a.FBAd.banner = {fb + "503817264590312", fb + "503817264590487"};
    a.FBAd.interstitial = {fb + "503817264590655", fb + "503817264590891"};
    a.FBAd.rewarded[AdPlacement::CoinReward] = {fb + "503817264591024", fb + "503817264591176"};
    a.FBAd.rewarded[AdPlacement::TrainReward] = {fb + "503817264591350", fb + "503817264591593"};

    a.UnityAd.androidGameId = "3861402";
    a.UnityAd.otherGameId = "3861403";
    a.UnityAd.defaultGameId = "3861400";
    return a;
}

const AdAccounts& AdAccounts::Current() {
    return Stored();
}
void AdAccounts::Set(const AdAccounts& accounts) {
    Stored() = accounts;
}

std::string AdAccounts::DefaultPath() {
    return Resources::Root() + "/sandbox/ad_accounts.json";
}

bool AdAccounts::LoadFile(const std::string& path) {
    try {
        Json json = ParseJsonFile(path);
        // Starting from the stored set, not from BuiltIn, lets successive loads add up. If AdMob
        // is fine but FBAd is malformed, the AdMob changes are lost along with the copy.
        AdAccounts a = Stored();
        Apply(JsonView(json, path), a);
        Stored() = a;
        return true;
    } catch (const JsonError& e) {
        Log::Error(std::string("ad accounts: ") + e.what() + "; the accounts stay as they were");
        return false;
    }
}

bool AdAccounts::LoadText(const std::string& text, const std::string& fileLabel) {
    try {
        Json json = ParseJson(text, fileLabel);
        AdAccounts a = Stored();
        // The label only names the source in error messages; no file is opened here.
        Apply(JsonView(json, fileLabel), a);
        Stored() = a;
        return true;
    } catch (const JsonError& e) {
        Log::Error(std::string("ad accounts: ") + e.what() + "; the accounts stay as they were");
        return false;
    }
}

}  // namespace rf
