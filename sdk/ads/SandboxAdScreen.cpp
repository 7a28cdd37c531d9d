/*
 * Turns sandbox ad events into UI objects on a canvas that outlives scene loads. Install registers
 * the component as the sandbox's view; each shown ad then gets its own subtree, filed under its
 * id, and the matching hidden call looks up that id to destroy it. Taps travel the other way, from
 * button listeners to the overlay object or to AdSandbox. Overlays are held weakly throughout, so
 * this screen never prolongs an ad's life, and Update reads the remaining time from them.
 */
#include "sdk/ads/SandboxAdScreen.h"

#include <cmath>

#include "engine/ui/ui.h"

namespace rf {
namespace {

RectTransform* Stretch(RectTransform* r) {
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    r->SetAnchoredPosition({0, 0});
    return r;
}

Text* Label(World& world, const std::string& name, SceneObject* parent, const std::string& text, int size) {
    auto* rect = CreateUIObject(world, name, parent);
    auto* label = rect->gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = Color{1, 1, 1, 1};
    // Text must not catch taps itself, or the button behind it would miss them.
    label->raycastTarget = false;
    return label;
}

}  // namespace

SandboxAdScreen* SandboxAdScreen::Install(World& world) {
    Canvas* canvas = CreateCanvas(world, "AdSandboxScreen", kSortingOrder);
    world.DontDestroyOnLoad(&canvas->gameObject());
    auto* screen = canvas->gameObject().AddComponent<SandboxAdScreen>();
    AdSandbox::SetView(screen);
    return screen;
}

void SandboxAdScreen::OverlayShown(const std::shared_ptr<SandboxOverlay>& overlay) {
    World& w = world();
    auto* root = Stretch(CreateUIObject(w, "AdOverlay", &gameObject()));
    auto* backdrop = root->gameObject().AddComponent<Image>();
    backdrop->color = Color{0.05f, 0.05f, 0.08f, 0.92f};
    // The button listeners and the stored entry share this weak reference; a tap that arrives
    // after the overlay is gone does nothing.
    std::weak_ptr<SandboxOverlay> weak = overlay;
    auto* body = root->gameObject().AddComponent<Button>();
    body->transition = Button::Transition::None;
    body->onClick.AddListener([weak] {
        if (auto o = weak.lock()) o->Click();
    });

    Text* label = Label(w, "AdLabel", &root->gameObject(), overlay->Label(), 30);
    auto* labelRect = GetRect(label->gameObject());
    // The horizontal anchors differ and the width delta is 0, so the label spans 90% of the screen
    // width; the vertical anchors coincide, so 160 is its actual height.
    labelRect->SetAnchors({0.05f, 0.5f}, {0.95f, 0.5f});
    labelRect->SetSizeDelta({0, 160});
    label->resizeTextForBestFit = true;

    Text* countdown = Label(w, "AdCountdown", &root->gameObject(), "", 72);
    auto* countdownRect = GetRect(countdown->gameObject());
    countdownRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    countdownRect->SetSizeDelta({240, 120});
    countdownRect->SetAnchoredPosition({0, -160});

    auto* close = CreateUIObject(w, "AdClose", &root->gameObject());
    close->SetAnchors({1, 1}, {1, 1});
    close->SetPivot({1, 1});
    close->SetSizeDelta({120, 120});
    close->SetAnchoredPosition({-24, -24});
    close->gameObject().AddComponent<Image>()->color = Color{1, 1, 1, 0.25f};
    close->gameObject().AddComponent<Button>()->onClick.AddListener([weak] {
        if (auto o = weak.lock()) o->Close();
    });
    Stretch(GetRect(Label(w, "AdCloseLabel", &close->gameObject(), "X", 56)->gameObject()));

    m_overlays[overlay->Id()] = {weak, Ref<SceneObject>(&root->gameObject()), Ref<Text>(countdown)};
    // Fills in the count-down at once instead of leaving it blank until the next frame.
    Update();
}

void SandboxAdScreen::OverlayHidden(int id) {
    auto it = m_overlays.find(id);
    // An unknown or already hidden id is ignored, so hiding twice is harmless.
    if (it == m_overlays.end()) return;
    if (it->second.root) world().Destroy(it->second.root.Get());
    m_overlays.erase(it);
}

void SandboxAdScreen::BannerShown(const SandboxBanner& banner) {
    World& w = world();
    auto* bar = CreateUIObject(w, "AdBanner", &gameObject());
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    Canvas* canvas = GetComponent<Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1;
    // Converts device pixels to canvas units: 150 pixels at a scale factor of 3 give a height of
    // 50. A missing canvas or a scale that is not positive counts as 1, which avoids dividing by
    // zero.
    bar->SetSizeDelta({0, static_cast<float>(banner.heightPixels) / (scale > 0 ? scale : 1)});
    bar->SetAnchoredPosition({0, 0});
    bar->gameObject().AddComponent<Image>()->color = Color{0.93f, 0.93f, 0.88f, 1};
    int id = banner.id;
    bar->gameObject().AddComponent<Button>()->onClick.AddListener([id] { AdSandbox::ClickBanner(id); });
    Text* label = Label(w, "AdBannerLabel", &bar->gameObject(), banner.Label(), 22);
    label->color = Color{0.2f, 0.2f, 0.2f, 1};
    label->resizeTextForBestFit = true;
    Stretch(GetRect(label->gameObject()));
    m_banners[id] = Ref<SceneObject>(&bar->gameObject());
}

void SandboxAdScreen::BannerHidden(int id) {
    auto it = m_banners.find(id);
    if (it == m_banners.end()) return;
    if (it->second) world().Destroy(it->second.Get());
    m_banners.erase(it);
}

void SandboxAdScreen::Update() {
    for (auto& [id, shown] : m_overlays) {
        auto overlay = shown.overlay.lock();
        if (!overlay || !shown.countdown) continue;
        float left = overlay->SecondsLeft();
        // Rounds up so that the last fraction still shows a number: 4.2 seconds reads 5, 0.3 reads
        // 1, and 0 clears the text.
        shown.countdown->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    }
}

void SandboxAdScreen::OnDestroy() {
    AdSandbox::DetachView(this);
}

}  // namespace rf
