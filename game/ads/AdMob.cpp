/*
 * Turns the steps of an AdTask into AdMob SDK calls and SDK events back into answers for the task.
 * InitSdkParams must run before Init, which may swap in test units and then starts the preloads,
 * since ad objects take their unit ids at creation. Each show stores its task in the member for
 * that ad type, and the handlers, attached once per object, read that member when an event fires.
 * Interstitials and rewarded videos are shown only if already loaded, whereas a banner starts
 * loading on request and appears when the load succeeds.
 */
#include "game/ads/AdMob.h"

#include <algorithm>
#include <cmath>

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
bool ValidIndex(int idx, size_t size) {
    return idx >= 0 && static_cast<size_t>(idx) < size;
}
}  // namespace

AdMob::AdMob() = default;
AdMob::~AdMob() = default;

void AdMob::InitSdkParams() {
    // Off Android the unit lists stay empty, so the preloads find nothing to request and a banner
    // request goes straight to the next network.
    if (!Device::IsAndroid()) return;
    const auto& account = AdAccounts::Current().AdMob;
    appId = account.appId;
    unitid_banners = account.banner;
    interstitialIds = account.interstitial;
    rewardUnitIds = account.rewarded;
}

// Overwrites ids in place and keeps the list lengths, so indexes stay valid: two banner units
// become two entries with the same test id, and an empty list stays empty. It must run before any
// ad object is created, because existing objects would keep their old ids.
void AdMob::SetSdkParamsDebug() {
    const auto& accounts = AdAccounts::Current().AdMob;
    const AdTestUnits& test = Device::IsAndroid() ? accounts.androidTestUnits : accounts.iosTestUnits;
    for (auto& id : unitid_banners) id = test.banner;
    for (auto& id : interstitialIds) id = test.interstitial;
    for (auto& [placement, ids] : rewardUnitIds)
        for (auto& id : ids) id = test.rewarded;
}

Routine AdMob::Init() {
    if (Env().Debug()) SetSdkParamsDebug();
    // The SDK may complete after this adapter is gone. The weak pointer expires together with
    // m_alive, and the callback then leaves the dangling this untouched.
    std::weak_ptr<int> alive = m_alive;
    AdMobSdk::Initialize([this, alive](const AdMobInitStatus& status) {
        if (!alive.expired()) OnInitComplete(status);
    });
    RequestInterstitial();
    co_await WaitSeconds{Random::Range(1.f, 2.5f)};
    if (!Ads::Instance) co_return;
    // Copied because the loop suspends between placements, and the manager's own list could change
    // or vanish meanwhile.
    std::vector<AdPlacement> placements = Ads::Instance->rewardedVideoPlacements;
    for (AdPlacement placement : placements) {
        auto ids = rewardUnitIds.find(placement);
        if (ids == rewardUnitIds.end() || ids->second.empty()) continue;
        RequestRewardAd(placement);
        // Each wait is 1 to 2.5 seconds, so the second placement that has units is requested 2 to
        // 5 seconds after the interstitials.
        co_await WaitSeconds{Random::Range(1.f, 2.5f)};
    }
}

void AdMob::OnInitComplete(const AdMobInitStatus& status) {
    Logger::Log("admob OnInitComplete");
    Logger::Log(status.ToString());
}

// Any placement other than Interstitial and Banner is looked up among the rewarded units. The
// lookup never inserts, and a negative or too large index gives the empty string.
std::string AdMob::GetPlacementId(AdPlacement placement, int idx) const {
    const std::vector<std::string>* ids = nullptr;
    if (placement == AdPlacement::Interstitial) {
        ids = &interstitialIds;
    } else if (placement == AdPlacement::Banner) {
        ids = &unitid_banners;
    } else {
        auto it = rewardUnitIds.find(placement);
        if (it != rewardUnitIds.end()) ids = &it->second;
    }
    if (!ids || !ValidIndex(idx, ids->size())) return "";
    return (*ids)[static_cast<size_t>(idx)];
}

