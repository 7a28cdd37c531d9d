/*
 * Supplies the network order text for a placement and the player's country. Init checks the
 * service's dependencies, then ConfigureService registers the built-in documents as defaults and
 * starts a fetch, whose values take effect when FetchComplete activates them. The getters can be
 * called at any time: before isConfigured is set they read the built-in documents directly,
 * afterwards whatever the service holds. Both ways end in GetConfigStr, which picks the order by
 * country and falls back to default_config when the document cannot be used.
 */
#include "game/ads/AdsRemoteConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/device.h"
#include "engine/json.h"
#include "engine/log.h"
#include "game/ads/Logger.h"
#include "game/analytics/GAWrapper.h"
#include "sdk/analytics/GameAnalytics.h"
#include "sdk/android/AndroidBridge.h"
#include "sdk/remote_config/RemoteConfigAnalytics.h"

namespace rf {
namespace {
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string ToLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

const std::string AdsRemoteConfig::local = "local";
const std::string AdsRemoteConfig::ad_banner = "ad_banner";
const std::string AdsRemoteConfig::ad_inter = "ad_inter";
const std::string AdsRemoteConfig::ad_config = "ad_config";
bool AdsRemoteConfig::isConfigured = false;
DependencyStatus AdsRemoteConfig::dependencyStatus = DependencyStatus::UnavailableOther;

// Country keys must be lower case, because GetConfigStr lowers the device's code before the
// lookup. The presence of the "local" key marks a document as built in; a server document that
// carried it would be counted as local.
const std::string AdsRemoteConfig::local_banner_order_str = R"({
  "default": "a1,a2,f1,f2,u",
  "tr":      "a1,a2,f1,f2,u",
  "br":      "a1,a2,f1,f2,u",
  "us":      "a2,a1,f1,f2,u",
  "local":   ""
})";

const std::string AdsRemoteConfig::local_interstitial_order_str = R"({
  "default": "a2,a1,f1,f2,u",
  "tr":      "f2,f1,u,a1,a2",
  "br":      "a2,a1,u,f2,f1",
  "cn":      "u,f2,a1,a2,f1",
  "local":   ""
})";

const std::string AdsRemoteConfig::local_rewarded_video_order_str = R"({
  "default": "f2,u,f1,a1,a2",
  "tr":      "f2,u,f1,a1,a2,a3,f3",
  "br":      "f2,u,f1,a1,a2,a3,f3",
  "cn":      "u,f2,a1,a2,f1",
  "local":   ""
})";

const std::string AdsRemoteConfig::default_config = "a1,a2,f1,f2,u";

const std::map<AdPlacement, std::string> AdsRemoteConfig::ad_config_keys = {
    {AdPlacement::Banner, "ad_banner"},
    {AdPlacement::Interstitial, "ad_inter"},
    {AdPlacement::SkipReward, "ad_skip"},
    {AdPlacement::CoinReward, "ad_mcoin"},
    {AdPlacement::TrainReward, "ad_train"}};

// ---- start-up ----

void AdsRemoteConfig::Init() {
    // The continuation runs later on the main thread, so orders requested right after Init still
    // come from the built-in documents. If the check fails, isConfigured stays false and they
    // remain in use.
    RemoteConfig::CheckAndFixDependenciesAsync().ContinueOnMainThread([](const Task<DependencyStatus>& task) {
        dependencyStatus = task.IsCompleted() ? task.Result() : DependencyStatus::UnavailableOther;
        if (dependencyStatus == DependencyStatus::Available) {
            ConfigureService();
            RemoteConfig::DefaultInstance();
        } else {
            Logger::LogError(std::string("Could not resolve all remote config dependencies: ") +
                             ToString(dependencyStatus));
        }
    });
}

void AdsRemoteConfig::ConfigureService() {
    std::map<std::string, std::string> defaults = {{ad_banner, local_banner_order_str},
                                                   {ad_inter, local_interstitial_order_str},
                                                   {ad_config, local_rewarded_video_order_str}};
    // Banner and interstitial already have their own documents under the same keys, so this adds
    // the rewarded document for ad_skip, ad_mcoin and ad_train.
    for (auto& [placement, key] : ad_config_keys)
        if (!defaults.count(key)) defaults[key] = local_rewarded_video_order_str;
    RemoteConfig::SetDefaults(defaults);

    Logger::Log("RemoteConfig configured and ready!");
    // Set after SetDefaults, because from here on the getters ask the service, which must have a
    // document for every key even if the fetch never succeeds.
    isConfigured = true;
    RemoteConfigAnalytics::LogEvent("[qv]init ads");
    FetchDataAsync();
}

Task<bool> AdsRemoteConfig::FetchDataAsync() {
    Logger::Log("Fetching data...");
    // A cache lifetime of zero: always ask the server.
    Task<bool> task = RemoteConfig::FetchAsync(0);
    task.ContinueOnMainThread(&AdsRemoteConfig::FetchComplete);
    return task;
}

