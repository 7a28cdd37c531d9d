/*
 * Serves the three ad types through the Unity Ads SDK, with one id per placement, so idIdx selects
 * nothing and serves the log lines. InitSdkParams must run before Init, which starts the SDK,
 * registers this object as a listener and loads the video placements. A show call stores its task,
 * then either shows a ready ad or passes the task on. The outcome of a show comes back through
 * OnUnityAdsDidFinish, which picks the stored task by placement id.
 */
#include "game/ads/UnityAd.h"

#include "engine/device.h"
#include "engine/engine.h"
#include "game/ads/AdAccounts.h"
#include "game/ads/AdTask.h"
#include "game/ads/AdsEnvironment.h"
#include "game/ads/Logger.h"
#include "game/ads/UIBanner.h"

namespace rf {
namespace {
AdsEnvironment& Env() {
    return AdsEnvironment::Current();
}
}  // namespace

// The default game id holds until InitSdkParams picks the one for the platform.
UnityAd::UnityAd() : gameId(AdAccounts::Current().UnityAd.defaultGameId) {}

// Init can return before it registers the listener, so the flag pairs the removal with a real
// AddListener. Without the removal the SDK would be left with a pointer to a destroyed object.
UnityAd::~UnityAd() {
    if (m_listening) UnityAdsSdk::RemoveListener(this);
}

void UnityAd::InitSdkParams() {
    const auto& account = AdAccounts::Current().UnityAd;
    gameId = Device::IsAndroid() ? account.androidGameId : account.otherGameId;
    placementId_banner = "banner";
    placementId_video = "video";
    rewardIds = {{AdPlacement::CoinReward, "mcoin"}, {AdPlacement::TrainReward, "train"}};
}

Routine UnityAd::Init() {
    bool supported = UnityAdsSdk::IsSupported();
    Logger::Log("Advertisement.isSupported: " + BoolText(supported));
    if (!supported) co_return;
    Logger::Log(gameId);
    UnityAdsSdk::Initialize(gameId);
    UnityAdsSdk::AddListener(this);
    m_listening = true;
    UnityAdsSdk::Load(placementId_video);
    // The interstitial video is loaded at once and the rewarded ones 1 to 2.5 seconds later, which
    // spreads the requests.
    co_await WaitSeconds{Random::Range(1.f, 2.5f)};
    for (auto& [placement, id] : rewardIds) UnityAdsSdk::Load(id);
    Logger::Log(BoolText(UnityAdsSdk::IsInitialized()));
}

// A rewarded placement without an id gives an empty string here, while the overload without an
// index falls back to another placement's id.
std::string UnityAd::GetPlacementId(AdPlacement placement, int) const {
    if (placement == AdPlacement::Interstitial) return placementId_video;
    if (placement == AdPlacement::Banner) return placementId_banner;
    auto it = rewardIds.find(placement);
    return it == rewardIds.end() ? std::string() : it->second;
}

// A placement without its own id borrows the first entry of rewardIds, so a rewarded request still
// has a video to try. The result is empty only when there are no entries at all.
std::string UnityAd::GetPlacementId(AdPlacement placement) const {
    auto it = rewardIds.find(placement);
    if (it != rewardIds.end()) return it->second;
    return rewardIds.empty() ? std::string() : rewardIds.begin()->second;
}

bool UnityAd::IsRewardPlacementId(const std::string& placementId) const {
    for (auto& [placement, id] : rewardIds)
        if (id == placementId) return true;
    return false;
}

bool UnityAd::ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_bannerTask = task;
    if (!UnityAdsSdk::IsReady(placementId_banner)) {
        Env().AdEvent(GAAdAction::FailedShow, GAAdType::Banner, Name, placementId_banner);
        task->ReqNextAd();
        return false;
    }
    UnityAdsBanner::SetPosition(UnityBannerPosition::BottomCenter);
    UnityAdsBanner::Show(placementId_banner);
    Env().AdEvent(GAAdAction::Show, GAAdType::Banner, Name, placementId_banner);
    if (UIBanner* area = Env().GameUIBanner()) area->ResetSize(0);
    Logger::Log(Format("ShowBanner-done:{0}_{1}", {ToString(Advertiser()), std::to_string(idIdx)}));
    return true;
}

