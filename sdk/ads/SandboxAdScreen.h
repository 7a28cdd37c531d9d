#pragma once
// What the sandbox networks put on the UI: a full-screen overlay per shown ad
// (a label with network, kind and unit id, a count-down and a close button,
// "AdOverlay" / "AdLabel" / "AdCountdown" / "AdClose") and a labelled bar at
// the bottom per shown banner ("AdBanner"), on a canvas above the game's.
// The sandbox installs one in the running world when it first shows something.
#include <map>
#include <memory>

#include "engine/engine.h"
#include "sdk/ads/AdSandbox.h"

namespace rf {

class Text;

class SandboxAdScreen : public Component, public AdScreenView {
public:
    static constexpr int kSortingOrder = 1000;

    // A screen in the world, attached to the sandbox.
    static SandboxAdScreen* Install(World& world);

    void OverlayShown(const std::shared_ptr<SandboxOverlay>& overlay) override;
    void OverlayHidden(int id) override;
    void BannerShown(const SandboxBanner& banner) override;
    void BannerHidden(int id) override;

    void Update() override;
    void OnDestroy() override;

private:
    struct Shown {
        std::weak_ptr<SandboxOverlay> overlay;
        Ref<SceneObject> root;
        Ref<Text> countdown;
    };
    std::map<int, Shown> m_overlays;
    std::map<int, Ref<SceneObject>> m_banners;
};

}  // namespace rf