// ---- interstitials ----

void AdMob::RequestInterstitial() {
    for (size_t i = 0; i < interstitialIds.size(); ++i) {
        // Object i always belongs to unit i. Objects are created and given handlers only on the
        // first pass; later calls just reload those that are not loaded, so handlers do not pile
        // up.
        if (interstitials.size() <= i) {
            interstitials.push_back(std::make_unique<AdMobInterstitialAd>(interstitialIds[i]));
            AttachInterstitialHandlers(*interstitials.back(), static_cast<int>(i));
        }
        if (!interstitials[i]->IsLoaded()) interstitials[i]->LoadAd(AdMobRequest{});
    }
}

// Handlers outlive any single request, so they read m_interstitialTask when the event fires
// instead of capturing a task. The index is captured to find the unit id for analytics.
void AdMob::AttachInterstitialHandlers(AdMobInterstitialAd& ad, int index) {
    ad.OnAdClosed.Add([this](const std::string& sender, const std::string& args) {
        // Closing is what completes an interstitial; the true returned by ShowInterstitial only
        // says that the show was started.
        if (m_interstitialTask) m_interstitialTask->OnAdCompletedSuccess(rf::Advertiser::AdMob);
        Logger::Log("HandleAdClosed event received. sender: " + sender + ", args: " + args);
        RequestInterstitial();
    });
    ad.OnAdOpening.Add([this, index] {
        Env().AdEvent(GAAdAction::Show, GAAdType::Interstitial, Name,
                      GetPlacementId(AdPlacement::Interstitial, index));
    });
    // A show that fails is not shown: reload, and the task moves on like any network that
    // cannot deliver (otherwise the requester would wait for a close that never comes).
    ad.OnAdFailedToShow.Add([this, index](const std::string& message) {
        Logger::Log("HandleAdFailedToShow event received with message: " + message);
        Env().AdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, Name,
                      GetPlacementId(AdPlacement::Interstitial, index));
        RequestInterstitial();
        if (m_interstitialTask) m_interstitialTask->ReqNextAd();
    });
    ad.OnAdLeavingApplication.Add([this, index] {
        Env().AdEvent(GAAdAction::Clicked, GAAdType::Interstitial, Name,
                      GetPlacementId(AdPlacement::Interstitial, index));
    });
}

bool AdMob::ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) {
    // Stored before Show, so that an event raised during the call already finds the right task.
    m_interstitialTask = task;
    if (ValidIndex(idIdx, interstitials.size()) && interstitials[static_cast<size_t>(idIdx)]->IsLoaded()) {
        interstitials[static_cast<size_t>(idIdx)]->Show();
        Logger::Log(Format("ShowInterstitial-done:{0}_{1}", {ToString(Advertiser()), std::to_string(idIdx)}));
        return true;
    }
    // An index out of range is treated like an ad that is not loaded: start loads for the next
    // request, record the failed show and pass the task on without waiting for the load.
    RequestInterstitial();
    Env().AdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, Name,
                  GetPlacementId(task->Placement, idIdx));
    task->ReqNextAd();
    return false;
}

// ---- rewarded videos ----

void AdMob::RequestRewardAd(AdPlacement placement) {
    // The ad objects for a placement are created on its first request and kept in the map. Later
    // calls find them there and only load those that are not loaded.
    auto stored = rewards.find(placement);
    if (stored == rewards.end()) {
        std::vector<std::string> ids;
        auto own = rewardUnitIds.find(placement);
        // A placement without units of its own borrows the list of the first placement in the
        // map's key order. Built-in accounts have no SkipReward entry, for example, so a show for
        // it uses another placement's units. Init skips such placements, which means borrowing
        // starts with a show.
        if (own != rewardUnitIds.end())
            ids = own->second;
        else if (!rewardUnitIds.empty())
            ids = rewardUnitIds.begin()->second;
        std::vector<std::unique_ptr<AdMobRewardedAd>> objects;
        for (size_t i = 0; i < ids.size(); ++i) {
            objects.push_back(std::make_unique<AdMobRewardedAd>(ids[i]));
            AttachRewardedHandlers(*objects.back(), placement, static_cast<int>(i));
        }
        stored = rewards.emplace(placement, std::move(objects)).first;
    }
    for (auto& ad : stored->second)
        if (!ad->IsLoaded()) ad->LoadAd(AdMobRequest{});
}

