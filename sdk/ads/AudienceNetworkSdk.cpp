/*
 * Turns sandbox behaviour into the events of interstitial, rewarded and banner ad objects. LoadAd
 * passes its callbacks to the object's slot; Show then checks that slot and puts an overlay or bar
 * on screen through AdSandbox. Results come back through Deliver, which posts the event and checks
 * the host just before raising it. The posted lambdas hold a raw this, so the slot's token has to
 * guard each of them.
 */
#include "sdk/ads/AudienceNetworkSdk.h"

#include <cmath>

#include "engine/device.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "sdk/ads/AdMobSdk.h"

namespace rf {
namespace {
constexpr int kBannerWidthUnits = 320;
}

AudienceAdObject::AudienceAdObject(std::string placementId, SandboxAdKind kind)
    : m_placementId(std::move(placementId)), m_slot(SandboxNetwork::FBAd, kind) {}

// Covers objects destroyed without Dispose.
AudienceAdObject::~AudienceAdObject() {
    m_slot.Kill();
}

void AudienceAdObject::Register(SceneObject* host) {
    m_host.Reset(host);
    // Remembers that a host was given; Deliver also tests m_host itself. Passing null turns events
    // off.
    m_registered = host != nullptr;
}

void AudienceAdObject::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    m_slot.Kill();
    OnDisposed();
}

// Even with a delay of 0 the event goes through the World's queue, not straight to the listener.
// The host is checked on delivery, so one registered after LoadAd can still receive the result.
void AudienceAdObject::Deliver(std::function<void()> raise) {
    AdSandbox::Later(m_slot.Token(), 0, [this, raise = std::move(raise)] {
        if (m_registered && m_host) raise();
    });
}

// ---- interstitial ----

AudienceInterstitialAd::AudienceInterstitialAd(std::string placementId)
    : AudienceAdObject(std::move(placementId), SandboxAdKind::Interstitial) {}

void AudienceInterstitialAd::LoadAd() {
    if (m_disposed) return;
    m_slot.Load(
        [this] { Deliver([this] { InterstitialAdDidLoad.Raise(); }); },
        [this](const std::string& e) { Deliver([this, e] { InterstitialAdDidFailWithError.Raise(e); }); });
}

bool AudienceInterstitialAd::Show() {
    if (!IsValid()) return false;
    // Comes before the outcome is examined, so failed and silent shows use up the load too.
    m_slot.Consume();
    const SandboxBehaviour& b = m_slot.Behaviour();
    // Reported twice: false to the caller now, and an error event later.
    if (b.outcome == SandboxOutcome::Failed) {
        Deliver([this] { InterstitialAdDidFailWithError.Raise("Ad failed to show"); });
        return false;
    }
    // Claims success, yet posts no impression and creates no overlay, so no close event will
    // follow.
    if (b.outcome == SandboxOutcome::Silent) return true;
    Deliver([this] { InterstitialAdWillLogImpression.Raise(); });
    auto token = m_slot.Token();
    SandboxOverlay::Handlers h;
    // Ignores the early flag: an interstitial reports its close the same way whenever it happens.
    h.closed = [this, token](bool) {
        if (!token.expired()) Deliver([this] { InterstitialAdDidClose.Raise(); });
    };
    h.clicked = [this, token] {
        if (!token.expired()) Deliver([this] { InterstitialAdDidClick.Raise(); });
    };
    AdSandbox::ShowOverlay(SandboxNetwork::FBAd, SandboxAdKind::Interstitial, m_placementId, b.showSeconds,
                           std::move(h));
    return true;
}

// ---- rewarded video ----

AudienceRewardedVideoAd::AudienceRewardedVideoAd(std::string placementId)
    : AudienceAdObject(std::move(placementId), SandboxAdKind::Rewarded) {}

void AudienceRewardedVideoAd::LoadAd() {
    if (m_disposed) return;
    m_slot.Load(
        [this] { Deliver([this] { RewardedVideoAdDidLoad.Raise(); }); },
        [this](const std::string& e) { Deliver([this, e] { RewardedVideoAdDidFailWithError.Raise(e); }); });
}

