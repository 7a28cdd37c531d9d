#pragma once
// The adapter for the Audience Network: placement ids per ad type (two each on
// Android), interstitials loaded at start-up, rewarded videos built after
// staggered waits, banners made anew for every request, one remembered task
// per ad type, and analytics ad events. The ad manager's built-in setting
// keeps this network away from banners; its banner operations work all the same.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdBase.h"
#include "sdk/ads/AudienceNetworkSdk.h"

namespace rf {

class FBAd : public AdBase {
public:
    FBAd();
    ~FBAd() override;

    const std::string Name = "fb ad";
    std::vector<std::string> id_banners;
    std::vector<std::string> id_interstitials;
    std::map<AdPlacement, std::vector<std::string>> rewardIds;
    std::vector<std::unique_ptr<AudienceAdView>> banners;  // entries may be empty
    std::vector<std::unique_ptr<AudienceInterstitialAd>> interstitialAds;
    std::map<AdPlacement, std::vector<std::unique_ptr<AudienceRewardedVideoAd>>> rewards;

    rf::Advertiser Advertiser() const override { return rf::Advertiser::FBAd; }
    void InitSdkParams() override;
    Routine Init() override;
    bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    void OnDestroy() override;

    std::string GetPlacementId(AdPlacement placement, int idx) const;
    void InitInterstitial();
    void LoadInterstitial();
    std::vector<std::unique_ptr<AudienceRewardedVideoAd>> InitRewardedVideoOne(
        AdPlacement adsPos, const std::vector<std::string>& rewardedvideo_placement_ids);

private:
    SceneObject* Host() const;
    void AttachBannerHandlers(AudienceAdView& view, int index);

    std::shared_ptr<AdTask> m_bannerTask;
    std::shared_ptr<AdTask> m_interstitialTask;
    std::shared_ptr<AdTask> m_rewardedTask;
};

}  // namespace rf
