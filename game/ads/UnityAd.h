#pragma once
// The adapter for the Unity Ads network, which works with one named placement
// per ad type ("banner", "video", and "mcoin" / "train" for the rewarded
// placements): the unit index of an order piece only shows in the log. Every
// outcome of a full-screen ad arrives through the SDK listener's finished event.
#include <map>
#include <memory>
#include <string>

#include "game/ads/AdBase.h"
#include "sdk/ads/UnityAdsSdk.h"

namespace rf {

class UnityAd : public AdBase, public UnityAdsListener {
public:
    UnityAd();
    ~UnityAd() override;

    const std::string Name = "Unity Ads";
    std::string gameId;
    std::string placementId_banner = "banner";
    std::string placementId_video = "video";
    std::map<AdPlacement, std::string> rewardIds;

    rf::Advertiser Advertiser() const override { return rf::Advertiser::UnityAd; }
    void InitSdkParams() override;
    Routine Init() override;
    bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;

    // For analytics: "video", "banner", or the placement's rewarded id (none: empty).
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    // The rewarded placement to show: its own, or the first one ("mcoin").
    std::string GetPlacementId(AdPlacement placement) const;
    bool IsRewardPlacementId(const std::string& placementId) const;

    void OnUnityAdsReady(const std::string& placementId) override;
    void OnUnityAdsDidError(const std::string& message) override;
    void OnUnityAdsDidStart(const std::string& placementId) override;
    void OnUnityAdsDidFinish(const std::string& placementId, UnityShowResult result) override;

private:
    std::shared_ptr<AdTask> m_bannerTask;
    std::shared_ptr<AdTask> m_interstitialTask;
    std::shared_ptr<AdTask> m_rewardedTask;
    bool m_listening = false;
};

}  // namespace rf
