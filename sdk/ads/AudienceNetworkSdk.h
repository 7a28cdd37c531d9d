#pragma once
// Stand-in for the Audience Network SDK: interstitial and rewarded video
// objects and banner ad views, each registered with a host scene object that
// receives its events. Loads, shows and events follow the ad sandbox; events
// are raised later, on the main thread, and only while the host lives.
#include <memory>
#include <string>

#include "engine/object.h"
#include "sdk/ads/SandboxAdSlot.h"
#include "sdk/ads/SdkEvent.h"

namespace rf {

class SceneObject;

// Heights of the network's banner sizes, in layout units.
enum class AudienceAdSize { BannerHeight50 = 50, BannerHeight90 = 90, RectangleHeight250 = 250 };
enum class AudienceAdPosition { Top, Bottom };

// What the three kinds of ad object share: a placement, a host and a load state.
class AudienceAdObject {
public:
    const std::string& PlacementId() const { return m_placementId; }
    // Events go to this host while it lives; an object without one reports nothing.
    void Register(SceneObject* host);
    void Dispose();
    bool IsDisposed() const { return m_disposed; }

protected:
    AudienceAdObject(std::string placementId, SandboxAdKind kind);
    virtual ~AudienceAdObject();
    AudienceAdObject(const AudienceAdObject&) = delete;
    AudienceAdObject& operator=(const AudienceAdObject&) = delete;
    // Raises an event later, if the object and its host are still there.
    void Deliver(std::function<void()> raise);
    virtual void OnDisposed() {}

    std::string m_placementId;
    SandboxAdSlot m_slot;
    Ref<SceneObject> m_host;
    bool m_registered = false;
    bool m_disposed = false;
};

class AudienceInterstitialAd : public AudienceAdObject {
public:
    explicit AudienceInterstitialAd(std::string placementId);
    // Loaded and not yet shown.
    bool IsValid() const { return !m_disposed && m_slot.Loaded(); }
    void LoadAd();
    // False when there is nothing valid to show or the show fails.
    bool Show();

    SdkEvent<> InterstitialAdDidLoad;
    SdkEvent<const std::string&> InterstitialAdDidFailWithError;
    SdkEvent<> InterstitialAdWillLogImpression;
    SdkEvent<> InterstitialAdDidClick;
    SdkEvent<> InterstitialAdDidClose;
};

class AudienceRewardedVideoAd : public AudienceAdObject {
public:
    explicit AudienceRewardedVideoAd(std::string placementId);
    bool IsValid() const { return !m_disposed && m_slot.Loaded(); }
    void LoadAd();
    bool Show();

    SdkEvent<> RewardedVideoAdDidLoad;
    SdkEvent<const std::string&> RewardedVideoAdDidFailWithError;
    SdkEvent<> RewardedVideoAdWillLogImpression;
    SdkEvent<> RewardedVideoAdDidClick;
    SdkEvent<> RewardedVideoAdComplete;    // the video ran to its end
    SdkEvent<> RewardedVideoAdDidSucceed;  // the reward was confirmed
    SdkEvent<> RewardedVideoAdDidClose;
};

class AudienceAdView : public AudienceAdObject {
public:
    AudienceAdView(std::string placementId, AudienceAdSize size);
    ~AudienceAdView() override;
    void LoadAd();
    // Puts a loaded view on the screen; false when nothing is loaded.
    bool Show(AudienceAdPosition position);
    bool IsVisible() const { return m_bannerId != 0; }
    float HeightInPixels() const;

    SdkEvent<> AdViewDidLoad;
    SdkEvent<const std::string&> AdViewDidFailWithError;
    SdkEvent<> AdViewWillLogImpression;
    SdkEvent<> AdViewDidClick;

private:
    void OnDisposed() override;
    AudienceAdSize m_size;
    int m_bannerId = 0;
};

}  // namespace rf
