#pragma once
// The ad subsystem's shared vocabulary: ad types, networks and placements.
// Their names appear in log lines and analytics events exactly as written here.
#include <functional>
#include <string>

namespace rf {

enum class AdType { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

enum class Advertiser { AdMob = 0, UnityAd = 1, FBAd = 2 };

// Where an ad is used; the last three are the rewarded placements.
enum class AdPlacement { Banner = 0, Interstitial = 1, SkipReward = 2, CoinReward = 3, TrainReward = 4 };

std::string ToString(AdType type);
std::string ToString(Advertiser ad);
std::string ToString(AdPlacement placement);

// The one answer to every ad request. `ad` means nothing when isReqSucc is false.
using AdCallback = std::function<void(bool isReqSucc, bool isRewarded, Advertiser ad)>;

}  // namespace rf
