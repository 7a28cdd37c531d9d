#include "content/look/ad_view.h"

#include <cmath>

#include "content/look/palette.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/canvas.h"

namespace rf::look {

namespace {

std::string NetworkName(SandboxNetwork network) {
    switch (network) {
        case SandboxNetwork::AdMob:
            return "AdMob";
        case SandboxNetwork::FBAd:
            return "Audience Network";
        case SandboxNetwork::UnityAd:
            return "Unity Ads";
    }
    return "ad network";
}

const char* KindName(SandboxAdKind kind) {
    switch (kind) {
        case SandboxAdKind::Banner:
            return "banner";
        case SandboxAdKind::Interstitial:
            return "interstitial";
        case SandboxAdKind::Rewarded:
            return "rewarded video";
    }
    return "ad";
}

}  // namespace

AdOverlayView::~AdOverlayView() {
    for (auto& [id, o] : m_overlays)
        if (o) o->world().Destroy(o.Get());
    for (auto& [id, o] : m_banners)
        if (o) o->world().Destroy(o.Get());
}

SceneObject* AdOverlayView::CanvasObject() {
    if (!World::HasCurrent()) return nullptr;
    World& w = World::Current();
    if (!m_canvas || &m_canvas->world() != &w) {
        Canvas* c = CreateCanvas(w, "AdCanvas", kSortingOrder);
        w.DontDestroyOnLoad(&c->gameObject());
        m_canvas.Reset(&c->gameObject());
    }
    return m_canvas.Get();
}

void AdOverlayView::OverlayShown(const std::shared_ptr<SandboxOverlay>& overlay) {
    SceneObject* canvas = CanvasObject();
    if (!canvas || !overlay) return;
    using namespace content::ui;
    RectTransform* root = Stretch(kOverlayName, canvas);
    SceneObject* o = &root->gameObject();
    AddImage(root, Color::Rgb(0x15161C));  // takes every press: nothing below reacts

    // The card itself: a tap on it is a click on the ad.
    std::weak_ptr<SandboxOverlay> weak = overlay;
    Image* card = Icon("AdCard", o, anchor::Center, {0, 60}, {600, 660}, "ad/test_card");
    card->raycastTarget = true;
    card->gameObject().AddComponent<Button>()->onClick.AddListener([weak] {
        if (auto ad = weak.lock()) ad->Click();
    });
    Label("AdTitle", o, anchor::Center, {0, 470}, {640, 80}, "Test ad", 56, palette::White, true);
    Label("AdLabel", o, anchor::Center, {0, -340}, {640, 90},
          overlay->Label() + "\n" + KindName(overlay->Kind()), 28, Color::Rgb(0xC9CCD8));
    Text* countdown =
        Label("AdCountdown", o, anchor::Center, {0, -430}, {640, 60}, "", 36, palette::Gold, true);
    countdown->gameObject().AddComponent<AdCountdown>()->overlay = overlay;
    IconButton(kCloseName, o, anchor::TopRight, {-70, -80}, 88, palette::Grey, "ui/icon_close", [weak] {
        if (auto ad = weak.lock()) ad->Close();
    });
    m_overlays[overlay->Id()].Reset(o);
}

void AdOverlayView::OverlayHidden(int id) {
    auto it = m_overlays.find(id);
    if (it == m_overlays.end()) return;
    if (it->second) it->second->world().Destroy(it->second.Get());
    m_overlays.erase(it);
}

void AdOverlayView::BannerShown(const SandboxBanner& banner) {
    SceneObject* canvas = CanvasObject();
    if (!canvas) return;
    using namespace content::ui;
    auto* c = canvas->GetComponent<Canvas>();
    float unitsPerPixel = c && c->scaleFactor() > 0 ? 1.f / c->scaleFactor() : 1.f;
    float height = banner.heightPixels > 0 ? banner.heightPixels * unitsPerPixel : 100.f;
    RectTransform* bar = Node(kBannerName, canvas, anchor::Bottom, {0, height * 0.5f}, {0, height});
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetSizeDelta({0, height});
    SceneObject* o = &bar->gameObject();
    AddImage(bar, Color::Rgb(0xF4F5F8));
    int id = banner.id;
    o->AddComponent<Button>()->onClick.AddListener([id] { AdSandbox::ClickBanner(id); });
    RectTransform* stripe = Node("Stripe", o, anchor::Top, {0, -1.5f}, {0, 3});
    stripe->SetAnchors({0, 1}, {1, 1});
    stripe->SetSizeDelta({0, 3});
    AddImage(stripe, Color::Rgb(0xC9CCD8))->raycastTarget = false;
    // The network on one line, the unit id small under it.
    Label("BannerLabel", o, anchor::Center, {0, height * 0.16f}, {680, height * 0.5f},
          "Test banner \xC2\xB7 " + NetworkName(banner.network),
          static_cast<int>(std::min(30.f, height * 0.34f)), palette::Ink, true);
    Text* unit = Label("BannerUnit", o, anchor::Center, {0, -height * 0.22f}, {680, height * 0.4f},
                       banner.unitId, static_cast<int>(std::min(20.f, height * 0.22f)), Color::Rgb(0x7A7F93));
    unit->resizeTextForBestFit = true;
    unit->resizeTextMinSize = 10;
    unit->resizeTextMaxSize = unit->fontSize;
    m_banners[banner.id].Reset(o);
}

void AdOverlayView::BannerHidden(int id) {
    auto it = m_banners.find(id);
    if (it == m_banners.end()) return;
    if (it->second) it->second->world().Destroy(it->second.Get());
    m_banners.erase(it);
}

void AdCountdown::Update() {
    auto o = overlay.lock();
    auto* text = GetComponent<Text>();
    if (!o || !text) return;
    int left = static_cast<int>(std::ceil(o->SecondsLeft()));
    bool rewarded = o->Kind() == SandboxAdKind::Rewarded;
    if (left > 0)
        text->text = std::string(rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s";
    else
        text->text = rewarded ? "Reward earned: close the ad" : "Close the ad to go on";
}

}  // namespace rf::look