void AdsRemoteConfig::FetchComplete(const Task<bool>& task) {
    if (task.IsCanceled())
        Logger::Log("Fetch canceled.");
    else if (task.IsFaulted())
        Logger::Log("Fetch encountered an error.");
    else if (task.IsCompleted())
        Logger::Log("Fetch completed successfully!");

    // The task state above is just logged; the service's own status decides. Success alone
    // activates the fetched values, and in the other cases reads go on with the values in use
    // before.
    ConfigInfo info = RemoteConfig::Info();
    switch (info.Status) {
        case LastFetchStatus::Pending:
            Logger::Log("Latest Fetch call still pending.");
            return;
        case LastFetchStatus::Failure:
            if (info.FailureReason == FetchFailureReason::Throttled)
                Logger::Log("Fetch throttled until " + info.ThrottledEndTime.ToString());
            else if (info.FailureReason == FetchFailureReason::Error)
                Logger::Log("Fetch failed for unknown reason");
            return;
        case LastFetchStatus::Success:
            RemoteConfig::ActivateFetched();
            Logger::Log(
                Format("Remote data loaded and ready (last fetch time {0}).", {info.FetchTime.ToString()}));
            return;
    }
}

// ---- reading orders ----

std::string AdsRemoteConfig::GetBannerOrder() {
    std::string doc = isConfigured ? RemoteConfig::GetValueAsString(ad_banner) : local_banner_order_str;
    return GetConfigStr(doc, AdPlacement::Banner);
}

std::string AdsRemoteConfig::GetInterstitialOrder() {
    std::string doc = isConfigured ? RemoteConfig::GetValueAsString(ad_inter) : local_interstitial_order_str;
    return GetConfigStr(doc, AdPlacement::Interstitial);
}

std::string AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement placement) {
    std::string doc = isConfigured ? RemoteConfig::GetValueAsString(GetRemoteConfigKey(placement))
                                   : local_rewarded_video_order_str;
    return GetConfigStr(doc, placement);
}

std::string AdsRemoteConfig::GetRemoteConfigKey(AdPlacement placement) {
    auto it = ad_config_keys.find(placement);
    return it == ad_config_keys.end() ? std::string() : it->second;
}

// Looks for the country first, then for "default". With the built-in rewarded document, "TR" is
// lowered to "tr" and gives "f2,u,f1,a1,a2,a3,f3", while "DE" has no key and gets "f2,u,f1,a1,a2".
// Exceptions from parsing or reading end in default_config, so the caller gets an order text
// instead of an error.
std::string AdsRemoteConfig::GetConfigStr(const std::string& jsonText, AdPlacement placement) {
    std::string country = ToLower(GetISOCode());
    Logger::Log("country: " + country);
    std::string label = "order document " + GetRemoteConfigKey(placement);
    try {
        Json json = ParseJson(jsonText, label);
        JsonView doc(json, label);
        if (!doc.IsObject()) doc.Fail("expected an object");
        // Reported by content and not by where the text came from: a built-in document handed back
        // by the service as its default still counts as local.
        ConfigGetEvent(!doc.Has(local), placement);
        if (doc.Has(country)) return doc[country].String();
        if (doc.Has("default")) return doc["default"].String();
        ConfigGetEvent(false, placement);
        return default_config;
    } catch (const std::exception& e) {
        // Bad remote input is reported even while the ad log is switched off.
        Log::Error(Logger::Line(e.what()));
        ConfigGetEvent(false, placement);
        return default_config;
    }
}

void AdsRemoteConfig::ConfigGetEvent(bool remote, AdPlacement placement) {
    // The two analytics services start independently, so each has its own guard, and an early read
    // may reach one, both or neither. A remote CoinReward order is sent as
    // "ads:config:remote:CoinReward".
    if (isConfigured) RemoteConfigAnalytics::LogEvent(remote ? "remote ad config" : "local ad config");
    if (GAWrapper::Inited)
        GameAnalytics::NewDesignEvent(
            Format(remote ? "ads:config:remote:{0}" : "ads:config:local:{0}", {ToString(placement)}));
    Logger::Log(remote ? "got remote config" : "got local config");
}

// ---- country ----

std::string AdsRemoteConfig::GetISOCode() {
    std::string code;
    if (Device::IsAndroid())
        code = GetISOCodeOnAndroid();
    else if (Device::IsIOS())
        code = GetISOCodeOnIOS();
    else
        code = Device::Profile().country;  // the system's current region
    // "unknown" has no key in the built-in documents, so a device without a region gets their
    // "default" order.
    return IsBlank(code) ? "unknown" : code;
}

std::string AdsRemoteConfig::GetISOCodeOnAndroid() {
    AndroidJavaClass cls("java.util.Locale");
    AndroidJavaObject locale = cls.CallStaticObject("getDefault");
    // A Java locale may carry a language without a country; the empty string then becomes
    // "unknown" in GetISOCode.
    std::string country = locale.CallString("getCountry");
    std::string language = locale.CallString("getLanguage");
    Log::Info("Android lang: " + language + "_" + country);
    return country;
}

std::string AdsRemoteConfig::GetISOCodeOnIOS() {
    return {};
}

// Sends the getters back to the built-in documents until Init has succeeded again; defaults and
// values held by the service are not touched.
void AdsRemoteConfig::Reset() {
    isConfigured = false;
    dependencyStatus = DependencyStatus::UnavailableOther;
}

}  // namespace rf
