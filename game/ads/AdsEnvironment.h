#pragma once
// What the ad subsystem reads from and reports to the rest of the game: the
// remote ad configuration (network orders), the analytics facade (remote
// values, reward timers, ad events) and the game flow (current level, debug
// switch, UI banner area). The game's own environment forwards to
// AdsRemoteConfig, GAWrapper, GameAnalytics, GamePlay and CUtils; tests
// install their own.
#include <cstdint>
#include <memory>
#include <string>

#include "game/ads/AdTypes.h"
#include "sdk/analytics/GameAnalytics.h"

namespace rf {

class UIBanner;

class AdsEnvironment {
public:
    virtual ~AdsEnvironment() = default;

    // Remote ad configuration.
    virtual void InitRemoteConfig() = 0;
    virtual std::string GetBannerOrder() = 0;
    virtual std::string GetInterstitialOrder() = 0;
    virtual std::string GetRewardedVideoOrder(AdPlacement placement) = 0;

    // Remote values of the analytics facade, read anew at every call.
    virtual bool ShowAd() = 0;                 // "show_ad", default 1
    virtual int InterstitialStartLevel() = 0;  // "in_startlv", default 3
    virtual int InterstitialRuler() = 0;       // "in_ruler", default 0
    virtual int InterstitialLevel() = 0;       // "in_played", default 1
    virtual int InterstitialInterval() = 0;    // "in_interval", default 25
    virtual bool IsShowUIBanner() = 0;         // "banner", default 0

    // Rewarded-video timing and the analytics service's ad events.
    virtual void StartRewardTimer(const std::string& adid) = 0;
    virtual int64_t StopRewardTimer(const std::string& adid) = 0;
    virtual void AdEvent(GAAdAction action, GAAdType type, const std::string& network,
                         const std::string& adUnit) = 0;
    virtual void AdEvent(GAAdAction action, GAAdType type, const std::string& network,
                         const std::string& adUnit, int64_t duration) = 0;

    // Game flow.
    // The level the pacing counts in: the level played, one more per replay or daily won.
    virtual int CurrentLevel() = 0;
    virtual bool Debug() = 0;
    virtual UIBanner* GameUIBanner() = 0;  // may be none
    virtual bool IsIpad() = 0;

    static AdsEnvironment& Current();
    // nullptr puts the game's own environment back.
    static void Set(std::unique_ptr<AdsEnvironment> environment);
};

}  // namespace rf
