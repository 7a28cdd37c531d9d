/*
 * Refits rectangles to the screen every frame, writing offsets only when they have changed. One
 * component insets its rectangle by the canvas's safe offsets, with the bottom raised to the
 * banner's height where that is larger. The other measures its parent's world rectangle and
 * cancels that inset for a child. Both take the banner height from the same function, so their
 * bottom edges agree.
 */
#include "game/ui/AboveBanner.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/UIBanner.h"
#include "game/level/GamePlay.h"

namespace rf {

float AboveBanner::BannerInset() {
    GamePlay* flow = GamePlay::Instance.Get();
    UIBanner* banner = flow ? flow->UIBanner.Get() : nullptr;
    // A banner under an inactive parent counts as hidden too, so the inset falls to 0.
    if (!banner || !banner->gameObject().activeInHierarchy()) return 0;
    RectTransform* area = banner->rectTransform ? banner->rectTransform.Get() : GetRect(banner->gameObject());
    return area ? std::max(0.f, area->height()) : 0;
}

void AboveBanner::LateUpdate() {
    RectTransform* rect = GetRect(gameObject());
    Canvas* canvas = rect ? Canvas::RootCanvasOf(gameObject()) : nullptr;
    if (!canvas) return;
    Vec2 min = canvas->SafeOffsetMin();
    const Vec2 max = canvas->SafeOffsetMax();
    // The banner lies along the bottom of the screen and covers its inset there.
    min.y = std::max(min.y, BannerInset());
    if (min == m_min && max == m_max) return;
    m_min = min;
    m_max = max;
    rect->SetOffsetMin(min);
    rect->SetOffsetMax(max);
}

void ToScreenEdges::LateUpdate() {
    RectTransform* rect = GetRect(gameObject());
    SceneObject* parent = gameObject().parent();
    RectTransform* parentRect = parent ? GetRect(*parent) : nullptr;
    Canvas* canvas = rect ? Canvas::RootCanvasOf(gameObject()) : nullptr;
    // Offsets are distances from the parent's edges only when the anchors span the whole parent; a
    // rectangle anchored otherwise is left alone.
    if (!parentRect || !canvas || rect->anchorMin() != Vec2{0, 0} || rect->anchorMax() != Vec2{1, 1}) return;
    const Rect p = parentRect->GetWorldRect();  // canvas units
    const Vec2 screen = canvas->size();
    // Down to the banner's top, or the screen's bottom without one.
    const float lifted = std::max(0.f, p.y - AboveBanner::BannerInset());
    // With the parent's bottom at 80 and a banner of 50, lifted is 30, so the bottom offset of -30
    // puts the edge at 50.
    const Vec2 min{-p.x, -lifted}, max{screen.x - p.xMax(), screen.y - p.yMax()};
    // The target comes from float world coordinates, so a small tolerance keeps rounding from
    // causing a rewrite every frame.
    auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    if (near(rect->offsetMin(), min) && near(rect->offsetMax(), max)) return;
    rect->SetOffsetMin(min);
    rect->SetOffsetMax(max);
}

}  // namespace rf
