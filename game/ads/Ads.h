#pragma once
// The game's single entry point for advertising. It owns one adapter per ad
// network, turns the remote network orders into candidate lists per ad type
// and rewarded placement, answers show requests through AdTask chains, paces
// interstitials and holds the banner geometry.
//
// Requesters:
//   Ads::Instance->ShowInterstitial(cb)            after asking CanPlayInterstitial();
//                                                  on success call PlayedInterstitialAds()
//   Ads::Instance->ShowRewardedVideo(cb, placement) grant only when isReqSucc && isRewarded
//   Ads::Instance->IsRewardedVideoReady(placement)  to show or hide video buttons
//   Ads::Instance->ShowBanner(cb) / HideBanner()    the banner keeper
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "game/ads/AdBase.h"
#include "game/ads/AdTask.h"
#include "game/ads/AdTypes.h"

namespace rf {

class Ads : public Component {
public:
    // Fixed when the manager is made; they never change afterwards.
    struct Setup {
        std::vector<rf::Advertiser> adDisabled;
        std::vector<rf::Advertiser> bannerDisabled{rf::Advertiser::FBAd};
        std::vector<rf::Advertiser> interstitialDisabled;
        std::vector<rf::Advertiser> rewardedVideoDisabled;
        std::vector<AdPlacement> rewardedVideoPlacements{AdPlacement::CoinReward, AdPlacement::TrainReward};
        // Real seconds a network may take beyond its own show time before its request is
        // answered as not shown.
        float watchdogSeconds = 10;
        // The adapters to create, in order; empty: AdMob, FBAd, UnityAd.
        std::function<std::vector<std::unique_ptr<AdBase>>()> makeAdapters;
    };

    static Ads* Instance;

    // Banner geometry in UI units; the adapters and the banner layout rewrite the height.
    static float BannerHeight;
    static float BannerTopMargin;
    static float BannerBottomMargin;
    static float BannerAreaHeight() { return BannerHeight + BannerTopMargin + BannerBottomMargin; }

    Ads();
    explicit Ads(Setup setup);

    // Level on which the player last used a rewarded video (set by some requesters; not saved).
    int LastRewardVideoLevel = 0;
    const std::vector<rf::Advertiser> adDisabled;
    const std::vector<rf::Advertiser> bannerDisabled;
    const std::vector<rf::Advertiser> interstitialDisabled;
    const std::vector<rf::Advertiser> rewardedVideoDisabled;
    const std::vector<AdPlacement> rewardedVideoPlacements;

    void ShowBanner(AdCallback callback);
    void HideBanner();
    void ShowInterstitial(AdCallback callback);
    void ShowRewardedVideo(AdCallback callback, AdPlacement placement);
    bool IsRewardedVideoReady(AdPlacement placement);
    // The pacing rule: may an interstitial be shown now?
    bool CanPlayInterstitial() const;
    // An interstitial was just shown: pacing counts from now and this level.
    void PlayedInterstitialAds();
    bool IsShowUIBanner() const;

    // How long a request waits for a network's answer: the network's own show time
    // for the ad type (its load time for banners) plus the watchdog margin.
    float WatchdogSeconds(rf::Advertiser network, rf::AdType type) const;
    // The task chain drops an answered task from the live list.
    void OnTaskCompleted(AdTask* task);
    void Init();
    void InitControl();

    // An order text ("a1,a2,f1,f2,u") as entries, into the scratch list.
    const std::vector<AdShow>& ParseCfg(const std::string& cs);
    void SortBanner();
    void SortInterstitial();
    void SortRewardedVideo();

    // Read access for the layers above and for tests.
    const std::vector<std::unique_ptr<AdBase>>& Adapters() const { return m_ads; }
    const std::vector<AdShow>& BannerAds() const { return *m_bannerAds; }
    const std::vector<AdShow>& InterstitialAds() const { return *m_interstitialAds; }
    // The rewarded order stored under the placement, or none.
    AdShowList RewardedVideoAds(AdPlacement placement) const;
    const std::vector<std::shared_ptr<AdTask>>& LiveTasks() const { return m_tasks; }
    // "AdMob_0,AdMob_1,UnityAd_0"
    static std::string Describe(const std::vector<AdShow>& list);

    void Awake() override;
    void OnDestroy() override;

private:
    void StartTask(rf::AdType type, const AdShowList& list, AdCallback callback, AdPlacement placement);
    std::vector<AdShow> Filtered(const std::vector<rf::Advertiser>& disabled) const;

    Setup m_setup;
    std::vector<std::unique_ptr<AdBase>> m_ads;
    std::vector<std::unique_ptr<AdBase>> m_retired;  // replaced by a later Init()
    AdShowList m_bannerAds = std::make_shared<std::vector<AdShow>>();
    AdShowList m_interstitialAds = std::make_shared<std::vector<AdShow>>();
    // In the order the placements were first stored: "the list stored first" matters.
    std::vector<std::pair<AdPlacement, AdShowList>> m_rewardedVideoAds;
    std::vector<AdShow> m_tmp;
    std::vector<std::shared_ptr<AdTask>> m_tasks;
    std::optional<std::string> m_lastBannerCfg;
    std::optional<std::string> m_lastInterstitialCfg;
    std::map<AdPlacement, std::string> m_lastRewardedVideoCfg;
    int64_t m_lastInterstitialTime = 0;  // wall clock, milliseconds
    int m_lastInterstitialLevel = -100;
};

}  // namespace rf
