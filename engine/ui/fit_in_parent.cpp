#include "engine/ui/fit_in_parent.h"

#include <algorithm>
#include <cmath>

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
    const float scale = ScaleFor(rect->rect().size(), rect->anchoredPosition(), parentRect->rect().size(), margin);
    if (std::abs(scale - m_scale) < 1e-4f) return;
    m_scale = scale;
    transform().localScale = {scale, scale, 1};
}

}  // namespace rf
