#pragma once
// What the ad sandbox shows, drawn as UI: a shown ad is a full-screen test
// card with the network's label, a count-down and a close button; a banner is
// a labelled bar along the bottom edge. The objects live on a canvas of their
// own above every screen, in the world that is current when the ad appears.
#include <map>
#include <memory>

#include "engine/engine.h"
#include "sdk/ads/AdSandbox.h"

namespace rf::look {

class AdOverlayView : public AdScreenView {
public:
    // Canvas order: above the game's screens and popups.
    static constexpr int kSortingOrder = 1000;

    ~AdOverlayView() override;

    void OverlayShown(const std::shared_ptr<SandboxOverlay>& overlay) override;
    void OverlayHidden(int id) override;
    void BannerShown(const SandboxBanner& banner) override;
    void BannerHidden(int id) override;

    // Object names, for scripts and tests: "TestAd" with its "BtnCloseAd" and "AdCountdown",
    // and "TestBanner".
    static constexpr const char* kOverlayName = "TestAd";
    static constexpr const char* kCloseName = "BtnCloseAd";
    static constexpr const char* kBannerName = "TestBanner";

private:
    SceneObject* CanvasObject();

    Ref<SceneObject> m_canvas;
    std::map<int, Ref<SceneObject>> m_overlays;
    std::map<int, Ref<SceneObject>> m_banners;
};

// Updates an overlay's count-down text every frame.
class AdCountdown : public Component {
public:
    std::weak_ptr<SandboxOverlay> overlay;
    void Update() override;
};

}  // namespace rf::look