// Loads the placement again right after hiding it, so that a later ShowBanner can find it ready.
void UnityAd::HideBanner() {
    UnityAdsBanner::Hide(true);
    UnityAdsBanner::Load(placementId_banner);
}

bool UnityAd::ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_interstitialTask = task;
    bool ready = UnityAdsSdk::IsReady(placementId_video);
    Logger::Log("[ShowInterstitial] Advertisement.IsReady: " + BoolText(ready));
    if (!ready) {
        Env().AdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, Name, placementId_video);
        task->ReqNextAd();
        return false;
    }
    UnityAdsSdk::Show(placementId_video);
    Logger::Log("videoId show ----------------------- ");
    Env().AdEvent(GAAdAction::Show, GAAdType::Interstitial, Name, placementId_video);
    Logger::Log(Format("ShowInterstitial-done:{0}_{1}", {ToString(Advertiser()), std::to_string(idIdx)}));
    return true;
}

bool UnityAd::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_rewardedTask = task;
    // The overload with the fallback is used, so the id may belong to another placement.
    // OnUnityAdsDidFinish still recognises it, because it accepts any id held in rewardIds.
    std::string toShow = GetPlacementId(task->Placement);
    bool ready = UnityAdsSdk::IsReady(toShow);
    Logger::Log("[ShowRewardedVideo] Advertisement.IsReady: " + BoolText(ready));
    if (!ready) {
        Env().AdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, Name,
                      GetPlacementId(task->Placement, idIdx));
        task->ReqNextAd();
        return false;
    }
    // The true returned below means only that the show was requested; whether a reward is due is
    // decided when the video finishes.
    UnityAdsSdk::Show(toShow);
    Logger::Log("-------------------------------Show_UnityAd");
    Env().AdEvent(GAAdAction::Show, GAAdType::RewardedVideo, Name, GetPlacementId(task->Placement, idIdx));
    Logger::Log(Format("ShowRewardedVideo-done:{0}_{1}", {ToString(Advertiser()), std::to_string(idIdx)}));
    return true;
}

// Asks about the same id that ShowRewardedVideo would use, the fallback included.
bool UnityAd::IsRewardedVideoReady(AdPlacement placement) {
    return UnityAdsSdk::IsReady(GetPlacementId(placement));
}

// Readiness is asked for with IsReady at show time and the outcome is taken from
// OnUnityAdsDidFinish, so these events change no state.
void UnityAd::OnUnityAdsReady(const std::string&) {}
void UnityAd::OnUnityAdsDidError(const std::string&) {}
void UnityAd::OnUnityAdsDidStart(const std::string&) {}

void UnityAd::OnUnityAdsDidFinish(const std::string& placementId, UnityShowResult result) {
    if (placementId == placementId_banner) {
        if (!m_bannerTask) return;
        // A skipped result counts as success for a banner; only a failure asks for the next ad.
        if (result == UnityShowResult::Failed)
            m_bannerTask->ReqNextAd();
        else
            m_bannerTask->OnAdCompletedSuccess(rf::Advertiser::UnityAd);
    } else if (IsRewardPlacementId(placementId)) {
        switch (result) {
            case UnityShowResult::Failed:
                Logger::LogError("Video failed to show");
                if (m_rewardedTask) m_rewardedTask->ReqNextAd();
                break;
            case UnityShowResult::Skipped:
                Logger::LogWarning("Video was skipped - Do NOT reward the player");
                if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(false, rf::Advertiser::UnityAd);
                break;
            case UnityShowResult::Finished:
                Logger::Log("Video completed - Offer a reward to the player");
                if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, rf::Advertiser::UnityAd);
                // The reward event is sent only for a finished video, not for a skipped or failed
                // one, and it is sent even when no task is stored.
                Env().AdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, Name, placementId);
                break;
        }
        // Runs after each of the three results, a failure included, so the next request for this
        // placement can find a video ready.
        UnityAdsSdk::Load(placementId);
    } else if (placementId == placementId_video) {
        if (m_interstitialTask) {
            // Skipping an interstitial still completes its task, since no reward depends on
            // watching to the end.
            if (result == UnityShowResult::Failed)
                m_interstitialTask->ReqNextAd();
            else
                m_interstitialTask->OnAdCompletedSuccess(rf::Advertiser::UnityAd);
        }
        UnityAdsSdk::Load(placementId_video);
    }
}

}  // namespace rf
