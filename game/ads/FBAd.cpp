/*
 * Serves banners, interstitials and rewarded videos through the Audience Network SDK.
 * InitSdkParams must fill the id lists before Init, which builds and loads the full-screen ads
 * from them. A show call stores its task, tries the ad at the given index and either returns true
 * or passes the task on with ReqNextAd. Later results arrive through handlers attached when an ad
 * is created; they report to the task stored last for that ad type, not to one bound to the ad.
 */
#include "game/ads/FBAd.h"

#include <algorithm>

#include "engine/device.h"
#include "engine/engine.h"
#include "game/ads/AdAccounts.h"
#include "game/ads/AdTask.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsEnvironment.h"
#include "game/ads/Logger.h"
#include "game/ads/UIBanner.h"

namespace rf {
namespace {
AdsEnvironment& Env() {
    return AdsEnvironment::Current();
}
// The sign is tested before the cast to an unsigned type: with size 2, indexes 0 and 1 pass while
// -1 and 2 fail.
bool ValidIndex(int idx, size_t size) {
    return idx >= 0 && static_cast<size_t>(idx) < size;
}
}  // namespace

FBAd::FBAd() = default;
FBAd::~FBAd() = default;

// SDK ad objects are registered on the ad manager's scene object; the result is null when there is
// no manager.
SceneObject* FBAd::Host() const {
    return Ads::Instance ? &Ads::Instance->gameObject() : nullptr;
}

// On other platforms the id lists keep their empty defaults, so Init builds no ads and ShowBanner
// passes its task on.
void FBAd::InitSdkParams() {
    if (!Device::IsAndroid()) return;
    const auto& account = AdAccounts::Current().FBAd;
    id_banners = account.banner;
    id_interstitials = account.interstitial;
    rewardIds = account.rewarded;
}

Routine FBAd::Init() {
    InitInterstitial();
    LoadInterstitial();
    // A random wait of 1 to 2.5 seconds keeps the rewarded loads from starting together with the
    // interstitial ones.
    co_await WaitSeconds{Random::Range(1.f, 2.5f)};
    // The manager can go away during the wait, so it is checked again before its placement list is
    // read.
    if (!Ads::Instance) co_return;
    // Taken as a copy because the loop suspends between placements, and the manager's own list
    // could change or disappear meanwhile.
    std::vector<AdPlacement> placements = Ads::Instance->rewardedVideoPlacements;
    for (AdPlacement placement : placements) {
        auto ids = rewardIds.find(placement);
        // A placement without ids gets no entry in rewards, so IsRewardedVideoReady answers false
        // for it and ShowRewardedVideo fails over to the next ad.
        if (ids == rewardIds.end() || ids->second.empty()) continue;
        rewards[placement] = InitRewardedVideoOne(placement, ids->second);
        co_await WaitSeconds{Random::Range(1.f, 2.5f)};
    }
}

// An unknown placement or an index outside its list gives an empty string. With two banner ids,
// index 1 gives the second id and index 2 gives the empty string.
std::string FBAd::GetPlacementId(AdPlacement placement, int idx) const {
    const std::vector<std::string>* ids = nullptr;
    if (placement == AdPlacement::Interstitial) {
        ids = &id_interstitials;
    } else if (placement == AdPlacement::Banner) {
        ids = &id_banners;
    } else {
        auto it = rewardIds.find(placement);
        if (it != rewardIds.end()) ids = &it->second;
    }
    if (!ids || !ValidIndex(idx, ids->size())) return "";
    return (*ids)[static_cast<size_t>(idx)];
}

// ---- interstitials ----

void FBAd::InitInterstitial() {
    // Starting from an empty list keeps position i here matched to position i in id_interstitials,
    // which LoadInterstitial and ShowInterstitial rely on.
    interstitialAds.clear();
    for (const std::string& id : id_interstitials) {
        auto ad = std::make_unique<AudienceInterstitialAd>(id);
        ad->Register(Host());
        // The id is captured by value because the handler outlives the loop that supplies it.
        ad->InterstitialAdDidLoad.Add([this, id] {
            Logger::Log("Interstitial ad loaded.");
            Env().AdEvent(GAAdAction::Loaded, GAAdType::Interstitial, Name, id);
        });
        // A failed load is only logged; the slot is tried again at the next LoadInterstitial,
        // which follows a close or a failed show.
        ad->InterstitialAdDidFailWithError.Add([](const std::string& error) {
            Logger::Log("Interstitial ad failed to load with error: " + error);
        });
        ad->InterstitialAdWillLogImpression.Add([] { Logger::Log("Interstitial ad logged impression."); });
        ad->InterstitialAdDidClick.Add([this, id] {
            Logger::Log("Interstitial ad clicked.");
            Env().AdEvent(GAAdAction::Clicked, GAAdType::Interstitial, Name, id);
        });
        ad->InterstitialAdDidClose.Add([this] {
            Logger::Log("Interstitial ad closed.");
            // Closing counts as completion for an interstitial. The reload afterwards prepares an
            // ad for the next request.
            if (m_interstitialTask) m_interstitialTask->OnAdCompletedSuccess(rf::Advertiser::FBAd);
            LoadInterstitial();
        });
        interstitialAds.push_back(std::move(ad));
    }
}

void FBAd::LoadInterstitial() {
    for (size_t i = 0; i < interstitialAds.size(); ++i) {
        // Ads that are still loaded are left alone: if the first of two is valid, only the second
        // is requested.
        if (interstitialAds[i]->IsValid()) continue;
        Env().AdEvent(GAAdAction::Request, GAAdType::Interstitial, Name,
                      GetPlacementId(AdPlacement::Interstitial, static_cast<int>(i)));
        interstitialAds[i]->LoadAd();
    }
}

bool FBAd::ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) {
    // Stored before Show, so a handler that fires during that call already finds this task.
    m_interstitialTask = task;
    std::string id = GetPlacementId(task->Placement, idIdx);
    if (ValidIndex(idIdx, interstitialAds.size()) && interstitialAds[static_cast<size_t>(idIdx)]->IsValid()) {
        // A show the SDK refuses is not shown: it fails like an ad that is not loaded.
        if (interstitialAds[static_cast<size_t>(idIdx)]->Show()) {
            Env().AdEvent(GAAdAction::Show, GAAdType::Interstitial, Name, id);
            Logger::Log(
                Format("ShowInterstitial-done:{0}_{1}", {ToString(Advertiser()), std::to_string(idIdx)}));
            return true;
        }
        Logger::Log("Interstitial ad failed to show.");
    }
    // An index out of range, an ad that is not loaded and a refused show all end here. The reload
    // serves a later request; the present task does not wait for it.
    LoadInterstitial();
    Env().AdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, Name, id);
    task->ReqNextAd();
    return false;
}

