/*
 * Shows the sandbox's test ads as UI objects on a canvas of their own: full-screen overlays with a
 * card, a countdown and a close button, and a banner bar along the bottom edge. The Shown calls
 * build an object tree and file its root under the ad's id; the Hidden calls look that id up,
 * destroy the tree and drop the entry. Button presses are only passed on to the overlay or to
 * AdSandbox, and the objects go when the matching Hidden call arrives. AdCountdown rewrites its
 * line on each Update.
 */
#include "content/look/ad_view.h"

#include <cmath>

#include "content/look/palette.h"
#include "content/look/ui_look.h"
#include "engine/ui/canvas.h"

namespace rf::look {

namespace {

// With the anchors on opposite corners the size delta is added to the parent's size, so zero makes
// the element exactly as large as its parent.
void Stretch(RectTransform* r) {
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    r->SetAnchoredPosition({0, 0});
}

std::string NetworkName(SandboxNetwork network) {
    switch (network) {
        case SandboxNetwork::AdMob:
            return "AdMob";
        case SandboxNetwork::FBAd:
            return "Audience Network";
        case SandboxNetwork::UnityAd:
            return "Unity Ads";
    }
    // Reached only by a value that matches none of the cases above.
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
    // Removes whatever is still on show; the test skips entries whose handle no longer holds an
    // object. The canvas itself is not destroyed here.
    for (auto& [id, o] : m_overlays)
        if (o) o->world().Destroy(o.Get());
    for (auto& [id, o] : m_banners)
        if (o) o->world().Destroy(o.Get());
}

SceneObject* AdOverlayView::CanvasObject() {
    // Without a current world the result is null, and both Shown calls then do nothing.
    if (!World::HasCurrent()) return nullptr;
    World& w = World::Current();
    // A canvas is made on first use, when the handle has become empty, and when the current world
    // is not the one the old canvas belongs to.
    if (!m_canvas || &m_canvas->world() != &w) {
        Canvas* c = CreateCanvas(w, "AdCanvas", kSortingOrder);
        // Kept across scene loads, so that an ad can stay up while the scene beneath it changes.
        w.DontDestroyOnLoad(&c->gameObject());
        m_canvas.Reset(&c->gameObject());
    }
    return m_canvas.Get();
}

void AdOverlayView::OverlayShown(const std::shared_ptr<SandboxOverlay>& overlay) {
    SceneObject* canvas = CanvasObject();
    if (!canvas || !overlay) return;
    World& w = canvas->world();
    RectTransform* root = CreateUIObject(w, kOverlayName, canvas);
    Stretch(root);
    auto* back = root->gameObject().AddComponent<Image>();
    back->color = Color::Rgb(0x15161C);

    // The card itself: a tap on it is a click on the ad.
    RectTransform* card = CreateUIObject(w, "AdCard", &root->gameObject());
    card->SetSizeDelta({600, 660});
    card->SetAnchoredPosition({0, 60});
    auto* picture = card->gameObject().AddComponent<Image>();
    picture->sprite = "ad/test_card";
    auto* cardButton = card->gameObject().AddComponent<Button>();
    // The listeners hold the overlay weakly, so the buttons do not keep it alive. A press that
    // comes after the overlay is gone finds nothing to lock and is ignored.
    std::weak_ptr<SandboxOverlay> weak = overlay;
    cardButton->onClick.AddListener([weak] {
        if (auto o = weak.lock()) o->Click();
    });

    Text* title = ui::MakeLabel(&root->gameObject(), "AdTitle", "Test ad", 56, palette::White, {640, 80});
    title->rectTransform()->SetAnchoredPosition({0, 470});
    Text* label =
        ui::MakeLabel(&root->gameObject(), "AdLabel", overlay->Label() + "\n" + KindName(overlay->Kind()), 28,
                      Color::Rgb(0xC9CCD8), {640, 90}, TextAnchor::MiddleCenter, false);
    label->rectTransform()->SetAnchoredPosition({0, -340});
    // Starts empty: the AdCountdown added to the same object finds this Text there and fills it on
    // its Update.
    Text* countdown = ui::MakeLabel(&root->gameObject(), "AdCountdown", "", 36, palette::Gold, {640, 60});
    countdown->rectTransform()->SetAnchoredPosition({0, -430});
    countdown->gameObject().AddComponent<AdCountdown>()->overlay = overlay;

    ui::ButtonParts close =
        ui::MakeIconButton(&root->gameObject(), kCloseName, ui::ButtonStyle::Grey, 88, "ui/icon_close");
    // Anchored to the top right corner, so the negative offsets below move the button inwards,
    // left and down.
    close.rect->SetAnchors({1, 1}, {1, 1});
    close.rect->SetAnchoredPosition({-70, -80});
    close.button->onClick.AddListener([weak] {
        if (auto o = weak.lock()) o->Close();
    });
    m_overlays[overlay->Id()].Reset(&root->gameObject());
}

void AdOverlayView::OverlayHidden(int id) {
    // An id that is unknown or already hidden is ignored, so a repeated call changes nothing.
    auto it = m_overlays.find(id);
    if (it == m_overlays.end()) return;
    if (it->second) it->second->world().Destroy(it->second.Get());
    m_overlays.erase(it);
}

void AdOverlayView::BannerShown(const SandboxBanner& banner) {
    SceneObject* canvas = CanvasObject();
    if (!canvas) return;
    World& w = canvas->world();
    auto* c = canvas->GetComponent<Canvas>();
    // The height arrives in screen pixels but the layout works in canvas units, hence the
    // division: 150 pixels at a scale factor of 1.5 make 100 units. Without a usable scale factor
    // a pixel counts as one unit, and a height of zero or less gives a bar of 100 units.
    float unitsPerPixel = c && c->scaleFactor() > 0 ? 1.f / c->scaleFactor() : 1.f;
    float height = banner.heightPixels > 0 ? banner.heightPixels * unitsPerPixel : 100.f;
    RectTransform* bar = CreateUIObject(w, kBannerName, canvas);
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({0, height});
    bar->SetAnchoredPosition({0, 0});
    auto* img = bar->gameObject().AddComponent<Image>();
    img->color = Color::Rgb(0xF4F5F8);
    auto* b = bar->gameObject().AddComponent<Button>();
    // Copied out because the listener runs later, when the banner reference may no longer be
    // valid.
    int id = banner.id;
    b->onClick.AddListener([id] { AdSandbox::ClickBanner(id); });
    RectTransform* stripe = CreateUIObject(w, "Stripe", &bar->gameObject());
    stripe->SetAnchors({0, 1}, {1, 1});
    stripe->SetPivot({0.5f, 1});
    stripe->SetSizeDelta({0, 3});
    stripe->SetAnchoredPosition({0, 0});
    stripe->gameObject().AddComponent<Image>()->color = Color::Rgb(0xC9CCD8);
    // The network on one line, the unit id small under it.
    Text* t = ui::MakeLabel(
        &bar->gameObject(), "BannerLabel", "Test banner \xC2\xB7 " + NetworkName(banner.network),
        static_cast<int>(std::min(30.f, height * 0.34f)), palette::Ink, {680, height * 0.5f});
    // Text sizes and offsets are shares of the bar's height. At 100 units the name has size 30,
    // its cap, and the unit id 20, with offsets of 16 and -22; at 60 units the sizes are cut down
    // to 20 and 13.
    t->rectTransform()->SetAnchoredPosition({0, height * 0.16f});
    Text* unit = ui::MakeLabel(&bar->gameObject(), "BannerUnit", banner.unitId,
                               static_cast<int>(std::min(20.f, height * 0.22f)), Color::Rgb(0x7A7F93),
                               {680, height * 0.4f}, TextAnchor::MiddleCenter, false);
    unit->rectTransform()->SetAnchoredPosition({0, -height * 0.22f});
    // Best fit can shrink a long unit id to stay inside its label, while the maximum below keeps a
    // short one from growing past the size just chosen.
    unit->resizeTextForBestFit = true;
    unit->resizeTextMinSize = 10;
    unit->resizeTextMaxSize = unit->fontSize;
    m_banners[banner.id].Reset(&bar->gameObject());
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
    // Once the overlay is gone the line keeps its last text.
    if (!o || !text) return;
    // Rounded up so that the count reaches zero only when the time is over: with 0.2 seconds left
    // it still shows 1 s, and the closing text appears at zero or below.
    int left = static_cast<int>(std::ceil(o->SecondsLeft()));
    bool rewarded = o->Kind() == SandboxAdKind::Rewarded;
    if (left > 0)
        text->text = std::string(rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s";
    else
        text->text = rewarded ? "Reward earned: close the ad" : "Close the ad to go on";
}

}  // namespace rf::look