void AdMob::AttachRewardedHandlers(AdMobRewardedAd& ad, AdPlacement placement, int index) {
    ad.OnAdOpening.Add(
        [this, placement, index] { Env().StartRewardTimer(GetPlacementId(placement, index)); });
    ad.OnUserEarnedReward.Add([this, placement, index](const AdMobReward& reward) {
        // The reward is reported as soon as it is earned. The close handler reports again with
        // false, but the task keeps only the first report, so the reward stands.
        if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, rf::Advertiser::AdMob);
        Logger::Log("User rewarded with: " + NumberText(reward.Amount) + " " + reward.Type);
        Env().AdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, Name,
                      GetPlacementId(placement, index));
    });
    ad.OnAdClosed.Add([this, placement, index](const std::string&, const std::string&) {
        std::string id = GetPlacementId(placement, index);
        // The timer was started under the same id when the ad opened. The Show event is sent here
        // and not at opening because it carries the viewing time.
        int64_t duration = Env().StopRewardTimer(id);
        Env().AdEvent(GAAdAction::Show, GAAdType::RewardedVideo, Name, id, duration);
        Logger::Log("ads Close");
        RequestRewardAd(placement);
        // This report counts only if no reward came first: the ad was delivered, but the player
        // closed it without earning anything.
        if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(false, rf::Advertiser::AdMob);
    });
    ad.OnAdFailedToShow.Add([this, placement, index](const std::string& message) {
        Logger::Log("HandleRewardedAdFailedToShow event received with message: " + message);
        Env().AdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, Name, GetPlacementId(placement, index));
        RequestRewardAd(placement);
        if (m_rewardedTask) m_rewardedTask->ReqNextAd();
    });
}

bool AdMob::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_rewardedTask = task;
    auto stored = rewards.find(task->Placement);
    if (stored != rewards.end() && ValidIndex(idIdx, stored->second.size()) &&
        stored->second[static_cast<size_t>(idIdx)]->IsLoaded()) {
        stored->second[static_cast<size_t>(idIdx)]->Show();
        Logger::Log(
            Format("ShowRewardedVideo-done:{0}_{1}", {ToString(Advertiser()), std::to_string(idIdx)}));
        return true;
    }
    RequestRewardAd(task->Placement);
    Env().AdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, Name,
                  GetPlacementId(task->Placement, idIdx));
    task->ReqNextAd();
    return false;
}

// Only looks at objects that already exist. Before the first RequestRewardAd for a placement the
// answer is false, and asking does not start a load.
bool AdMob::IsRewardedVideoReady(AdPlacement placement) {
    auto stored = rewards.find(placement);
    if (stored == rewards.end()) return false;
    return std::any_of(stored->second.begin(), stored->second.end(), [](auto& ad) { return ad->IsLoaded(); });
}

// ---- banners ----

