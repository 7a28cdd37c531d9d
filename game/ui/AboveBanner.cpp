#include "game/ui/AboveBanner.h"

#include "engine/ui/canvas.h"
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

}  // namespace rf
