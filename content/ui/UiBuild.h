#pragma once
// Small builders for the screens' object trees: rectangles placed by an anchor
// point, panels, labels, icons and buttons in the game's colours.
//
// A rectangle is placed by one anchor point of its parent (0..1 on each axis),
// an offset from that point to its centre, and a size:
//   Node("BtnClose", window, {1, 1}, {-50, -50}, {80, 80});   // 50 units in from the top-right corner
#include <functional>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"

namespace rf::content::ui {

namespace anchor {
inline constexpr Vec2 Center{0.5f, 0.5f};
inline constexpr Vec2 Top{0.5f, 1};
inline constexpr Vec2 Bottom{0.5f, 0};
inline constexpr Vec2 Left{0, 0.5f};
inline constexpr Vec2 Right{1, 0.5f};
inline constexpr Vec2 TopLeft{0, 1};
inline constexpr Vec2 TopRight{1, 1};
inline constexpr Vec2 BottomLeft{0, 0};
inline constexpr Vec2 BottomRight{1, 0};
}  // namespace anchor

// How far down the top bar's buttons and coin counter reach on a tall screen (they stand 76
// units down, 88 high; the counter 48 down, 72 high), plus a little air.
inline constexpr float kTopBarHeight = 128;

RectTransform* Node(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size);
// Fills the parent, less `inset` on every side.
RectTransform* Stretch(const std::string& name, SceneObject* parent, float inset = 0);

// A plain or rounded (radius > 0) coloured rectangle.
Image* AddImage(RectTransform* rect, Color color, const std::string& sprite = "", float radius = 0);
Image* Panel(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size, Color color,
             float radius = 0);
// A picture that lets presses through.
Image* Icon(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size,
            const std::string& sprite, Color tint = Color(1, 1, 1, 1));
Text* Label(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size,
            const std::string& text, int fontSize, Color color, bool bold = false,
            TextAnchor alignment = TextAnchor::MiddleCenter);
// A full-screen dimmer that takes every press, so nothing below a popup can be tapped; it reaches
// the screen's edges even in a safe-area container.
Image* Shade(SceneObject* parent, const std::string& name = "Shade");

// A rounded button; `label` (may be empty) is centred on it in white bold.
Button* MakeButton(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size,
                   Color color, const std::string& label, int fontSize, std::function<void()> onClick);
// A round icon button.
Button* IconButton(const std::string& name, SceneObject* parent, Vec2 anchorPoint, Vec2 offset, float size,
                   Color color, const std::string& iconSprite, std::function<void()> onClick);

// Where a part goes while the canvas is short (a phone on its side), placed by an anchor point
// and an offset as Node places it; its size as built unless one is given.
void InLandscape(SceneObject* part, Vec2 anchorPoint, Vec2 offset, Vec2 size = {0, 0});
inline void InLandscape(Component* part, Vec2 anchorPoint, Vec2 offset, Vec2 size = {0, 0}) {
    InLandscape(part ? &part->gameObject() : nullptr, anchorPoint, offset, size);
}

// Calls a member of a component while it lives.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    Ref<T> ref(target);
    return [ref, method] {
        if (ref) (ref.Get()->*method)();
    };
}

// Clips for the screens' small animations.
AnimationClipPtr PopClip(const std::string& name, float seconds, float amount, WrapMode wrap = WrapMode::Once);
// One turn about z of the object at `path` ("" for the animated object itself).
AnimationClipPtr SpinClip(const std::string& name, float seconds, const std::string& path = "");
// A clip that holds the pose; first state of animators that must not play at start.
AnimationClipPtr IdleClip();

}  // namespace rf::content::ui
