/*
 * Moves a rectangle between two stored placements when its root canvas changes between tall and
 * short. Place stores both and applies one; from then on Apply, run on enable and at each update,
 * writes to the rectangle only when the shape differs from the one last shown.
 */
#include "engine/ui/landscape_placement.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace rf {

LandscapePlacement::Placement LandscapePlacement::Placement::Of(const RectTransform& rect) {
    return {rect.anchorMin(), rect.anchorMax(), rect.anchoredPosition(), rect.sizeDelta()};
}

void LandscapePlacement::Placement::ApplyTo(RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
}

void LandscapePlacement::Place(const Placement& portrait, const Placement& landscape) {
    m_portrait = portrait;
    m_landscape = landscape;
    m_placed = true;
    // -1 matches neither shape, so Apply writes even if the canvas's shape is unchanged.
    m_shown = -1;
    Apply();
}

void LandscapePlacement::Apply() {
    if (!m_placed) return;
    RectTransform* rect = GetRect(gameObject());
    Canvas* canvas = rect ? Canvas::RootCanvasOf(gameObject()) : nullptr;
    if (!canvas) return;
    const int shown = canvas->isShort() ? 1 : 0;
    if (shown == m_shown) return;
    // What others changed since (a window that lost a band, a moved control) carries over.
    const Placement& from = m_shown == 1 ? m_landscape : m_portrait;
    const Placement& to = shown ? m_landscape : m_portrait;
    // With portrait x 0, landscape x 100 and the rectangle since moved to 10, a switch to
    // landscape lands on 110.
    const Vec2 moved = rect->anchoredPosition() - from.anchoredPosition;
    const Vec2 grown = rect->sizeDelta() - from.sizeDelta;
    m_shown = shown;
    Placement now = to;
    now.anchoredPosition = to.anchoredPosition + moved;
    now.sizeDelta = to.sizeDelta + grown;
    now.ApplyTo(*rect);
}

}  // namespace rf
