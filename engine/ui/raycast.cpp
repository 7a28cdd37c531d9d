#include "engine/ui/raycast.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace rf {
namespace {

bool HasMask(const SceneObject& o) {
    if (auto* m = o.GetComponent<RectMask2D>(); m && m->enabled()) return true;
    if (auto* m = o.GetComponent<Mask>(); m && m->enabled()) return true;
    return false;
}

bool BlocksAfter(const SceneObject& o, bool blocks) {
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : (blocks && g->blocksRaycasts);
    }
    return blocks;
}

// Walks one subtree from the top of the drawing down: later children first,
// then the object itself.
bool Collect(const SceneObject& o, Vec2 p, bool blocks, bool firstOnly, std::vector<SceneObject*>& out) {
    if (!o.activeSelf()) return false;
    blocks = BlocksAfter(o, blocks);
    RectTransform* rt = GetRect(o);
    if (rt && HasMask(o) && !rt->ContainsCanvasPoint(p)) return false;
    auto& children = o.Children();
    for (size_t i = children.size(); i-- > 0;)
        if (Collect(*children[i], p, blocks, firstOnly, out) && firstOnly) return true;
    if (!blocks || !rt) return false;
    for (auto& c : o.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->isActiveAndEnabled() && g->raycastTarget && rt->ContainsCanvasPoint(p)) {
            out.push_back(const_cast<SceneObject*>(&o));
            return true;
        }
    }
    return false;
}

void Visit(const SceneObject& o, Canvas& canvas, const std::function<void(Canvas&, Graphic&)>& visit) {
    if (!o.activeSelf()) return;
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) visit(canvas, *g);
    for (auto& child : o.Children()) Visit(*child, canvas, visit);
}

std::vector<SceneObject*> Raycast(const World& world, Vec2 screenPos, bool firstOnly) {
    std::vector<SceneObject*> out;
    auto canvases = Canvas::InDrawOrder(world);
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        c->Refresh();
        Vec2 p = c->ScreenToCanvas(screenPos);
        // The canvas's own groups are applied inside Collect; start from its parents.
        const SceneObject* parent = c->gameObject().parent();
        bool blocks = parent ? CanvasGroup::AllowsRaycasts(*parent) : true;
        if (Collect(c->gameObject(), p, blocks, firstOnly, out) && firstOnly) break;
    }
    return out;
}

}  // namespace

std::vector<SceneObject*> UIRaycastAll(const World& world, Vec2 screenPos) {
    return Raycast(world, screenPos, false);
}

SceneObject* UIRaycastTopmost(const World& world, Vec2 screenPos) {
    auto hits = Raycast(world, screenPos, true);
    return hits.empty() ? nullptr : hits.front();
}

void ForEachGraphicInDrawOrder(const World& world, const std::function<void(Canvas&, Graphic&)>& visit) {
    for (Canvas* c : Canvas::InDrawOrder(world)) {
        c->Refresh();
        Visit(c->gameObject(), *c, visit);
    }
}

std::optional<Rect> ClipRectOf(const SceneObject& object) {
    std::optional<Rect> clip;
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        if (!HasMask(*o)) continue;
        RectTransform* rt = GetRect(*o);
        if (!rt) continue;
        Rect r = rt->GetWorldRect();
        clip = clip ? clip->Intersect(r) : r;
    }
    return clip;
}

}  // namespace rf
