/*
 * Measures the banner area each frame and lifts the rectangle's bottom edge by that height,
 * leaving its left edge alone.
 */
#include "game/ui/AboveBanner.h"

#include "engine/ui/rect_transform.h"
#include "game/ads/UIBanner.h"
#include "game/level/GamePlay.h"

namespace rf {

float AboveBanner::BannerInset() {
    GamePlay* flow = GamePlay::Instance.Get();
    UIBanner* banner = flow ? flow->UIBanner.Get() : nullptr;
    if (!banner || !banner->gameObject().activeInHierarchy()) return 0;
    RectTransform* area = banner->rectTransform ? banner->rectTransform.Get() : GetRect(banner->gameObject());
    return area ? std::max(0.f, area->height()) : 0;
}

void AboveBanner::LateUpdate() {
    const float inset = BannerInset();
    // The layout is touched only when the height changes; m_applied starts at 0, which matches a
    // rectangle laid out without a banner.
    if (inset == m_applied) return;
    m_applied = inset;
    if (RectTransform* rect = GetRect(gameObject())) rect->SetOffsetMin({rect->offsetMin().x, inset});
}

}  // namespace rf
