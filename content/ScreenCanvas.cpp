#include "content/ScreenCanvas.h"

#include "content/ui/UiContent.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/UIBanner.h"
#include "game/level/TouchPad.h"
#include "game/ui/AboveBanner.h"
#include "game/ui/UIManager.h"

namespace rf::content {

namespace {
RectTransform* FullScreen(World& w, const std::string& name, SceneObject* parent) {
    RectTransform* r = CreateUIObject(w, name, parent);
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    r->SetAnchoredPosition({0, 0});
    return r;
}
}  // namespace

ScreenCanvas BuildScreenCanvas(World& w) {
    ScreenCanvas out;
    Canvas* canvas = CreateCanvas(w, "Canvas");
    out.canvas = &canvas->gameObject();

    // Under the touch surface: the taps of the result state, when the surface is hidden.
    RectTransform* hurry = FullScreen(w, "HurryPad", out.canvas);
    hurry->gameObject().AddComponent<Image>()->color = Color(1, 1, 1, 0);
    hurry->gameObject().AddComponent<HurryPad>();

    // The touch surface lies under every screen, so buttons above it take their presses.
    RectTransform* pad = FullScreen(w, "TouchPad", out.canvas);
    auto* padImage = pad->gameObject().AddComponent<Image>();
    padImage->color = Color(1, 1, 1, 0);
    pad->gameObject().AddComponent<TouchPad>();
    out.touchPad = &pad->gameObject();

    RectTransform* banner = CreateUIObject(w, "BannerArea", out.canvas);
    banner->SetAnchors({0, 0}, {1, 0});
    banner->SetPivot({0.5f, 0});
    banner->SetSizeDelta({0, 0});
    out.banner = banner->gameObject().AddComponent<UIBanner>();

    // Popups and the settings screen stand on the banner, like the permanent screens.
    RectTransform* popup = FullScreen(w, "Popup", out.canvas);
    popup->gameObject().AddComponent<AboveBanner>();
    RectTransform* top = FullScreen(w, "Top", out.canvas);
    top->gameObject().AddComponent<AboveBanner>();

    SceneObject* managerObject = w.CreateObject("UIManager");
    managerObject->SetActive(false);
    auto* ui = managerObject->AddComponent<UIManager>();
    ui->Top.Reset(&top->gameObject());
    ui->Popup.Reset(&popup->gameObject());
    ui->TouchPad_ = pad->gameObject().GetComponent<TouchPad>();
    // The permanent screens go right above the touch surface; the popups come from templates.
    InstallScreens(*ui);
    out.manager = ui;
    out.managerObject = managerObject;
    return out;
}

}  // namespace rf::content