// ---- rewarded videos ----

std::vector<std::unique_ptr<AudienceRewardedVideoAd>> FBAd::InitRewardedVideoOne(
    AdPlacement, const std::vector<std::string>& rewardedvideo_placement_ids) {
    std::vector<std::unique_ptr<AudienceRewardedVideoAd>> out;
    for (const std::string& id : rewardedvideo_placement_ids) {
        auto ad = std::make_unique<AudienceRewardedVideoAd>(id);
        // The close handler needs the ad after ownership has moved into the vector. Moving the
        // unique_ptr does not move the ad itself, so this pointer stays valid for as long as the
        // ad lives.
        AudienceRewardedVideoAd* raw = ad.get();
        ad->Register(Host());
        ad->RewardedVideoAdDidLoad.Add([this, id] {
            Logger::Log("RewardedVideo ad loaded.");
            Env().AdEvent(GAAdAction::Loaded, GAAdType::RewardedVideo, Name, id);
        });
        ad->RewardedVideoAdDidFailWithError.Add([](const std::string& error) {
            Logger::Log("RewardedVideo ad failed to load with error: " + error);
        });
        ad->RewardedVideoAdWillLogImpression.Add([] { Logger::Log("RewardedVideo ad logged impression."); });
        ad->RewardedVideoAdDidClick.Add([this, id] {
            Logger::Log("RewardedVideo ad clicked.");
            Env().AdEvent(GAAdAction::Clicked, GAAdType::RewardedVideo, Name, id);
        });
        // Complete and succeed both report true and close reports false, so one viewing can send
        // the task several reports, in the order the SDK raises the events.
        ad->RewardedVideoAdComplete.Add([this] {
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, rf::Advertiser::FBAd);
            Logger::Log("RewardedVideo ad complete.");
        });
        ad->RewardedVideoAdDidSucceed.Add([this, id] {
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, rf::Advertiser::FBAd);
            Env().AdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, Name, id);
            Logger::Log("RewardedVideo ad Succeed.");
        });
        ad->RewardedVideoAdDidClose.Add([this, raw, id] {
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(false, rf::Advertiser::FBAd);
            Logger::Log("RewardedVideo ad closed.");
            // The closed ad is loaded again in place, so the same slot serves the next request
            // without a new object or new handlers.
            raw->LoadAd();
            Env().AdEvent(GAAdAction::Request, GAAdType::RewardedVideo, Name, id);
        });
        ad->LoadAd();
        Env().AdEvent(GAAdAction::Request, GAAdType::RewardedVideo, Name, id);
        out.push_back(std::move(ad));
    }
    return out;
}

