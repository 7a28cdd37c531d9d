/*
 * Gives ad types, networks and placements the names used in log lines and analytics events;
 * AdsRemoteConfig builds event ids from the placement names, so changing a string here changes
 * those ids. A value that matches no case falls out of its switch and is returned as its number,
 * so static_cast<AdType>(7) gives "7".
 */
#include "game/ads/AdTypes.h"

namespace rf {

std::string ToString(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::RewardedVideo:
            return "RewardedVideo";
    }
    return std::to_string(static_cast<int>(type));
}

std::string ToString(Advertiser ad) {
    switch (ad) {
        case Advertiser::AdMob:
            return "AdMob";
        case Advertiser::UnityAd:
            return "UnityAd";
        case Advertiser::FBAd:
            return "FBAd";
    }
    return std::to_string(static_cast<int>(ad));
}

std::string ToString(AdPlacement placement) {
    switch (placement) {
        case AdPlacement::Banner:
            return "Banner";
        case AdPlacement::Interstitial:
            return "Interstitial";
        case AdPlacement::SkipReward:
            return "SkipReward";
        case AdPlacement::CoinReward:
            return "CoinReward";
        case AdPlacement::TrainReward:
            return "TrainReward";
    }
    return std::to_string(static_cast<int>(placement));
}

}  // namespace rf
