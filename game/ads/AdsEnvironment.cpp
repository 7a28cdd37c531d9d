/*
 * Answers the ad subsystem's questions about the rest of the game through one replaceable object.
 * Callers reach it through Current(), which reads a single process-wide slot; Set() swaps what the
 * slot holds. The default object keeps no state and forwards each call, with fallbacks for the
 * calls that need a live game object.
 */
#include "game/ads/AdsEnvironment.h"

#include "game/ads/AdsRemoteConfig.h"
#include "game/ads/UIBanner.h"
#include "game/analytics/GAWrapper.h"
#include "game/framework/CUtils.h"
#include "game/level/GamePlay.h"

namespace rf {
namespace {

class GameAdsEnvironment : public AdsEnvironment {
public:
    void InitRemoteConfig() override { AdsRemoteConfig::Init(); }
    std::string GetBannerOrder() override { return AdsRemoteConfig::GetBannerOrder(); }
    std::string GetInterstitialOrder() override { return AdsRemoteConfig::GetInterstitialOrder(); }
    std::string GetRewardedVideoOrder(AdPlacement placement) override {
        return AdsRemoteConfig::GetRewardedVideoOrder(placement);
    }

    bool ShowAd() override { return GAWrapper::ShowAd(); }
    int InterstitialStartLevel() override { return GAWrapper::InterstitialStartLevel(); }
    int InterstitialRuler() override { return GAWrapper::InterstitialRuler(); }
    int InterstitialLevel() override { return GAWrapper::InterstitialLevel(); }
    int InterstitialInterval() override { return GAWrapper::InterstitialInterval(); }
    bool IsShowUIBanner() override { return GAWrapper::IsShowUIBanner(); }

    // Without a GAWrapper instance no timer starts, and the matching stop below returns 0, so a
    // duration of 0 can also mean that nothing was timed.
    void StartRewardTimer(const std::string& adid) override {
        if (GAWrapper::Instance) GAWrapper::Instance->StartRewardTimer(adid);
    }
    int64_t StopRewardTimer(const std::string& adid) override {
        return GAWrapper::Instance ? GAWrapper::Instance->StopRewardTimer(adid) : 0;
    }
    void AdEvent(GAAdAction action, GAAdType type, const std::string& network,
                 const std::string& adUnit) override {
        GameAnalytics::NewAdEvent(action, type, network, adUnit);
    }
    void AdEvent(GAAdAction action, GAAdType type, const std::string& network, const std::string& adUnit,
                 int64_t duration) override {
        GameAnalytics::NewAdEvent(action, type, network, adUnit, duration);
    }

    // Without a game flow (tools, some tests) there is no level yet.
    int CurrentLevel() override { return GamePlay::Instance ? GamePlay::Instance->PacingLevel() : 0; }
    bool Debug() override { return GamePlay::DEBUG; }
    // Null both when there is no game flow and when the object held there is not a UIBanner, so
    // callers must check the result.
    UIBanner* GameUIBanner() override {
        return GamePlay::Instance ? dynamic_cast<UIBanner*>(GamePlay::Instance->UIBanner.Get()) : nullptr;
    }
    bool IsIpad() override { return CUtils::IsIpad(); }
};

// The function-local static is built on first use, so the slot is already filled whichever of
// Current() or Set() runs first.
std::unique_ptr<AdsEnvironment>& Installed() {
    static std::unique_ptr<AdsEnvironment> env = std::make_unique<GameAdsEnvironment>();
    return env;
}

}  // namespace

AdsEnvironment& AdsEnvironment::Current() {
    return *Installed();
}

// The slot takes ownership and the previous environment is destroyed here, so a reference kept
// from an earlier Current() dangles. Null installs a fresh default, which keeps the dereference in
// Current() valid.
void AdsEnvironment::Set(std::unique_ptr<AdsEnvironment> environment) {
    Installed() = environment ? std::move(environment) : std::make_unique<GameAdsEnvironment>();
}

}  // namespace rf
