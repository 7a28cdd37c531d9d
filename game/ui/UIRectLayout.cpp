/*
 * Decides through a replaceable check, by default a match on model prefix or exact pixel size,
 * whether a waking rectangle gives up space at its top.
 */
#include "game/ui/UIRectLayout.h"

#include "engine/device.h"
#include "engine/ui/rect_transform.h"

namespace rf {
namespace {
// Notch phones by model text or by their screen size in pixels.
bool DefaultNotchCheck() {
    const DeviceProfile& p = Device::Profile();
    if (p.model.rfind("iPhone10", 0) == 0 || p.model.rfind("iPhone11", 0) == 0) return true;
    int w = p.screenWidth, h = p.screenHeight;
    return (w == 2436 && h == 1125) || (w == 1125 && h == 2436) || (w == 720 && h == 1560) ||
           (w == 1560 && h == 720);
}
}  // namespace

std::function<bool()>& UIRectLayout::NotchCheck() {
    static std::function<bool()> check = DefaultNotchCheck;
    return check;
}

void UIRectLayout::Awake() {
    if (!NotchCheck() || !NotchCheck()()) return;
    RectTransform* rt = GetRect(gameObject());
    if (!rt || rt->anchorMax().x != 1) return;
    Vec2 offset = rt->offsetMax();
    // Only the top-right offset changes, so the bottom edge stays put and the rectangle gets
    // shorter: a y of 0 becomes -44.
    rt->SetOffsetMax({offset.x, offset.y - NotchInset});
}

}  // namespace rf