bool AudienceRewardedVideoAd::Show() {
    if (!IsValid()) return false;
    m_slot.Consume();
    const SandboxBehaviour& b = m_slot.Behaviour();
    if (b.outcome == SandboxOutcome::Failed) {
        Deliver([this] { RewardedVideoAdDidFailWithError.Raise("Ad failed to show"); });
        return false;
    }
    if (b.outcome == SandboxOutcome::Silent) return true;
    // Outcomes skipped and closed still run the full showSeconds on screen, but end with a close
    // event alone.
    bool earns = b.outcome == SandboxOutcome::Watched;
    // The video's completion is reported at its end; the reward confirmation
    // may arrive before or after the close.
    bool confirmLate = earns && AdSandbox::Draw(b.rewardAfterClose);
    Deliver([this] { RewardedVideoAdWillLogImpression.Raise(); });
    auto token = m_slot.Token();
    SandboxOverlay::Handlers h;
    // Runs if the count-down ends with the overlay still open. Events are then posted as Complete,
    // DidSucceed, DidClose, or with a late confirmation as Complete, DidClose, DidSucceed.
    h.played = [this, token, earns, confirmLate] {
        if (token.expired() || !earns) return;
        Deliver([this] { RewardedVideoAdComplete.Raise(); });
        if (!confirmLate) Deliver([this] { RewardedVideoAdDidSucceed.Raise(); });
    };
    h.closed = [this, token, earns, confirmLate](bool early) {
        if (token.expired()) return;
        Deliver([this] { RewardedVideoAdDidClose.Raise(); });
        // Without the early test, closing after 1 of 3 seconds would still confirm the reward
        // whenever confirmLate was drawn.
        if (earns && confirmLate && !early) Deliver([this] { RewardedVideoAdDidSucceed.Raise(); });
    };
    h.clicked = [this, token] {
        if (!token.expired()) Deliver([this] { RewardedVideoAdDidClick.Raise(); });
    };
    AdSandbox::ShowOverlay(SandboxNetwork::FBAd, SandboxAdKind::Rewarded, m_placementId, b.showSeconds,
                           std::move(h));
    return true;
}

// ---- banner view ----

AudienceAdView::AudienceAdView(std::string placementId, AudienceAdSize size)
    : AudienceAdObject(std::move(placementId), SandboxAdKind::Banner), m_size(size) {}

// Needed because a virtual call from the base destructor would no longer reach this class, and the
// bar would stay on screen.
AudienceAdView::~AudienceAdView() {
    OnDisposed();
}

void AudienceAdView::LoadAd() {
    if (m_disposed) return;
    m_slot.Load([this] { Deliver([this] { AdViewDidLoad.Raise(); }); },
                [this](const std::string& e) { Deliver([this, e] { AdViewDidFailWithError.Raise(e); }); });
}

// The enum's value is the height in layout units: BannerHeight50 at density 2.75 gives 137.5,
// rounded to 138 pixels.
float AudienceAdView::HeightInPixels() const {
    return std::round(static_cast<float>(m_size) * AdMobSdk::PixelDensity());
}

bool AudienceAdView::Show(AudienceAdPosition) {
    if (m_disposed || !m_slot.Loaded()) return false;
    // Already on screen: succeeds without a second bar or another impression.
    if (m_bannerId != 0) return true;
    SandboxBanner bar;
    bar.network = SandboxNetwork::FBAd;
    bar.unitId = m_placementId;
    bar.widthPixels = static_cast<int>(std::round(kBannerWidthUnits * AdMobSdk::PixelDensity()));
    bar.heightPixels = static_cast<int>(HeightInPixels());
    auto token = m_slot.Token();
    m_bannerId = AdSandbox::ShowBanner(bar, [this, token] {
        if (!token.expired()) Deliver([this] { AdViewDidClick.Raise(); });
    });
    Deliver([this] { AdViewWillLogImpression.Raise(); });
    return true;
}

// Runs from both Dispose and the destructor; zeroing the id makes the second run do nothing.
void AudienceAdView::OnDisposed() {
    if (m_bannerId != 0) AdSandbox::HideBanner(m_bannerId);
    m_bannerId = 0;
}

}  // namespace rf
