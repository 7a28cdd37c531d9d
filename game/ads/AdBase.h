#pragma once
// One ad network as the task chain sees it. The three adapters (AdMob, FBAd,
// UnityAd) derive from this; the base versions of the show operations give up
// at once, so a network that does not serve a kind of ad hands the task on.
#include <memory>

#include "engine/routine.h"
#include "game/ads/AdTypes.h"

namespace rf {

class AdTask;

class AdBase {
public:
    virtual ~AdBase() = default;

    // Which network this adapter drives.
    virtual rf::Advertiser Advertiser() const = 0;
    // Fills the unit ids for the running platform; called once, right after creation.
    virtual void InitSdkParams() = 0;
    // Starts the network's SDK and preloads ads; the ad manager runs it once.
    virtual Routine Init() = 0;

    // Each show operation remembers the task and later reports to it either one
    // ReqNextAd() (cannot deliver) or OnAdCompletedSuccess (delivered). The
    // result (the show or load was started) is informative only.
    virtual bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx);
    virtual void HideBanner() {}
    virtual bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx);
    virtual bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx);
    // Whether any unit of this network for the placement holds a loaded video.
    virtual bool IsRewardedVideoReady(AdPlacement placement);
    // Releases every SDK object; called when the ad manager goes away.
    virtual void OnDestroy() {}
};

// One entry of a network order: the network to ask and which of its units.
struct AdShow {
    rf::AdBase* AdBase = nullptr;  // owned by the ad manager
    int IdIdx = 0;
};

}  // namespace rf