bool FBAd::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_rewardedTask = task;
    std::string id = GetPlacementId(task->Placement, idIdx);
    auto stored = rewards.find(task->Placement);
    // A placement that Init has not reached yet has no stored ads, so it skips the load request
    // below and fails at once.
    if (stored != rewards.end() && ValidIndex(idIdx, stored->second.size())) {
        AudienceRewardedVideoAd& ad = *stored->second[static_cast<size_t>(idIdx)];
        if (ad.IsValid()) {
            if (ad.Show()) {
                Env().AdEvent(GAAdAction::Show, GAAdType::RewardedVideo, Name, id);
                Logger::Log(
                    Format("ShowRewardedVideo-done:{0}_{1}", {ToString(Advertiser()), std::to_string(idIdx)}));
                return true;
            }
            Logger::Log("RewardedVideo ad failed to show.");
        }
        // Reached when the ad is not loaded or refuses to show. Only this slot is loaded again,
        // whereas a failed interstitial reloads all invalid slots.
        ad.LoadAd();
        Env().AdEvent(GAAdAction::Request, GAAdType::RewardedVideo, Name, id);
    }
    Env().AdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, Name, id);
    task->ReqNextAd();
    return false;
}

bool FBAd::IsRewardedVideoReady(AdPlacement placement) {
    auto stored = rewards.find(placement);
    if (stored == rewards.end()) return false;
    // One loaded ad at any index is enough. ShowRewardedVideo tries just the index it is given, so
    // true here does not promise that a particular index can be shown.
    return std::any_of(stored->second.begin(), stored->second.end(), [](auto& ad) { return ad->IsValid(); });
}

// ---- banners ----

bool FBAd::ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_bannerTask = task;
    // The old view is removed before a new one is made, so at most one banner view exists across
    // the slots.
    HideBanner();
    if (id_banners.empty()) {  // no account ids on this platform
        task->ReqNextAd();
        return false;
    }
    // An index out of range is clamped here, not refused as for full-screen ads: with two ids, 5
    // becomes 1 and -3 becomes 0. The check for an empty list must come first, because clamp needs
    // an upper bound that is not below the lower one.
    idIdx = std::clamp(idIdx, 0, static_cast<int>(id_banners.size()) - 1);
    // The list grows only as far as needed: a first request for index 1 makes two slots and leaves
    // the first empty.
    if (banners.size() < static_cast<size_t>(idIdx) + 1) banners.resize(static_cast<size_t>(idIdx) + 1);
    auto view = std::make_unique<AudienceAdView>(id_banners[static_cast<size_t>(idIdx)],
                                                 AudienceAdSize::BannerHeight50);
    view->Register(Host());
    // Handlers go on before the load starts, so an early result is not missed. The true returned
    // below means only that loading has begun; the task learns the outcome from these handlers.
    AttachBannerHandlers(*view, idIdx);
    view->LoadAd();
    banners[static_cast<size_t>(idIdx)] = std::move(view);
    return true;
}

void FBAd::AttachBannerHandlers(AudienceAdView& view, int index) {
    AudienceAdView* v = &view;
    std::string id = view.PlacementId();
    view.AdViewDidLoad.Add([this, v, id, index] {
        Logger::Log("FacebookBannerAd view loaded.");
        if (UIBanner* area = Env().GameUIBanner()) area->ResetSize(0);
        v->Show(AudienceAdPosition::Bottom);
        if (m_bannerTask) m_bannerTask->OnAdCompletedSuccess(rf::Advertiser::FBAd);
        Env().AdEvent(GAAdAction::Loaded, GAAdType::Banner, Name, id);
        Env().AdEvent(GAAdAction::Show, GAAdType::Banner, Name, id);
        Logger::Log(Format("ShowBanner-done:{0}_{1}", {ToString(Advertiser()), std::to_string(index)}));
    });
    view.AdViewDidFailWithError.Add([this, id](const std::string& error) {
        Logger::Log("Ad view failed to load with error: " + error);
        // ShowBanner has already returned true by now, so a failed load has to move the task on
        // from here.
        if (m_bannerTask) m_bannerTask->ReqNextAd();
        Env().AdEvent(GAAdAction::FailedShow, GAAdType::Banner, Name, id);
    });
    view.AdViewWillLogImpression.Add([] { Logger::Log("Ad view logged impression."); });
    view.AdViewDidClick.Add([this, id] {
        Logger::Log("Ad view clicked.");
        Env().AdEvent(GAAdAction::Clicked, GAAdType::Banner, Name, id);
    });
}

// Disposes each view and empties its slot but keeps the slots, which is why other loops over
// banners test for null.
void FBAd::HideBanner() {
    for (auto& view : banners) {
        if (view) view->Dispose();
        view.reset();
    }
}

// Disposes the ads but leaves the objects in their containers until the adapter itself is
// destroyed. Only banner slots can be empty, so only they need the null test.
void FBAd::OnDestroy() {
    for (auto& view : banners)
        if (view) view->Dispose();
    for (auto& ad : interstitialAds) ad->Dispose();
    for (auto& [placement, ads] : rewards)
        for (auto& ad : ads) ad->Dispose();
    Logger::Log("FBAd was destroyed!");
}

}  // namespace rf
