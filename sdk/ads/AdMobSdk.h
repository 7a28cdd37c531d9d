#pragma once
// Stand-in for the AdMob mobile ads SDK: initialisation, interstitial and
// rewarded ad objects, banner views and the device scale. Loads, shows and
// their events follow the ad sandbox (sdk/ads/AdSandbox.h); every event is
// raised later, on the main thread.
#include <map>
#include <memory>
#include <string>

#include "sdk/ads/SandboxAdSlot.h"
#include "sdk/ads/SdkEvent.h"

namespace rf {

struct AdMobInitStatus {
    std::map<std::string, std::string> adapterStates;  // adapter class -> state
    std::string ToString() const;
};

// Targeting is not modelled: every request is the empty default one.
struct AdMobRequest {};

struct AdMobReward {
    double Amount = 10;
    std::string Type = "coins";
};

// A banner size in layout units (density-independent pixels).
struct AdMobAdSize {
    static constexpr int FullWidth = -1;
    int Width = 320;
    int Height = 50;
    // The standard 320 x 50 banner.
    static AdMobAdSize Banner();
    // The anchored adaptive banner for the current orientation: full width
    // (FullWidth for the screen's), height from the width, 50 to 90.
    static AdMobAdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
};

enum class AdMobAdPosition { Top, Bottom };

class AdMobSdk {
public:
    // The handler runs later on the main thread.
    static void Initialize(std::function<void(const AdMobInitStatus&)> onComplete);
    static bool IsInitialized();
    // Physical pixels per layout unit. Only phones report one: elsewhere this throws.
    static float GetDeviceScale();
    // The pixels per layout unit the SDK draws with (the device scale, or the
    // screen density when the device reports no scale).
    static float PixelDensity();
    // Forget initialisation and drop pending SDK events (tests).
    static void Reset();
};

class AdMobInterstitialAd {
public:
    explicit AdMobInterstitialAd(std::string unitId);
    ~AdMobInterstitialAd();
    AdMobInterstitialAd(const AdMobInterstitialAd&) = delete;
    AdMobInterstitialAd& operator=(const AdMobInterstitialAd&) = delete;

    const std::string& UnitId() const { return m_unitId; }
    bool IsLoaded() const { return !m_destroyed && m_slot.Loaded(); }
    void LoadAd(const AdMobRequest& request);
    // Ignored unless loaded; the ad is used up by showing it.
    void Show();
    void Destroy();
    std::string ToString() const;  // how the object names itself as an event's sender

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<const std::string&> OnAdFailedToShow;
    SdkEvent<const std::string& /*sender*/, const std::string& /*args*/> OnAdClosed;
    SdkEvent<> OnAdLeavingApplication;

private:
    std::string m_unitId;
    SandboxAdSlot m_slot;
    bool m_destroyed = false;
};

class AdMobRewardedAd {
public:
    explicit AdMobRewardedAd(std::string unitId);
    AdMobRewardedAd(const AdMobRewardedAd&) = delete;
    AdMobRewardedAd& operator=(const AdMobRewardedAd&) = delete;

    const std::string& UnitId() const { return m_unitId; }
    bool IsLoaded() const { return m_slot.Loaded(); }
    void LoadAd(const AdMobRequest& request);
    void Show();
    std::string ToString() const;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<const std::string&> OnAdFailedToShow;
    SdkEvent<const AdMobReward&> OnUserEarnedReward;
    SdkEvent<const std::string& /*sender*/, const std::string& /*args*/> OnAdClosed;

private:
    std::string m_unitId;
    SandboxAdSlot m_slot;
};

class AdMobBannerView {
public:
    AdMobBannerView(std::string unitId, AdMobAdSize size, AdMobAdPosition position);
    ~AdMobBannerView();
    AdMobBannerView(const AdMobBannerView&) = delete;
    AdMobBannerView& operator=(const AdMobBannerView&) = delete;

    const std::string& UnitId() const { return m_unitId; }
    // Loads (again); a loaded view is on screen unless hidden.
    void LoadAd(const AdMobRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool IsVisible() const { return m_bannerId != 0; }
    AdMobAdPosition Position() const { return m_position; }
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<> OnAdClosed;

private:
    void Refresh();

    std::string m_unitId;
    AdMobAdSize m_size;
    AdMobAdPosition m_position;
    SandboxAdSlot m_slot;
    bool m_hidden = false;
    bool m_destroyed = false;
    int m_bannerId = 0;
};

}  // namespace rf
