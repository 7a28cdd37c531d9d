#pragma once
// The adapter for the AdMob network: units per ad type (two each on Android,
// test units in debug mode), staggered preloads at start-up, one remembered
// task per ad type, and analytics ad events for every load, show and click.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdBase.h"
#include "sdk/ads/AdMobSdk.h"

namespace rf {

class AdMob : public AdBase {
public:
    AdMob();
    ~AdMob() override;

    const std::string Name = "admob";
    std::vector<std::string> unitid_banners;
    std::vector<std::string> interstitialIds;
    std::map<AdPlacement, std::vector<std::string>> rewardUnitIds;
    std::vector<std::unique_ptr<AdMobBannerView>> banners;
    std::vector<std::unique_ptr<AdMobInterstitialAd>> interstitials;
    std::map<AdPlacement, std::vector<std::unique_ptr<AdMobRewardedAd>>> rewards;
    // An Android account setting the SDK is configured with outside the game.
    std::string appId;

    rf::Advertiser Advertiser() const override { return rf::Advertiser::AdMob; }
    void InitSdkParams() override;
    Routine Init() override;
    bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    void OnDestroy() override;

    // The unit id for analytics; empty when the placement has none at idx.
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    void RequestInterstitial();
    void RequestRewardAd(AdPlacement placement);
    void OnInitComplete(const AdMobInitStatus& status);
    void SetSdkParamsDebug();

private:
    void AttachInterstitialHandlers(AdMobInterstitialAd& ad, int index);
    void AttachRewardedHandlers(AdMobRewardedAd& ad, AdPlacement placement, int index);
    void AttachBannerHandlers(AdMobBannerView& view, int index);

    std::shared_ptr<AdTask> m_bannerTask;
    std::shared_ptr<AdTask> m_interstitialTask;
    std::shared_ptr<AdTask> m_rewardedTask;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // guards SDK completions
};

}  // namespace rf
