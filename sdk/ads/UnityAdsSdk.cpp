/*
 * Imitates a placement-based ad network on top of the ad sandbox. A placement gets a slot on its
 * first load; a successful load makes it ready, and showing a full-screen ad uses that up and
 * opens a sandbox overlay whose closing yields the finish result. Results go out through Notify,
 * which defers them, so listeners are not called from inside the request itself. All state sits in
 * one static object whose token ties delayed work to the current session, and Reset replaces both
 * together.
 */
#include "sdk/ads/UnityAdsSdk.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/device.h"
#include "engine/log.h"
#include "sdk/ads/AdMobSdk.h"
#include "sdk/ads/SandboxAdSlot.h"

namespace rf {
namespace {

constexpr float kInitSeconds = 0.25f;
constexpr int kBannerWidthUnits = 320;
constexpr int kBannerHeightUnits = 50;

struct UnityState {
    bool initialized = false;
    bool initializing = false;
    std::string gameId;
    std::vector<UnityAdsListener*> listeners;
    std::map<std::string, std::unique_ptr<SandboxAdSlot>> placements;
    std::map<std::string, SandboxAdKind> kinds{{"banner", SandboxAdKind::Banner},
                                               {"video", SandboxAdKind::Interstitial}};
    UnityBannerPosition bannerPosition = UnityBannerPosition::BottomCenter;
    std::string bannerPlacement;
    int bannerId = 0;
    // Passed as a weak reference to delayed work; replacing the state drops this token and thereby
    // cancels what is still pending.
    std::shared_ptr<int> token = std::make_shared<int>(0);
};

UnityState& State() {
    static UnityState s;
    return s;
}

// Creates the slot on first use. The placement's kind is fixed in the slot at that moment, so
// SetPlacementKind has to come before the first load to affect its behaviour.
SandboxAdSlot& Slot(const std::string& placementId) {
    auto& slot = State().placements[placementId];
    if (!slot)
        slot =
            std::make_unique<SandboxAdSlot>(SandboxNetwork::UnityAd, UnityAdsSdk::PlacementKind(placementId));
    return *slot;
}

// Raises a listener event later; a listener removed meanwhile is skipped.
void Notify(std::function<void(UnityAdsListener&)> event) {
    AdSandbox::Later(State().token, 0, [event = std::move(event)] {
        // Iterates over a copy because a handler may add or remove listeners. The live list is
        // searched again before each call, so a listener removed by an earlier one is not touched
        // through a dangling pointer, and one added during the event waits for the next.
        auto listeners = State().listeners;
        for (auto* l : listeners) {
            auto& now = State().listeners;
            if (std::find(now.begin(), now.end(), l) != now.end()) event(*l);
        }
    });
}

// Gives the result for an ad that ran to its end. Only Closed depends on the kind: a rewarded ad
// becomes Skipped, while an interstitial or banner becomes Finished.
UnityShowResult ResultOf(SandboxOutcome outcome, SandboxAdKind kind) {
    switch (outcome) {
        case SandboxOutcome::Watched:
            return UnityShowResult::Finished;
        case SandboxOutcome::Skipped:
            return UnityShowResult::Skipped;
        case SandboxOutcome::Closed:
            // Closing an interstitial at its end is finishing it; closing a video early forfeits it.
            return kind == SandboxAdKind::Rewarded ? UnityShowResult::Skipped : UnityShowResult::Finished;
        case SandboxOutcome::Failed:
        case SandboxOutcome::Silent:
            return UnityShowResult::Failed;
    }
    return UnityShowResult::Failed;
}

void FinishLater(const std::string& placementId, UnityShowResult result) {
    Notify([placementId, result](UnityAdsListener& l) { l.OnUnityAdsDidFinish(placementId, result); });
}

}  // namespace

std::string ToString(UnityShowResult result) {
    switch (result) {
        case UnityShowResult::Failed:
            return "Failed";
        case UnityShowResult::Skipped:
            return "Skipped";
        case UnityShowResult::Finished:
            return "Finished";
    }
    return "?";
}

bool UnityAdsSdk::IsSupported() {
    return Device::platform() != Platform::Desktop;
}

void UnityAdsSdk::Initialize(const std::string& gameId, bool) {
    auto& s = State();
    // Repeated calls are ignored, even with a different game id, until Reset.
    if (s.initialized || s.initializing) return;
    s.gameId = gameId;
    s.initializing = true;
    AdSandbox::Later(s.token, kInitSeconds, [] {
        State().initializing = false;
        State().initialized = true;
    });
}

bool UnityAdsSdk::IsInitialized() {
    return State().initialized;
}
const std::string& UnityAdsSdk::GameId() {
    return State().gameId;
}

void UnityAdsSdk::AddListener(UnityAdsListener* listener) {
    auto& ls = State().listeners;
    // Null and duplicate pointers are refused, so a listener hears each event once however often
    // it was added.
    if (listener && std::find(ls.begin(), ls.end(), listener) == ls.end()) ls.push_back(listener);
}

void UnityAdsSdk::RemoveListener(UnityAdsListener* listener) {
    auto& ls = State().listeners;
    ls.erase(std::remove(ls.begin(), ls.end(), listener), ls.end());
}

void UnityAdsSdk::Load(const std::string& placementId) {
    auto& s = State();
    // A load during initialization is accepted and simply runs its own delay; only a load with no
    // Initialize call before it is an error.
    if (!s.initialized && !s.initializing) {
        Notify([placementId](UnityAdsListener& l) {
            l.OnUnityAdsDidError("Unity Ads is not initialized: cannot load " + placementId);
        });
        return;
    }
    Slot(placementId)
        .Load(
            [placementId] { Notify([placementId](UnityAdsListener& l) { l.OnUnityAdsReady(placementId); }); },
            [placementId](const std::string& error) {
                Notify([placementId, error](UnityAdsListener& l) {
                    l.OnUnityAdsDidError(error + " for placement " + placementId);
                });
            });
}

bool UnityAdsSdk::IsReady(const std::string& placementId) {
    auto it = State().placements.find(placementId);
    // Looks the placement up without creating a slot, so asking about an unknown one leaves no
    // trace and answers false.
    return it != State().placements.end() && it->second->Loaded();
}

void UnityAdsSdk::Show(const std::string& placementId) {
    SandboxAdKind kind = PlacementKind(placementId);
    // Banners are turned away here because they are shown through UnityAdsBanner. The caller
    // receives an error and then a Failed finish, so code waiting for the finish is still
    // released.
    if (kind == SandboxAdKind::Banner || !IsReady(placementId)) {
        Notify([placementId](UnityAdsListener& l) {
            l.OnUnityAdsDidError("Placement " + placementId + " is not ready to be shown");
        });
        FinishLater(placementId, UnityShowResult::Failed);
        return;
    }
    SandboxAdSlot& slot = Slot(placementId);
    // The ad is used up before the outcome is examined, so a failed or silent show also needs a
    // new load afterwards.
    slot.Consume();
    const SandboxBehaviour& b = slot.Behaviour();
    if (b.outcome == SandboxOutcome::Failed) {
        Notify([placementId](UnityAdsListener& l) {
            l.OnUnityAdsDidError("Video player error on " + placementId);
        });
        FinishLater(placementId, UnityShowResult::Failed);
        return;
    }
    // Simulates a network that never answers: no start, no finish and no error is raised.
    if (b.outcome == SandboxOutcome::Silent) return;
    Notify([placementId](UnityAdsListener& l) { l.OnUnityAdsDidStart(placementId); });
    // Computed now and captured by value, so the result no longer depends on the slot when the
    // overlay closes.
    UnityShowResult atEnd = ResultOf(b.outcome, kind);
    std::weak_ptr<int> token = State().token;
    SandboxOverlay::Handlers h;
    // Closing early overrides the configured outcome: a Watched rewarded ad ends as Finished when
    // it runs out, but as Skipped when closed before that. The token check discards a close that
    // arrives after Reset.
    h.closed = [placementId, atEnd, token](bool early) {
        if (!token.expired()) FinishLater(placementId, early ? UnityShowResult::Skipped : atEnd);
    };
    AdSandbox::ShowOverlay(SandboxNetwork::UnityAd, kind, placementId, b.showSeconds, std::move(h));
}

void UnityAdsSdk::SetPlacementKind(const std::string& placementId, SandboxAdKind kind) {
    State().kinds[placementId] = kind;
}

SandboxAdKind UnityAdsSdk::PlacementKind(const std::string& placementId) {
    auto it = State().kinds.find(placementId);
    // Unlisted placements count as rewarded.
    return it == State().kinds.end() ? SandboxAdKind::Rewarded : it->second;
}

void UnityAdsSdk::Reset() {
    // The banner has to go first, because its id is lost once the state is replaced. The
    // replacement also restores the default placement kinds.
    UnityAdsBanner::Hide(true);
    State() = UnityState{};
}

// ---- banner ----

void UnityAdsBanner::SetPosition(UnityBannerPosition position) {
    State().bannerPosition = position;
}

void UnityAdsBanner::Load(const std::string& placementId) {
    UnityAdsSdk::Load(placementId);
}

void UnityAdsBanner::Show(const std::string& placementId) {
    auto& s = State();
    if (!UnityAdsSdk::IsReady(placementId)) {
        Notify([placementId](UnityAdsListener& l) {
            l.OnUnityAdsDidError("Banner " + placementId + " is not loaded");
        });
        return;
    }
    // Only one banner is up at a time; the old one is taken down before its id is overwritten.
    if (s.bannerId != 0) AdSandbox::HideBanner(s.bannerId);
    SandboxBanner bar;
    bar.network = SandboxNetwork::UnityAd;
    bar.unitId = placementId;
    // Scales the nominal 320 by 50 units to device pixels, rounded to the nearest: a density of
    // 2.625 gives 840 by 131.
    bar.widthPixels = static_cast<int>(std::round(kBannerWidthUnits * AdMobSdk::PixelDensity()));
    bar.heightPixels = static_cast<int>(std::round(kBannerHeightUnits * AdMobSdk::PixelDensity()));
    s.bannerPlacement = placementId;
    s.bannerId = AdSandbox::ShowBanner(bar, {});
    const SandboxBehaviour& b = Slot(placementId).Behaviour();
    if (b.hasOutcome) {
        UnityShowResult result = ResultOf(b.outcome, SandboxAdKind::Banner);
        // Remembers which banner the delayed result belongs to. If banner 7 is replaced by 8
        // before the time is up, the callback for 7 finds 8 in the state and reports nothing; the
        // same holds after Hide, which sets the id to 0.
        int shownId = s.bannerId;
        AdSandbox::Later(s.token, b.showSeconds, [placementId, result, shownId] {
            if (State().bannerId == shownId) FinishLater(placementId, result);
        });
    }
}

void UnityAdsBanner::Hide(bool destroy) {
    auto& s = State();
    if (s.bannerId != 0) AdSandbox::HideBanner(s.bannerId);
    s.bannerId = 0;
    // Showing a banner does not use its slot up, so a plain hide leaves it ready to show again.
    // The placement name is kept for that case, which lets a later destroying hide still drop the
    // ad.
    if (destroy && !s.bannerPlacement.empty()) {
        auto it = s.placements.find(s.bannerPlacement);
        if (it != s.placements.end()) it->second->Consume();
        s.bannerPlacement.clear();
    }
}

bool UnityAdsBanner::IsShowing() {
    return State().bannerId != 0;
}

}  // namespace rf
