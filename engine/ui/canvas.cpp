#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/device.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace rf {

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        if (Canvas* root = RootCanvasOf(gameObject())) return root->scaleFactor();
    }
    int w = Screen::width(), h = Screen::height();
    if (w <= 0 || referenceResolution.x <= 0) return 1.f;
    float scale = static_cast<float>(w) / referenceResolution.x;
    // A screen wider than the reference shape (a tablet, a phone on its side) is matched by its
    // height: the layout widens to the screen's sides instead of running past its top and bottom.
    if (h > 0 && referenceResolution.y > 0) scale = std::min(scale, static_cast<float>(h) / referenceResolution.y);
    // But not so small that controls shrink below a finger: on a phone on its side the height
    // rule would make a unit 0.3 points. The canvas then gets shorter than the reference (the
    // screens take their landscape placements), never narrower than the reference width.
    const float points = Device::Profile().pointsPerPixel;
    if (points > 0) scale = std::max(scale, std::min(kMinUnitPoints / points, static_cast<float>(w) / referenceResolution.x));
    return scale;
}

Vec2 Canvas::size() const {
    return rectTransform().rect().size();
}

Vec2 Canvas::ScreenToCanvas(Vec2 px) const {
    return px / scaleFactor();
}
Vec2 Canvas::CanvasToScreen(Vec2 units) const {
    return units * scaleFactor();
}

bool Canvas::isShort() const {
    if (!isRootCanvas()) {
        if (Canvas* root = RootCanvasOf(gameObject())) return root->isShort();
    }
    // From the screen itself, so it holds before the canvas's rectangle is refreshed; half a unit
    // of slack for a 9:16 screen whose height rounds a hair under the reference.
    // A short screen that is still upright (a small phone a hair wider than 9:16) keeps the
    // portrait layout: the landscape placements need the width beside the board.
    const int w = Screen::width(), h = Screen::height();
    return h > 0 && w > h && static_cast<float>(h) / scaleFactor() < referenceResolution.y - 0.5f;
}

Vec2 Canvas::SafeOffsetMin() const {
    const ScreenInsets& in = Screen::safeInsets();
    const float scale = scaleFactor();
    return {std::max(0.f, in.left) / scale, std::max(0.f, in.bottom) / scale};
}

Vec2 Canvas::SafeOffsetMax() const {
    const ScreenInsets& in = Screen::safeInsets();
    const float scale = scaleFactor();
    return {-std::max(0.f, in.right) / scale, -std::max(0.f, in.top) / scale};
}

bool Canvas::isRootCanvas() const {
    for (const SceneObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform& Canvas::rectTransform() const {
    RectTransform* rt = GetRect(gameObject());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

void Canvas::Awake() {
    rectTransform();
    Refresh();
}

void Canvas::Refresh() {
    if (!isRootCanvas()) return;
    int w = Screen::width(), h = Screen::height();
    const float points = Device::Profile().pointsPerPixel;  // the scale follows it too
    if (w == m_screenW && h == m_screenH && points == m_points) return;
    m_screenW = w;
    m_screenH = h;
    m_points = points;
    float scale = scaleFactor();
    Vec2 units{static_cast<float>(w) / scale, h > 0 ? static_cast<float>(h) / scale : referenceResolution.y};
    RectTransform& rt = rectTransform();
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(units);
    if (!gameObject().parent()) {
        transform().localPosition = {units.x * 0.5f, units.y * 0.5f, 0};
        transform().localRotation = Quat::Identity();
        transform().localScale = Vec3::One();
    }
}

Canvas* Canvas::RootCanvasOf(const SceneObject& object) {
    // Overwritten at each canvas on the way up, so the last one found is the outermost.
    Canvas* found = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

std::vector<Canvas*> Canvas::InDrawOrder(const World& world) {
    // The root canvases in tree order, found again only when the tree changed.
    thread_local uint64_t version = 0;
    thread_local std::vector<Canvas*> roots;
    if (version != world.HierarchyVersion()) {
        version = world.HierarchyVersion();
        roots.clear();
        for (Canvas* c : world.FindObjectsOfType<Canvas>(true))
            if (c->isRootCanvas()) roots.push_back(c);
    }
    std::vector<Canvas*> out;
    for (Canvas* c : roots)
        if (c->isActiveAndEnabled()) out.push_back(c);
    // A stable sort keeps tree order among equal sorting orders.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

RectTransform* CreateUIObject(World& world, const std::string& name, SceneObject* parent) {
    SceneObject* o = world.CreateObject(name, parent);
    return o->AddComponent<RectTransform>();
}

Canvas* CreateCanvas(World& world, const std::string& name, int sortingOrder) {
    SceneObject* o = world.CreateObject(name);
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->Refresh();
    return canvas;
}

}  // namespace rf
