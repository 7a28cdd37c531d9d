/*
 * Imitates a mobile ads SDK on top of the ad sandbox: ads load through a slot, and a show plays
 * out as the slot's behaviour dictates. Events from a show are queued with AdSandbox::Later
 * together with a token, so the caller gets them after Show has returned. Full-screen ads must be
 * loaded before they are shown and are used up by the attempt, whatever its outcome. A banner
 * instead keeps flags for hidden and destroyed, and one refresh step brings the bar on screen into
 * line with them.
 */
#include "sdk/ads/AdMobSdk.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/device.h"
#include "engine/log.h"

namespace rf {
namespace {

struct AdMobState {
    bool initialized = false;
    // Handed to Later with pending SDK work; Reset swaps in a new one, which ends the old token's
    // life.
    std::shared_ptr<int> token = std::make_shared<int>(0);
};
AdMobState& State() {
    static AdMobState s;
    return s;
}

constexpr float kInitSeconds = 0.1f;

}  // namespace

std::string AdMobInitStatus::ToString() const {
    std::string out;
    // The separator goes in only once something has been written, and the map sorts by adapter,
    // giving "a: Ready, b: Ready".
    for (auto& [adapter, state] : adapterStates) out += (out.empty() ? "" : ", ") + adapter + ": " + state;
    return out;
}

AdMobAdSize AdMobAdSize::Banner() {
    return {320, 50};
}

AdMobAdSize AdMobAdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    // Screen pixels to layout units: 1080 pixels at density 3 is a width of 360.
    if (width == FullWidth) width = static_cast<int>(std::lround(Screen::width() / AdMobSdk::PixelDensity()));
    // Width 360 gives 56.25, rounded to 56; 320 gives exactly 50, and 800 gives 125, cut to 90.
    int height = std::clamp(static_cast<int>(std::lround(width / 6.4)), 50, 90);
    return {width, height};
}

void AdMobSdk::Initialize(std::function<void(const AdMobInitStatus&)> onComplete) {
    AdSandbox::Later(State().token, kInitSeconds, [onComplete = std::move(onComplete)] {
        // Set before the handler runs, so a handler asking IsInitialized gets true.
        State().initialized = true;
        AdMobInitStatus status;
        status.adapterStates["com.google.android.gms.ads.MobileAds"] = "Ready";
        if (onComplete) onComplete(status);
    });
}

bool AdMobSdk::IsInitialized() {
    return State().initialized;
}

float AdMobSdk::GetDeviceScale() {
    if (Device::platform() == Platform::Desktop)
        throw std::runtime_error("the mobile ads SDK reports a device scale on phones only");
    return Device::Profile().deviceScale;
}

float AdMobSdk::PixelDensity() {
    float scale = Device::Profile().deviceScale;
    // A scale of practically zero means the device reports none. The fallback takes 160 dpi as one
    // pixel per unit, so 480 dpi gives 3, and an unknown dpi gives 1.
    if (std::fabs(scale) > 0.0001f) return scale;
    return Screen::dpi() > 0 ? Screen::dpi() / 160.f : 1.f;
}

void AdMobSdk::Reset() {
    State().initialized = false;
    State().token = std::make_shared<int>(0);
}

// ---- interstitial ----

AdMobInterstitialAd::AdMobInterstitialAd(std::string unitId)
    : m_unitId(std::move(unitId)), m_slot(SandboxNetwork::AdMob, SandboxAdKind::Interstitial) {}

AdMobInterstitialAd::~AdMobInterstitialAd() {
    // Queued callbacks hold a plain this, so the slot is killed while the object's members still
    // exist.
    m_slot.Kill();
}

std::string AdMobInterstitialAd::ToString() const {
    return "AdMobInterstitialAd(" + m_unitId + ")";
}

void AdMobInterstitialAd::LoadAd(const AdMobRequest&) {
    // Nothing clears m_destroyed, so a destroyed ad cannot be loaded again.
    if (m_destroyed) return;
    m_slot.Load([this] { OnAdLoaded.Raise(); }, [this](const std::string& e) { OnAdFailedToLoad.Raise(e); });
}

void AdMobInterstitialAd::Show() {
    if (!IsLoaded()) {
        Log::Warning("[AdMob] interstitial " + m_unitId + " is not ready to be shown");
        return;
    }
    // Consumed before the outcome is looked at, so a failed or silent show uses up the ad too.
    m_slot.Consume();
    auto token = m_slot.Token();
    const SandboxBehaviour& b = m_slot.Behaviour();
    if (b.outcome == SandboxOutcome::Failed) {
        AdSandbox::Later(token, 0, [this] { OnAdFailedToShow.Raise("The ad failed to show"); });
        return;
    }
    // A silent outcome raises no event and puts up no overlay; the caller hears nothing after
    // Show.
    if (b.outcome == SandboxOutcome::Silent) return;
    AdSandbox::Later(token, 0, [this] { OnAdOpening.Raise(); });
    SandboxOverlay::Handlers h;
    h.closed = [this, token](bool) {
        // Checked before this is used, because the overlay may report back after the token's owner
        // has gone.
        if (token.expired()) return;
        AdSandbox::Later(token, 0, [this] { OnAdClosed.Raise(ToString(), "EventArgs"); });
    };
    h.clicked = [this, token] {
        if (token.expired()) return;
        AdSandbox::Later(token, 0, [this] { OnAdLeavingApplication.Raise(); });
    };
    AdSandbox::ShowOverlay(SandboxNetwork::AdMob, SandboxAdKind::Interstitial, m_unitId, b.showSeconds,
                           std::move(h));
}