bool AdMob::ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_bannerTask = task;
    // Hides whatever banner is up, since the new request may use another unit's view and would
    // otherwise leave both visible.
    HideBanner();
    if (unitid_banners.empty()) {  // no account units on this platform
        task->ReqNextAd();
        return false;
    }
    // Unlike the full-screen ads, an index out of range is moved to the nearest unit: with two
    // units, 5 becomes 1 and -1 becomes 0. The empty list has to be handled first, because the
    // upper bound would be -1.
    idIdx = std::clamp(idIdx, 0, static_cast<int>(unitid_banners.size()) - 1);
    // Views are created in unit order up to the one wanted, which keeps view i on unit i. Asking
    // for index 1 first creates views 0 and 1, but only view 1 is loaded.
    while (banners.size() < static_cast<size_t>(idIdx) + 1) {
        size_t unit = banners.size();
        AdMobAdSize size = Env().IsIpad()
                               ? AdMobAdSize::Banner()
                               : AdMobAdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(
                                     AdMobAdSize::FullWidth);
        banners.push_back(
            std::make_unique<AdMobBannerView>(unitid_banners[unit], size, AdMobAdPosition::Bottom));
        AttachBannerHandlers(*banners.back(), static_cast<int>(unit));
    }
    banners[static_cast<size_t>(idIdx)]->LoadAd(AdMobRequest{});
    // True means the load was started; the task gets its answer from the loaded or failed handler.
    return true;
}

void AdMob::AttachBannerHandlers(AdMobBannerView& view, int index) {
    // The view is held in a unique_ptr, so this pointer stays valid when the banners vector grows.
    AdMobBannerView* v = &view;
    std::string id = view.UnitId();
    view.OnAdClosed.Add([] {});
    view.OnAdFailedToLoad.Add([this, v, id](const std::string& message) {
        Env().AdEvent(GAAdAction::FailedShow, GAAdType::Banner, Name, id);
        v->Hide();
        if (m_bannerTask) m_bannerTask->ReqNextAd();
        Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    });
    view.OnAdLoaded.Add([this, v, id, index] {
        float scale = UIBanner::GetDeviceScale();
        float heightPx = v->GetHeightInPixels();
        // Takes 15 scaled units off the height, with a scale near zero counted as 1. A 150 pixel
        // banner gives 120 at scale 2 and 135 at scale 0.
        Ads::BannerHeight = heightPx - 15 * (std::fabs(scale) < 0.0001f ? 1.f : scale);
        UIBanner* area = Env().GameUIBanner();
        if (Env().IsShowUIBanner() && area && area->gameObject().parent())
            area->gameObject().parent()->SetActive(true);
        if (area) {
            area->ResetSize();
            area->UpdateSize();
        }
        int screenH = Screen::height();
        Logger::Log("Screen.height: " + std::to_string(screenH));
        Logger::Log("BannerBottomMargin: " + NumberText(Ads::BannerBottomMargin));
        Logger::Log("banner top: " + std::to_string(screenH - static_cast<int>(heightPx) -
                                                    static_cast<int>(Ads::BannerBottomMargin)));
        v->Show();
        if (m_bannerTask) m_bannerTask->OnAdCompletedSuccess(rf::Advertiser::AdMob);
        Logger::Log(Format("ShowBanner-done:{0}_{1}", {ToString(Advertiser()), std::to_string(index)}));
        Logger::Log("admob-showbanner");
        Log::Info("HandleAdLoaded event received");
        Log::Info(
            Format("Ad Height: {0}, width: {1}", {NumberText(heightPx), NumberText(v->GetWidthInPixels())}));
        Env().AdEvent(GAAdAction::Loaded, GAAdType::Banner, Name, id);
        Env().AdEvent(GAAdAction::Show, GAAdType::Banner, Name, id);
    });
    view.OnAdOpening.Add([this, id] {
        Env().AdEvent(GAAdAction::Clicked, GAAdType::Banner, Name, id);
        // The task was normally answered when the banner loaded, in which case this second report
        // is ignored.
        if (m_bannerTask) m_bannerTask->OnAdCompletedSuccess(rf::Advertiser::AdMob);
    });
}

void AdMob::HideBanner() {
    // Views are hidden, not destroyed, so a later ShowBanner can load into them again.
    for (auto& view : banners) view->Hide();
}

void AdMob::OnDestroy() {
    for (auto& ad : interstitials) ad->Destroy();
    for (auto& view : banners) view->Destroy();
}

}  // namespace rf
