#pragma once
// The ad network orders, per country, from the remote configuration service
// with built-in documents as its defaults. Each order document maps lower-case
// country codes (and "default") to an order text such as "a1,a2,f1,f2,u"; only
// the built-in documents carry the marker member "local", so a read can tell
// which kind it got and report it. The service is fetched once per run and what
// it fetched is activated; orders are read anew at every request.
#include <map>
#include <string>

#include "game/ads/AdTypes.h"
#include "sdk/remote_config/RemoteConfig.h"

namespace rf {

class AdsRemoteConfig {
public:
    static const std::string local;
    static const std::string ad_banner;
    static const std::string ad_inter;
    static const std::string ad_config;
    static bool isConfigured;  // set once the service is configured; never cleared during a run
    static DependencyStatus dependencyStatus;
    static const std::string local_banner_order_str;
    static const std::string local_interstitial_order_str;
    static const std::string local_rewarded_video_order_str;  // for every rewarded placement
    static const std::string default_config;                  // when a document cannot be used
    static const std::map<AdPlacement, std::string> ad_config_keys;

    // Starts the service: dependency check, defaults, one fetch and activation.
    static void Init();
    static std::string GetBannerOrder();
    static std::string GetInterstitialOrder();
    static std::string GetRewardedVideoOrder(AdPlacement placement);
    static std::string GetRemoteConfigKey(AdPlacement placement);
    static Task<bool> FetchDataAsync();

    // Back to the unconfigured state of a fresh run (tests).
    static void Reset();

private:
    static void ConfigureService();
    static void FetchComplete(const Task<bool>& task);
    static std::string GetISOCode();
    static std::string GetISOCodeOnAndroid();
    static std::string GetISOCodeOnIOS();
    static std::string GetConfigStr(const std::string& jsonText, AdPlacement placement);
    static void ConfigGetEvent(bool remote, AdPlacement placement);
};

}  // namespace rf
