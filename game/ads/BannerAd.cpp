/*
 * Runs the banner request loop on named, delayed invocations: Start schedules the first request,
 * Require hands it to the ad manager, and Callback picks the next step from the result. A failure
 * leads back to Require, a UnityAd success leads through RefreshUnityBanner to Require, and a
 * success from another network schedules nothing more here.
 */
#include "game/ads/BannerAd.h"

#include "game/ads/Ads.h"
#include "game/ads/AdsEnvironment.h"

namespace rf {
namespace {
constexpr float kFirstRequestSeconds = 3;
constexpr float kRetrySeconds = 0.5f;
constexpr float kUnityRefreshSeconds = 40;
}  // namespace

BannerAd* BannerAd::Instance = nullptr;

void BannerAd::Awake() {
    if (Instance && Instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(&gameObject());
    Instance = this;
    RegisterInvokable("Require", [this] { Require(); });
    RegisterInvokable("RefreshUnityBanner", [this] { RefreshUnityBanner(); });
}

void BannerAd::Start() {
    if (Instance != this) return;
    if (AdsEnvironment::Current().ShowAd()) Invoke("Require", kFirstRequestSeconds);
}

void BannerAd::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BannerAd::Require() {
    m_isRequiring = true;
    if (!Ads::Instance) {
        Log::Warning("[ads]BannerAd: no ad manager to ask for a banner");
        return;
    }
    // The Ref is tested when the result arrives, so a result for a component that has gone is
    // dropped.
    Ref<BannerAd> self(this);
    Ads::Instance->ShowBanner([self](bool succ, bool reward, rf::Advertiser ad) {
        if (self) self->Callback(succ, reward, ad);
    });
}

void BannerAd::Callback(bool succ, bool, rf::Advertiser ad) {
    m_isRequiring = false;
    if (!succ) {
        // A Require that is still pending is cancelled first, so a failure leaves one scheduled
        // request, not two.
        CancelInvoke("Require");
        Invoke("Require", kRetrySeconds);
    } else if (ad == rf::Advertiser::UnityAd) {
        Invoke("RefreshUnityBanner", kUnityRefreshSeconds);
    }
}

void BannerAd::RefreshUnityBanner() {
    if (Ads::Instance) Ads::Instance->HideBanner();
    Invoke("Require", kRetrySeconds);
}

}  // namespace rf
