/*
 * Turns the canvases of a world into draw commands by walking each canvas's object tree depth
 * first. Before each walk the mapping from canvas units to pixels is stored in the renderer, and
 * the image and text steps read it from there. An image ends up as a rounded rectangle, a fan of
 * triangles for a partial fill, a plain quad, or two triangles when it is rotated; a text becomes
 * one command with optional shadow and outline copies beneath it. Masks are a clip pushed and
 * popped around the children, so the nesting of clips follows the tree.
 */
#include "render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace rf {

namespace {

bool HasMask(const SceneObject& o) {
    if (auto* m = o.GetComponent<RectMask2D>(); m && m->enabled()) return true;
    if (auto* m = o.GetComponent<Mask>(); m && m->enabled()) return true;
    return false;
}

// Where a ray from p (inside or on the unit square) leaves the square.
Vec2 Exit(Vec2 p, float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vec2 d{std::cos(a), std::sin(a)};
    constexpr float kFar = 1e9f;
    // For each axis, the distance along the ray to the side it heads for; a ray nearly parallel to
    // an axis gets kFar, so the other axis decides. From (0.5, 0.5) at 0 degrees tx is 0.5 and ty
    // is kFar, which gives the exit (1, 0.5).
    float tx = d.x > 1e-6f ? (1 - p.x) / d.x : d.x < -1e-6f ? -p.x / d.x : kFar;
    float ty = d.y > 1e-6f ? (1 - p.y) / d.y : d.y < -1e-6f ? -p.y / d.y : kFar;
    float t = std::min(tx, ty);
    // The clamp takes off rounding errors, keeping the point on the square.
    return {std::clamp(p.x + d.x * t, 0.f, 1.f), std::clamp(p.y + d.y * t, 0.f, 1.f)};
}

HorizontalAlign Horizontal(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return HorizontalAlign::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return HorizontalAlign::Right;
        default:
            return HorizontalAlign::Center;
    }
}

VerticalAlign Vertical(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return VerticalAlign::Top;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return VerticalAlign::Bottom;
        default:
            return VerticalAlign::Middle;
    }
}

