/*
 * Gives a graphic its rectangle on Awake and works out its drawn colour and visibility, both using
 * the combined alpha of the canvas groups.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace rf {

void Graphic::Awake() {
    if (!GetRect(gameObject())) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return GetRect(gameObject());
}

Color Graphic::DrawColor() const {
    Color c{color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a};
    // Colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.2.
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

bool Graphic::IsVisible() const {
    return isActiveAndEnabled() && CanvasGroup::EffectiveAlpha(gameObject()) > 0;
}

}  // namespace rf
