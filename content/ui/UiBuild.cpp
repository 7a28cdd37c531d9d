/*
 * Builds UI objects in code: a rect is created and placed under a parent, a graphic, text or
 * button goes on it, and the component is returned so the caller can adjust it further. Node and
 * Stretch do the placing, and the widget builders are layered on them. InLandscape runs afterwards
 * on a part that already has its portrait placement. The clip makers at the end supply animations
 * for Animator states.
 */
#include "content/ui/UiBuild.h"

#include <cmath>

#include "content/look/palette.h"
#include "game/feedback/VoRoundRectGraphic.h"
#include "game/ui/AboveBanner.h"

namespace rf::content::ui {

// Both anchors are the same point, so size is the real size, and with a centred pivot the offset
// runs from that point to the rect's middle. A 90-high button at the bottom anchor with offset 70
// spans 25 to 115 above the edge.
RectTransform* Node(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size) {
    RectTransform* rt = CreateUIObject(parent->world(), name, parent);
    rt->SetAnchors(anchorPoint, anchorPoint);
    rt->SetPivot(anchor::Center);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
    return rt;
}

RectTransform* Stretch(const std::string& name, SceneObject* parent, float inset) {
    RectTransform* rt = CreateUIObject(parent->world(), name, parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot(anchor::Center);
    // With anchors on the parent's corners this is a difference from the parent's size: inset 10
    // gives -20, leaving a 10-unit border on each side.
    rt->SetSizeDelta({-2 * inset, -2 * inset});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// Does nothing for a null part or one without a rect. Only size.x decides whether a new size is
// used; at zero or below, the current size is kept.
void InLandscape(SceneObject* part, Vec2 anchorPoint, Vec2 offset, Vec2 size) {
    RectTransform* rect = part ? GetRect(*part) : nullptr;
    if (!rect) return;
    // Reads the rect as it stands now, so finish the portrait layout before calling InLandscape.
    const auto portrait = LandscapePlacement::Placement::Of(*rect);
    rect->gameObject().AddComponent<LandscapePlacement>()->Place(
        portrait, {anchorPoint, anchorPoint, offset, size.x > 0 ? size : rect->sizeDelta()});
}

Image* AddImage(RectTransform* rect, Color color, const std::string& sprite, float radius) {
    Image* image = nullptr;
    if (radius > 0) {
        auto* round = rect->gameObject().AddComponent<VoRoundRectGraphic>();
        round->_cornerArea = radius;
        image = round;
    } else {
        image = rect->gameObject().AddComponent<Image>();
    }
    image->color = color;
    image->sprite = sprite;
    return image;
}

Image* Panel(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size, Color color,
             float radius) {
    return AddImage(Node(name, parent, anchorPoint, offset, size), color, "", radius);
}

Image* Icon(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size,
            const std::string& sprite, Color tint) {
    Image* image = AddImage(Node(name, parent, anchorPoint, offset, size), tint, sprite);
    // Lets a touch on an icon reach the button it sits on.
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

Text* Label(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size,
            const std::string& text, int fontSize, Color color, bool bold, TextAnchor alignment) {
    RectTransform* rt = Node(name, parent, anchorPoint, offset, size);
    auto* label = rt->gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    label->raycastTarget = false;
    label->resizeTextForBestFit = true;
    // Text may shrink to half its size but not below 10: 52 goes down to 26, while 16 stops at 10.
    label->resizeTextMinSize = std::max(10, fontSize / 2);
    label->resizeTextMaxSize = fontSize;
    return label;
}

Image* Shade(SceneObject* parent, const std::string& name) {
    Image* shade = AddImage(Stretch(name, parent), palette::Shade);
    shade->gameObject().AddComponent<ToScreenEdges>();  // beside a notch too
    return shade;
}

Button* MakeButton(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size,
                   Color color, const std::string& label, int fontSize, std::function<void()> onClick) {
    RectTransform* rt = Node(name, parent, anchorPoint, offset, size);
    // Corners follow the shorter side, so a 380 by 90 button gets a radius of 27.
    AddImage(rt, color, "", std::min(size.x, size.y) * 0.3f);
    auto* button = rt->gameObject().AddComponent<Button>();
    button->pressedScale = 0.95f;
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // An empty label adds no text object, leaving the caller to fill the button, as the shop does
    // with its word, coin and cost.
    if (!label.empty())
        Label("Label", &rt->gameObject(), anchor::Center, {0, 0}, {size.x - 24, size.y - 12}, label, fontSize,
              palette::White, true);
    return button;
}

Button* IconButton(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, float size,
                   Color color, const std::string& iconSprite, std::function<void()> onClick) {
    RectTransform* rt = Node(name, parent, anchorPoint, offset, {size, size});
    // Half the side as radius turns the square into a circle.
    AddImage(rt, color, "", size * 0.5f);
    auto* button = rt->gameObject().AddComponent<Button>();
    button->pressedScale = 0.92f;
    if (onClick) button->onClick.AddListener(std::move(onClick));
    Icon("Icon", &rt->gameObject(), anchor::Center, {0, 0}, {size * 0.62f, size * 0.62f}, iconSprite);
    return button;
}

AnimationClipPtr PopClip(const std::string& name, float seconds, float amount, WrapMode wrap) {
    auto clip = AnimationClip::Create(name, seconds, wrap);
    // Captured by value because the sampler runs after this function has returned.
    clip->sampler = [seconds, amount](SceneObject& o, float t) {
        // Half a sine wave: with 0.5 seconds and amount 0.4 the scale goes from 1 to 1.4 at 0.25
        // and back to 1. The clamp stops a late t from carrying the wave below 1.
        float s = 1 + amount * std::sin(3.14159265f * std::clamp(t / seconds, 0.f, 1.f));
        o.transform().localScale = {s, s, 1};
    };
    return clip;
}

AnimationClipPtr SpinClip(const std::string& name, float seconds, const std::string& path) {
    auto clip = AnimationClip::Create(name, seconds);
    // A full turn ends at the angle it began with, so a repeat shows no jump.
    clip->SetCurve(path, ClipProperty::LocalEulerZ, AnimationCurve::EaseInOut(0, 0, seconds, -360));
    return clip;
}

// Zero length and no curves: a resting state that moves nothing.
AnimationClipPtr IdleClip() {
    return AnimationClip::Create("Idle", 0);
}

}  // namespace rf::content::ui
