/*
 * Finds a UI object by name and reports where it is on screen and whether a press would reach it.
 * FindUITarget searches canvases from the last drawn to the first, and DescribeUITarget measures
 * the match and casts a ray at its centre.
 */
#include "engine/ui/ui_query.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace rf {
namespace {
// Topmost in drawing: later children first, then the object.
SceneObject* FindTopmost(SceneObject& o, const std::string& name) {
    // An inactive object hides its whole subtree from the search.
    if (!o.activeSelf()) return nullptr;
    auto& children = o.Children();
    for (size_t i = children.size(); i-- > 0;)
        if (SceneObject* f = FindTopmost(*children[i], name)) return f;
    return o.name == name ? &o : nullptr;
}

// A null start, as when the ray hits nothing, gives false.
bool IsSelfOrBelow(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}
}  // namespace

UITarget DescribeUITarget(SceneObject& object) {
    UITarget t;
    t.object = &object;
    Canvas* canvas = Canvas::RootCanvasOf(object);
    if (canvas) canvas->Refresh();
    if (RectTransform* rt = GetRect(object)) {
        Rect r = rt->GetWorldRect();
        Vec2 c = r.center();
        t.screenCenter = canvas ? canvas->CanvasToScreen(c) : c;
        Vec2 lo{r.x, r.y}, hi{r.x + r.width, r.y + r.height};
        if (canvas) {
            lo = canvas->CanvasToScreen(lo);
            hi = canvas->CanvasToScreen(hi);
        }
        // Corners are converted one by one, so taking the minimum and the absolute difference
        // keeps the size from going negative if the conversion swaps them.
        t.screenRect = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    }
    // An inactive object still gets its position and bounds, but its three flags stay false.
    if (!object.activeInHierarchy()) return t;
    for (Graphic* g : object.GetComponentsInChildren<Graphic>())
        if (g->IsVisible() && g->DrawColor().a > 0) t.visible = true;
    if (auto* button = object.GetComponent<Button>())
        t.interactable = button->IsInteractable();
    else
        t.interactable = CanvasGroup::AllowsInteraction(object);
    t.hitTarget = IsSelfOrBelow(UIRaycastTopmost(object.world(), t.screenCenter), object);
    return t;
}

std::optional<UITarget> FindUITarget(const World& world, const std::string& name) {
    auto canvases = Canvas::InDrawOrder(world);
    for (size_t i = canvases.size(); i-- > 0;)
        if (SceneObject* o = FindTopmost(canvases[i]->gameObject(), name)) return DescribeUITarget(*o);
    return std::nullopt;
}

}  // namespace rf