DrawRect Bounds(const Vec2 c[4]) {
    // Taking minima and maxima keeps width and height from going negative when a mirrored or
    // rotated rectangle has its corners in another order.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Linear fills return a rectangle cut at the amount. Radial fills return the pivot, then the
// boundary points from the start ray to the end ray in sweep order, so a fan from the first point
// covers the shape.
std::vector<Vec2> FillPolygon(Image::FillMethod method, int origin, bool clockwise, float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return {};
    const std::vector<Vec2> whole = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (amount >= 1) return whole;
    switch (method) {
        case Image::FillMethod::Horizontal:
            if (origin == Image::OriginRight) return {{1 - amount, 0}, {1, 0}, {1, 1}, {1 - amount, 1}};
            return {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
        case Image::FillMethod::Vertical:
            if (origin == Image::OriginTop) return {{0, 1 - amount}, {1, 1 - amount}, {1, 1}, {0, 1}};
            return {{0, 0}, {1, 0}, {1, amount}, {0, amount}};
        default:
            break;
    }
    // Radial fills sweep around a pivot: the centre (360), the middle of an
    // edge (180) or a corner (90). Angles in degrees, counter-clockwise from +x.
    Vec2 pivot{0.5f, 0.5f};
    float start, sweep;
    // Wraps any origin into 0 to 3 for the tables, negative ones included: -1 gives (-1 + 4) % 4 =
    // 3.
    int o = ((origin % 4) + 4) % 4;
    if (method == Image::FillMethod::Radial360) {
        static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = kStart[o];
        sweep = 360 * amount;
    } else if (method == Image::FillMethod::Radial180) {
        static const Vec2 kPivot[4] = {
            {0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        static const float kFrom[4] = {0, -90, 180, 90};
        pivot = kPivot[o];
        // A clockwise sweep starts at the far end of the same half turn, so both directions cover
        // the same side of the pivot: for the bottom pivot, 0 up to 180 or 180 down to 0.
        start = clockwise ? kFrom[o] + 180 : kFrom[o];
        sweep = 180 * amount;
    } else {
        static const Vec2 kPivot[4] = {
            {0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom left, top left, top right, bottom right
        static const float kFrom[4] = {0, -90, 180, 90};
        pivot = kPivot[o];
        // As above with a quarter turn: at the bottom left corner, 0 up to 90 or 90 down to 0.
        start = clockwise ? kFrom[o] + 90 : kFrom[o];
        sweep = 90 * amount;
    }
    const float dir = clockwise ? -1.f : 1.f;
    // The boundary between the two edge rays bends only at the square's corners.
    std::vector<float> along = {0, sweep};
    for (Vec2 corner : whole) {
        Vec2 d = corner - pivot;
        // In a 90 degree fill the pivot is itself a corner and has no direction from itself.
        if (d.Magnitude() < 1e-6f) continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // The corner's angle measured from the start ray in the sweep's direction; adding 720
        // keeps fmod's argument positive. For Radial360, origin 0, clockwise, amount 0.5, start is
        // -90 and sweep 180: the lower left corner at -135 gives 45 and the upper left at 135
        // gives 135, so both are kept and the left half is filled.
        float rel = std::fmod((angle - start) * dir + 720.f, 360.f);
        // Corners lying on either edge ray are left out, since 0 and sweep already stand for those
        // points.
        if (rel > 1e-4f && rel < sweep - 1e-4f) along.push_back(rel);
    }
    std::sort(along.begin(), along.end());
    std::vector<Vec2> poly = {pivot};
    for (float rel : along) poly.push_back(Exit(pivot, start + dir * rel));
    return poly;
}

UiRenderer::Mapping UiRenderer::MappingFor(const Canvas& canvas, float width, float height) {
    Vec2 size = canvas.size();
    Mapping m;
    // A canvas side of zero keeps scale 1 rather than dividing by it.
    m.scaleX = size.x > 0 ? width / size.x : 1.f;
    m.scaleY = size.y > 0 ? height / size.y : 1.f;
    m.height = height;
    return m;
}

void UiRenderer::Render(const World& world, float width, float height, DrawList& out) {
    m_drawn = 0;
    for (Canvas* canvas : Canvas::InDrawOrder(world)) {
        canvas->Refresh();
        // Set before Walk, because everything drawn below this canvas converts its positions
        // through m_map.
        m_map = MappingFor(*canvas, width, height);
        Walk(canvas->gameObject(), out);
    }
}

void UiRenderer::Walk(const SceneObject& object, DrawList& out) {
    // Returning here drops the whole subtree, not just this object's own graphics.
    if (!object.activeSelf()) return;
    const Mask* mask = object.GetComponent<Mask>();
    // Hiding the mask's graphic skips only the drawing; the object still clips its children.
    const bool hideOwnGraphic = mask && mask->enabled() && !mask->showMaskGraphic;
    if (!hideOwnGraphic) {
        for (auto& c : object.Components()) {
            if (auto* image = dynamic_cast<const Image*>(c.get())) {
                DrawImage(*image, out);
            } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
                DrawText(*text, out);
            }
        }
    }
    RectTransform* rect = HasMask(object) ? GetRect(object) : nullptr;
    // Pushed after the object's own graphics, so they are not cut by its own mask. Push and pop
    // hang on the same pointer and stay paired.
    if (rect) out.PushClip(m_map.ToPixels(rect->GetWorldRect()));
    for (auto& child : object.Children()) Walk(*child, out);
    if (rect) out.PopClip();
}

void UiRenderer::Corners(const RectTransform& rect, Vec2 out[4]) const {
    Vec3 world[4];
    rect.GetWorldCorners(world);
    for (int i = 0; i < 4; ++i) out[i] = m_map.ToPixels(rect.WorldToCanvas(world[i]));
}

void UiRenderer::DrawImage(const Image& image, DrawList& out) {
    if (!image.IsVisible()) return;
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Color color = image.DrawColor();
    if (color.a <= 0) return;
    Vec2 c[4];
    Corners(*rt, c);

    if (image.material &&
        (image.material->HasFloat("_RoundRadius") || image.material->shader == "UI/RoundRect")) {
        // The shader's radius is in the units of its _Width and _Height; those follow the rectangle.
        DrawRect r = Bounds(c);
        const Material& m = *image.material;
        float w = m.GetFloat("_Width", rt->width()), h = m.GetFloat("_Height", rt->height());
        // Pixels per shader unit, taking the smaller axis: with _Width 100 drawn 200 pixels wide
        // and _Height 50 drawn 75 high, the scale is min(2, 1.5) = 1.5, and a radius of 10 becomes
        // 15.
        float scale = std::min(w > 0 ? r.width / w : m_map.scaleX, h > 0 ? r.height / h : m_map.scaleY);
        out.AddRoundRect(r, color, m.GetFloat("_RoundRadius", 0) * scale);
        ++m_drawn;
        return;
    }

    const std::string& texture = image.sprite;
    // A point of the unit square (x right, y up) in pixels, and its texture coordinate.
    auto at = [&](Vec2 u) {
        // Built from the bottom and left edges, so it holds for rotated and mirrored rectangles
        // too. Texture v runs down from the top, hence 1 - u.y.
        Vec2 p = c[0] + (c[3] - c[0]) * u.x + (c[1] - c[0]) * u.y;
        return DrawVertex{p, 0, color, {u.x, 1 - u.y}};
    };
    if (image.type == Image::Type::Filled && image.fillAmount() < 1) {
        std::vector<Vec2> poly =
            FillPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount());
        // FillPolygon gives fewer than three points only for an amount of zero or less.
        if (poly.size() < 3) return;
        // Fanning from poly[0] matters for radial fills: past half a turn the polygon is no longer
        // convex, but each boundary edge still faces the pivot.
        for (size_t i = 1; i + 1 < poly.size(); ++i)
            out.AddTriangle(at(poly[0]), at(poly[i]), at(poly[i + 1]), texture);
        ++m_drawn;
        return;
    }
    // True when the left edge is upright and the bottom edge level to within a hundredth of a
    // pixel; a quarter turn fails this and takes the triangle path.
    const bool axisAligned = std::fabs(c[0].x - c[1].x) < 0.01f && std::fabs(c[0].y - c[3].y) < 0.01f;
    if (axisAligned) {
        QuadCommand q;
        q.rect = Bounds(c);
        q.color = color;
        q.texture = texture;
        q.preserveAspect = image.preserveAspect;
        // A negative scale mirrors the picture.
        if (c[3].x < c[0].x) q.uv = {1, q.uv.y, -1, q.uv.height};
        // Pixel y grows downwards, so the upper left corner normally has the smaller y; a larger
        // one means an upside-down picture.
        if (c[1].y > c[0].y) q.uv = {q.uv.x, 1, q.uv.width, -1};
        out.AddQuad(q);
    } else {
        out.AddTriangle(at({0, 0}), at({0, 1}), at({1, 1}), texture);
        out.AddTriangle(at({0, 0}), at({1, 1}), at({1, 0}), texture);
    }
    ++m_drawn;
}

void UiRenderer::DrawText(const Text& text, DrawList& out) {
    if (!text.IsVisible() || text.text.empty()) return;
    RectTransform* rt = text.rectTransform();
    if (!rt) return;
    Color color = text.DrawColor();
    if (color.a <= 0) return;
    TextCommand t;
    t.text = text.text;
    t.box = m_map.ToPixels(rt->GetWorldRect());
    // Font sizes, the best-fit limits included, follow the vertical scale alone, even when the
    // canvas is stretched unevenly.
    t.fontSize = static_cast<float>(text.fontSize) * m_map.scaleY;
    t.color = color;
    t.horizontal = Horizontal(text.alignment);
    t.vertical = Vertical(text.alignment);
    t.bold = text.bold;
    if (text.resizeTextForBestFit) {
        t.bestFitMin = static_cast<float>(text.resizeTextMinSize) * m_map.scaleY;
        t.bestFitMax = static_cast<float>(text.resizeTextMaxSize) * m_map.scaleY;
    }
    // Shadow and outline are copies drawn first, one unit off in their own colour.
    const float groupAlpha = CanvasGroup::EffectiveAlpha(text.gameObject());
    auto copyAt = [&](float dx, float dy, Color c) {
        TextCommand e = t;
        e.box.x += dx * m_map.scaleX;
        e.box.y += dy * m_map.scaleY;
        // These colours come straight from the text's fields, so the group's alpha is multiplied
        // in here.
        e.color = {c.r, c.g, c.b, c.a * groupAlpha};
        if (e.color.a > 0) out.AddText(std::move(e));
    };
    if (text.shadow) copyAt(1, 1, text.shadowColor);
    if (text.outline)
        for (auto [dx, dy] : {std::pair{1.f, 1.f}, {-1.f, 1.f}, {1.f, -1.f}, {-1.f, -1.f}})
            copyAt(dx, dy, text.outlineColor);
    // Last, so the text lies over its copies, and because the move empties t, which copyAt still
    // needs until then.
    out.AddText(std::move(t));
    ++m_drawn;
}

}  // namespace rf
