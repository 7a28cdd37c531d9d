#pragma once
// Stand-in for the Unity Ads SDK: named placements that are loaded, asked
// whether they are ready and shown, one listener interface for every outcome,
// and a banner. Loads, shows and events follow the ad sandbox; events reach
// the listeners later, on the main thread.
#include <string>

#include "sdk/ads/AdSandbox.h"

namespace rf {

enum class UnityShowResult { Failed, Skipped, Finished };
std::string ToString(UnityShowResult result);

class UnityAdsListener {
public:
    virtual ~UnityAdsListener() = default;
    virtual void OnUnityAdsReady(const std::string& placementId) = 0;
    virtual void OnUnityAdsDidError(const std::string& message) = 0;
    virtual void OnUnityAdsDidStart(const std::string& placementId) = 0;
    virtual void OnUnityAdsDidFinish(const std::string& placementId, UnityShowResult result) = 0;
};

class UnityAdsSdk {
public:
    // Only phones run the network.
    static bool IsSupported();
    static void Initialize(const std::string& gameId, bool testMode = false);
    static bool IsInitialized();
    static const std::string& GameId();
    // Listeners are not owned; one must be removed before it goes away.
    static void AddListener(UnityAdsListener* listener);
    static void RemoveListener(UnityAdsListener* listener);

    static void Load(const std::string& placementId);
    static bool IsReady(const std::string& placementId);
    // With the default show options.
    static void Show(const std::string& placementId);

    // The kind of each placement, as the network's dashboard is set up:
    // "banner" is a banner, "video" an interstitial, any other rewarded.
    static void SetPlacementKind(const std::string& placementId, SandboxAdKind kind);
    static SandboxAdKind PlacementKind(const std::string& placementId);

    // Not initialised, no listeners, no placements, nothing pending (tests).
    static void Reset();
};

enum class UnityBannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Center
};

class UnityAdsBanner {
public:
    static void SetPosition(UnityBannerPosition position);
    static void Load(const std::string& placementId);
    // Puts a loaded banner placement on the screen.
    static void Show(const std::string& placementId);
    // Takes the banner off the screen; destroy also drops the loaded ad.
    static void Hide(bool destroy);
    static bool IsShowing();
};

}  // namespace rf
