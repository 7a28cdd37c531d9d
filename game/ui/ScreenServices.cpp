/*
 * Forwards the screens' questions and requests to the global service instances. Each one is looked
 * up again on every call, so no pointer is kept here from one scene to the next. The ad calls test
 * Ads::Instance first and fall back to false, to doing nothing, or to answering the callback
 * themselves.
 */
#include "game/ui/ScreenServices.h"

#include "game/ads/Ads.h"
#include "game/analytics/GAWrapper.h"
#include "game/core/Game.h"
#include "game/feedback/AudioManager.h"
#include "game/level/GamePlay.h"
#include "game/player/User.h"

namespace rf::screens {

GAWrapper* Analytics() {
    return GAWrapper::Instance;
}

GamePlay* Flow() {
    return GamePlay::Instance.Get();
}

int CurrentLevel() {
    if (GamePlay* flow = Flow()) return flow->CurrentLevel();
    return Game::User().LevelNum();
}

bool UseALevel() {
    GAWrapper* ga = Analytics();
    return ga && ga->ABTest && ga->ABTest->UseALevel.Value();
}

// Asks the analytics side, not Ads, so true alone does not mean that a video can play;
// IsRewardedVideoReady answers that.
bool AdsOn() {
    return GAWrapper::ShowAd();
}

bool CanPlayInterstitial() {
    return Ads::Instance && Ads::Instance->CanPlayInterstitial();
}

void PlayedInterstitialAds() {
    if (Ads::Instance) Ads::Instance->PlayedInterstitialAds();
}

// Without an ads instance the callback runs before this returns, so a caller must have its own
// state ready before the call.
void ShowInterstitial(AdCallback callback) {
    if (Ads::Instance)
        Ads::Instance->ShowInterstitial(std::move(callback));
    else if (callback)
        callback(false, false, Advertiser::AdMob);
}

void ShowRewardedVideo(AdCallback callback, AdPlacement placement) {
    if (Ads::Instance)
        Ads::Instance->ShowRewardedVideo(std::move(callback), placement);
    else if (callback)
        callback(false, false, Advertiser::AdMob);
}

bool IsRewardedVideoReady(AdPlacement placement) {
    return Ads::Instance && Ads::Instance->IsRewardedVideoReady(placement);
}

void SetLastRewardVideoLevel(int level) {
    if (Ads::Instance) Ads::Instance->LastRewardVideoLevel = level;
}

void PlaySound(const std::string& clipName) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(clipName, 1);
}

}  // namespace rf::screens
