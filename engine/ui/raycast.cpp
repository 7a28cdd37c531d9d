#include "engine/ui/raycast.h"

#include <algorithm>
#include <unordered_map>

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

// A canvas's subtree flattened in tree order with what a raycast asks of each object, so a
// press needs no walk over the tree and no component lookups. Rebuilt when the tree changes;
// switches (active, enabled, blocks, interactable, raycast target) are read live.
struct FlatNode {
    const SceneObject* object;
    int parent;       // index of the parent's node; -1 for the canvas
    int subtreeEnd;   // one past the last node below this one
    RectTransform* rect;
    const RectMask2D* rectMask;  // the first of each, as a lookup by type finds them
    const Mask* mask;
    int groupsBegin, groupsEnd, graphicsBegin, graphicsEnd;
};
struct FlatCanvas {
    std::vector<FlatNode> nodes;
    std::vector<const CanvasGroup*> groups;
    std::vector<const Graphic*> graphics;
    // Per raycast: reachable (active, not masked away) and blocking.
    std::vector<char> reach, blocks;
};

void Flatten(FlatCanvas& f, const SceneObject& o, int parent) {
    int index = static_cast<int>(f.nodes.size());
    FlatNode n{&o, parent, 0, GetRect(o), o.GetComponent<RectMask2D>(), o.GetComponent<Mask>(), 0, 0, 0, 0};
    n.groupsBegin = static_cast<int>(f.groups.size());
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) f.groups.push_back(g);
    n.groupsEnd = static_cast<int>(f.groups.size());
    n.graphicsBegin = static_cast<int>(f.graphics.size());
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) f.graphics.push_back(g);
    n.graphicsEnd = static_cast<int>(f.graphics.size());
    f.nodes.push_back(n);
    for (auto& child : o.Children()) Flatten(f, *child, index);
    f.nodes[static_cast<size_t>(index)].subtreeEnd = static_cast<int>(f.nodes.size());
}

FlatCanvas& FlatOf(const World& world, const Canvas& canvas) {
    thread_local uint64_t version = 0;
    thread_local std::unordered_map<const Canvas*, FlatCanvas> flats;
    if (version != world.HierarchyVersion()) {
        version = world.HierarchyVersion();
        flats.clear();
    }
    auto [it, added] = flats.try_emplace(&canvas);
    if (added) Flatten(it->second, canvas.gameObject(), -1);
    return it->second;
}

bool MaskAllows(const FlatNode& n, Vec2 p) {
    bool masked = (n.rectMask && n.rectMask->enabled()) || (n.mask && n.mask->enabled());
    return !(n.rect && masked && !n.rect->ContainsCanvasPoint(p));
}

// Topmost first: a later sibling's subtree lies over an earlier one, and children over their
// parent, so the nodes are tried in reverse tree order.
bool Collect(FlatCanvas& f, Vec2 p, bool blocksAbove, bool firstOnly, std::vector<SceneObject*>& out) {
    const size_t count = f.nodes.size();
    f.reach.assign(count, 0);
    f.blocks.assign(count, 0);
    for (size_t i = 0; i < count;) {
        const FlatNode& n = f.nodes[i];
        bool parentReach = n.parent < 0 || f.reach[static_cast<size_t>(n.parent)];
        if (!parentReach || !n.object->activeSelf()) {
            i = static_cast<size_t>(n.subtreeEnd);  // nothing below takes a press
            continue;
        }
        bool b = n.parent < 0 ? blocksAbove : f.blocks[static_cast<size_t>(n.parent)];
        for (int g = n.groupsBegin; g < n.groupsEnd; ++g) {
            const CanvasGroup* group = f.groups[static_cast<size_t>(g)];
            if (!group->enabled()) continue;
            b = group->ignoreParentGroups ? group->blocksRaycasts : (b && group->blocksRaycasts);
        }
        f.blocks[i] = b;
        if (!MaskAllows(n, p)) {
            i = static_cast<size_t>(n.subtreeEnd);
            continue;
        }
        f.reach[i] = 1;
        ++i;
    }
    bool hit = false;
    for (size_t i = count; i-- > 0;) {
        const FlatNode& n = f.nodes[i];
        if (!f.reach[i] || !f.blocks[i] || !n.rect) continue;
        for (int g = n.graphicsBegin; g < n.graphicsEnd; ++g) {
            const Graphic* graphic = f.graphics[static_cast<size_t>(g)];
            if (graphic->isActiveAndEnabled() && graphic->raycastTarget && n.rect->ContainsCanvasPoint(p)) {
                out.push_back(const_cast<SceneObject*>(n.object));
                hit = true;
                break;
            }
        }
        if (hit && firstOnly) return true;
    }
    return hit;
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
        if (Collect(FlatOf(world, *c), p, blocks, firstOnly, out) && firstOnly) break;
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
