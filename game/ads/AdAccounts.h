#pragma once
// The game's accounts at the three ad networks: app ids, ad unit and placement
// ids and game ids. They are settings, not secrets: the built-in values can be
// replaced from a JSON file of this shape (every member optional):
//
//   {"AdMob":{"appId":"ca-app-pub-…~…","banner":["…"],"interstitial":["…"],
//             "rewarded":{"CoinReward":["…"],"TrainReward":["…"]},
//             "testUnits":{"android":{"banner":"…","interstitial":"…","rewarded":"…"},"ios":{…}}},
//    "FBAd":{"banner":["…"],"interstitial":["…"],"rewarded":{"CoinReward":["…"]}},
//    "UnityAd":{"androidGameId":"…","otherGameId":"…","defaultGameId":"…"}}
#include <map>
#include <string>
#include <vector>

#include "game/ads/AdTypes.h"

namespace rf {

struct AdTestUnits {
    std::string banner, interstitial, rewarded;
};

struct AdAccounts {
    struct AdMobAccount {
        std::string appId;  // Android
        std::vector<std::string> banner, interstitial;
        std::map<AdPlacement, std::vector<std::string>> rewarded;
        AdTestUnits androidTestUnits, iosTestUnits;
    } AdMob;
    struct FBAdAccount {
        std::vector<std::string> banner, interstitial;
        std::map<AdPlacement, std::vector<std::string>> rewarded;
    } FBAd;
    struct UnityAdAccount {
        std::string androidGameId, otherGameId, defaultGameId;
    } UnityAd;

    static AdAccounts BuiltIn();
    static const AdAccounts& Current();
    static void Set(const AdAccounts& accounts);
    // Replaces the members the file gives. A file that cannot be used is
    // reported with its path and entry, and nothing is changed.
    static bool LoadFile(const std::string& path);
    static bool LoadText(const std::string& text, const std::string& fileLabel);
    static std::string DefaultPath();  // assets/sandbox/ad_accounts.json
};

}  // namespace rf
