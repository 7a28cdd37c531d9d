#include "engine/ui/fit_in_parent.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace rf {

float FitInParent::ScaleFor(Vec2 size, Vec2 offset, Vec2 room, float margin) {
    // The rectangle centred where it is placed needs twice its offset on top of its size.
    const Vec2 need{size.x + 2 * std::abs(offset.x), size.y + 2 * std::abs(offset.y)};
    if (need.x <= 0 || need.y <= 0 || (need.x <= room.x && need.y <= room.y)) return 1;
    return std::clamp(std::min((room.x - 2 * margin) / need.x, (room.y - 2 * margin) / need.y), 0.05f, 1.f);
}

void FitInParent::Apply() {
    RectTransform* rect = GetRect(gameObject());
    SceneObject* parent = gameObject().parent();
    RectTransform* parentRect = parent ? GetRect(*parent) : nullptr;
    if (!rect || !parentRect) return;
    // Kept clear at the top, the room shrinks by that much and its centre moves down half as far.
    Canvas* canvas = Canvas::RootCanvasOf(gameObject());
    const float top = canvas && !canvas->isShort() ? clearTop : 0.f;
    const Vec2 offset = rect->anchoredPosition() + Vec2{0, top / 2};
    const Vec2 room = parentRect->rect().size() - Vec2{0, top};
    const float scale = ScaleFor(rect->rect().size(), offset, room, margin);
    if (std::abs(scale - m_scale) < 1e-4f) return;
    m_scale = scale;
    transform().localScale = {scale, scale, 1};
}

}  // namespace rf