void AdMobInterstitialAd::Destroy() {
    m_destroyed = true;
    m_slot.Kill();
}

// ---- rewarded ----

AdMobRewardedAd::AdMobRewardedAd(std::string unitId)
    : m_unitId(std::move(unitId)), m_slot(SandboxNetwork::AdMob, SandboxAdKind::Rewarded) {}

std::string AdMobRewardedAd::ToString() const {
    return "AdMobRewardedAd(" + m_unitId + ")";
}

void AdMobRewardedAd::LoadAd(const AdMobRequest&) {
    m_slot.Load([this] { OnAdLoaded.Raise(); }, [this](const std::string& e) { OnAdFailedToLoad.Raise(e); });
}

void AdMobRewardedAd::Show() {
    if (!IsLoaded()) {
        Log::Warning("[AdMob] rewarded ad " + m_unitId + " is not ready to be shown");
        return;
    }
    m_slot.Consume();
    auto token = m_slot.Token();
    const SandboxBehaviour& b = m_slot.Behaviour();
    if (b.outcome == SandboxOutcome::Failed) {
        AdSandbox::Later(token, 0, [this] { OnAdFailedToShow.Raise("The ad failed to show"); });
        return;
    }
    if (b.outcome == SandboxOutcome::Silent) return;
    bool earns = b.outcome == SandboxOutcome::Watched;
    // Settled once per show, so the two handlers below agree on which of them pays. Draw is asked
    // only when the ad is watched to the end.
    bool rewardLate = earns && AdSandbox::Draw(b.rewardAfterClose);
    auto reward = [this, token] {
        AdSandbox::Later(token, 0, [this] { OnUserEarnedReward.Raise(AdMobReward{}); });
    };
    AdSandbox::Later(token, 0, [this] { OnAdOpening.Raise(); });
    SandboxOverlay::Handlers h;
    h.played = [token, earns, rewardLate, reward] {
        // Pays when the ad has played through; with rewardLate set this does nothing and the
        // closed handler takes over.
        if (!token.expired() && earns && !rewardLate) reward();
    };
    h.closed = [this, token, earns, rewardLate, reward](bool early) {
        if (token.expired()) return;
        AdSandbox::Later(token, 0, [this] { OnAdClosed.Raise(ToString(), "EventArgs"); });
        // A late reward is queued after the close event, and closing early forfeits it. As played
        // needs !rewardLate and this needs rewardLate, the two handlers never both pay for one
        // show.
        if (earns && rewardLate && !early) reward();
    };
    AdSandbox::ShowOverlay(SandboxNetwork::AdMob, SandboxAdKind::Rewarded, m_unitId, b.showSeconds,
                           std::move(h));
}

// ---- banner ----

AdMobBannerView::AdMobBannerView(std::string unitId, AdMobAdSize size, AdMobAdPosition position)
    : m_unitId(std::move(unitId)),
      m_size(size),
      m_position(position),
      m_slot(SandboxNetwork::AdMob, SandboxAdKind::Banner) {}

AdMobBannerView::~AdMobBannerView() {
    Destroy();
}

void AdMobBannerView::LoadAd(const AdMobRequest&) {
    if (m_destroyed) return;
    m_slot.Load(
        [this] {
            // The bar is brought up to date before the event, so a handler that asks IsVisible
            // sees the new state.
            Refresh();
            OnAdLoaded.Raise();
        },
        [this](const std::string& e) {
            Refresh();
            OnAdFailedToLoad.Raise(e);
        });
}

void AdMobBannerView::Show() {
    // Before a load has succeeded this only clears the flag; the bar then appears when the load
    // completes.
    m_hidden = false;
    Refresh();
}

void AdMobBannerView::Hide() {
    m_hidden = true;
    Refresh();
}

void AdMobBannerView::Destroy() {
    // Set before Refresh, which then finds the view unwanted and takes the bar down.
    m_destroyed = true;
    m_slot.Kill();
    Refresh();
}

float AdMobBannerView::GetHeightInPixels() const {
    // A height of 50 at density 2.625 is 131.25, rounded to 131 pixels.
    return std::round(static_cast<float>(m_size.Height) * AdMobSdk::PixelDensity());
}

float AdMobBannerView::GetWidthInPixels() const {
    // FullWidth is the marker -1, so it must not reach the multiplication below.
    if (m_size.Width == AdMobAdSize::FullWidth) return static_cast<float>(Screen::width());
    return std::round(static_cast<float>(m_size.Width) * AdMobSdk::PixelDensity());
}

void AdMobBannerView::Refresh() {
    bool onScreen = !m_destroyed && !m_hidden && m_slot.Loaded();
    // m_bannerId is nonzero exactly while a bar is up. When that already matches the wanted state
    // nothing happens, so repeated Show calls do not stack bars.
    if (onScreen == (m_bannerId != 0)) return;
    if (!onScreen) {
        AdSandbox::HideBanner(m_bannerId);
        m_bannerId = 0;
        return;
    }
    SandboxBanner bar;
    bar.network = SandboxNetwork::AdMob;
    bar.unitId = m_unitId;
    bar.widthPixels = static_cast<int>(GetWidthInPixels());
    bar.heightPixels = static_cast<int>(GetHeightInPixels());
    auto token = m_slot.Token();
    // A click on the bar raises opening and closed back to back in one deferred step.
    m_bannerId = AdSandbox::ShowBanner(bar, [this, token] {
        AdSandbox::Later(token, 0, [this] {
            OnAdOpening.Raise();
            OnAdClosed.Raise();
        });
    });
}

}  // namespace rf
