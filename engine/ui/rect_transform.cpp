/*
 * Computes UI rectangles on demand from anchors, pivot, size delta and the parent's rectangle, and
 * converts them to and from canvas units. No rectangle is cached: rect() asks the parent for its
 * own, and so on up the tree. The position lives in the Transform, so a setter that moves the
 * anchor reference point of this object or its descendants goes through KeepLayout, which saves
 * the anchored positions, makes the change and writes them back.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/ui/canvas.h"

namespace rf {
namespace {
std::atomic<uint64_t> g_layoutVersion{0};

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 LerpV(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
// With the anchors apart on either axis, the size depends on the parent's size, so a change above
// reaches this rectangle's children too.
bool Stretched(const RectTransform& rt) {
    return rt.anchorMin().x != rt.anchorMax().x || rt.anchorMin().y != rt.anchorMax().y;
}
}  // namespace

RectTransform* GetRect(const SceneObject& object) {
    return object.GetComponent<RectTransform>();
}
RectTransform* GetRect(const SceneObject* object) {
    return object ? GetRect(*object) : nullptr;
}

Rect RectTransform::ParentRect() const {
    const SceneObject* parent = gameObject().parent();
    if (RectTransform* p = GetRect(parent)) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    Rect parent = ParentRect();
    Vec2 size = Mul(parent.size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    Vec2 min = Mul(size, m_pivot) * -1.f;
    return {min.x, min.y, size.x, size.y};
}

// In a parent spanning -400 to 400, both anchors at 1 give 400, while anchors 0 and 1 with pivot
// 0.5 give 0.
Vec2 RectTransform::AnchorReference() const {
    Rect parent = ParentRect();
    return parent.min() + Mul(parent.size(), LerpV(m_anchorMin, m_anchorMax, m_pivot));
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3& p = transform().localPosition;
    return Vec2{p.x, p.y} - AnchorReference();
}

void RectTransform::SetAnchoredPositionRaw(Vec2 v) {
    Vec2 local = AnchorReference() + v;
    transform().localPosition.x = local.x;
    transform().localPosition.y = local.y;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    SetAnchoredPositionRaw(v);
}

void RectTransform::CollectDependents(const SceneObject& object,
                                      std::vector<std::pair<RectTransform*, Vec2>>& out) {
    for (auto& child : object.Children()) {
        RectTransform* rt = GetRect(*child);
        if (!rt) continue;
        out.emplace_back(rt, rt->anchoredPosition());
        // A child of fixed size does not pass a change on to its own children.
        if (Stretched(*rt)) CollectDependents(*child, out);
    }
}

uint64_t RectTransform::LayoutVersion() {
    return g_layoutVersion.load(std::memory_order_relaxed);
}

void RectTransform::KeepLayout(bool includeSelf, const std::function<void()>& change) {
    // Relaxed order keeps the count itself exact but publishes no layout data to other threads.
    g_layoutVersion.fetch_add(1, std::memory_order_relaxed);
    std::vector<std::pair<RectTransform*, Vec2>> saved;
    if (includeSelf) saved.emplace_back(this, anchoredPosition());
    // Positions must be read before the change, since they are derived from the reference point
    // that the change moves.
    CollectDependents(gameObject(), saved);
    change();
    for (auto& [rt, pos] : saved) rt->SetAnchoredPositionRaw(pos);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, m_anchorMax);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(m_anchorMin, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == m_anchorMin && max == m_anchorMax) return;
    KeepLayout(true, [&] {
        m_anchorMin = min;
        m_anchorMax = max;
    });
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == m_pivot) return;
    KeepLayout(true, [&] { m_pivot = v; });
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == m_sizeDelta) return;
    // The object's own size does not enter its anchor reference point, so just the descendants
    // need their positions kept.
    KeepLayout(false, [&] { m_sizeDelta = v; });
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(m_sizeDelta, m_pivot);
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(m_sizeDelta, Vec2{1, 1} - m_pivot);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    Vec2 pos = anchoredPosition() + Mul(offset, Vec2{1, 1} - m_pivot);
    SetSizeDelta(m_sizeDelta - offset);
    SetAnchoredPositionRaw(pos);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    Vec2 pos = anchoredPosition() + Mul(offset, m_pivot);
    SetSizeDelta(m_sizeDelta + offset);
    SetAnchoredPositionRaw(pos);
}

// Takes the share that the anchors already give out of the wanted size: 500 in a parent 800 wide
// with anchors 0.25 and 0.75 needs a delta of 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parent = ParentRect().size();
    Vec2 d = m_sizeDelta;
    if (axis == Axis::Horizontal)
        d.x = size - parent.x * (m_anchorMax.x - m_anchorMin.x);
    else
        d.y = size - parent.y * (m_anchorMax.y - m_anchorMin.y);
    SetSizeDelta(d);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

Canvas* RectTransform::canvas() const {
    return Canvas::RootCanvasOf(gameObject());
}

Vec2 RectTransform::WorldToCanvas(Vec3 world) const {
    Canvas* c = canvas();
    if (!c) return {world.x, world.y};
    Vec3 local = c->transform().InverseTransformPoint(world);
    Rect cr = c->rectTransform().rect();
    return Vec2{local.x, local.y} - cr.min();
}

Vec3 RectTransform::CanvasToWorld(Vec2 p) const {
    Canvas* c = canvas();
    if (!c) return {p.x, p.y, 0};
    Vec2 local = p + c->rectTransform().rect().min();
    return c->transform().TransformPoint({local.x, local.y, 0});
}

Rect RectTransform::GetWorldRect() const {
    Vec3 corners[4];
    GetWorldCorners(corners);
    Vec2 lo = WorldToCanvas(corners[0]), hi = lo;
    // All four corners count, because under rotation any of them may be the extreme one.
    for (int i = 1; i < 4; ++i) {
        Vec2 p = WorldToCanvas(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
    Vec3 local = transform().InverseTransformPoint(CanvasToWorld(p));
    // A zero scale collapses the rectangle: nothing falls on it.
    Vec3 s = transform().lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    // The slack is in the object's local units and absorbs rounding from the trip through world
    // space, so points on the border still hit.
    constexpr float eps = 1e-3f;
    Rect r = rect();
    return local.x >= r.xMin() - eps && local.x <= r.xMax() + eps && local.y >= r.yMin() - eps &&
           local.y <= r.yMax() + eps;
}

}  // namespace rf
