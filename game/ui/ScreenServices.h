#pragma once
// What the screens ask of the game's services, each answer safe when a
// service is absent (a test scene, a scene built without ads or analytics):
// no event is sent, no interstitial may play, and an ad request is answered
// at once as not obtained, so the screen carries on as after a failed ad.
#include <string>

#include "game/ads/AdTypes.h"

namespace rf {

class GAWrapper;
class GamePlay;

namespace screens {

// The live analytics facade, or nullptr.
GAWrapper* Analytics();
// The live game flow, or nullptr.
GamePlay* Flow();
// The level the game flow is in; the profile's level number without one.
int CurrentLevel();

// The A/B flag: true puts the interstitial behind the success screen's next button.
bool UseALevel();
// The remote switch for ads ("show_ad"); off, no control offers a video.
bool AdsOn();
bool CanPlayInterstitial();
void PlayedInterstitialAds();
void ShowInterstitial(AdCallback callback);
void ShowRewardedVideo(AdCallback callback, AdPlacement placement);
bool IsRewardedVideoReady(AdPlacement placement);
void SetLastRewardVideoLevel(int level);

// A one-shot sound at volume 1.
void PlaySound(const std::string& clipName);

}  // namespace screens
}  // namespace rf
