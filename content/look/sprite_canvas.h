#pragma once
// A small painter for the game's procedural pictures: anti-aliased discs,
// rings, rounded boxes, capsules and polygons composited over each other.
// Shapes are measured in design units: the picture is `designWidth` units
// wide whatever its pixel size, origin at the top left, y down, so one drawing
// paints at any resolution.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace rf {

// Pixels of a picture: rows top to bottom, RGBA bytes, not premultiplied.
struct SpriteImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// A solid colour or a linear gradient from `from` (colour a) to `to` (colour b).
struct Paint {
    Color a{};
    Color b{};
    Vec2 from{}, to{};
    bool gradient = false;
    bool radial = false;  // from the centre `from` out to the distance |to - from|

    Paint() = default;
    Paint(Color solid) : a(solid), b(solid) {}  // NOLINT: a colour is a paint
    static Paint Linear(Color a, Color b, Vec2 from, Vec2 to) {
        Paint p;
        p.a = a;
        p.b = b;
        p.from = from;
        p.to = to;
        p.gradient = true;
        return p;
    }
    static Paint Radial(Color inner, Color outer, Vec2 centre, float radius) {
        Paint p = Linear(inner, outer, centre, centre + Vec2{radius, 0});
        p.radial = true;
        return p;
    }
    Color At(Vec2 p) const;
};

class SpriteCanvas {
public:
    SpriteCanvas(int width, int height, float designWidth = 100);

    int Width() const { return m_w; }
    int Height() const { return m_h; }
    // The picture's height in design units.
    float DesignHeight() const { return static_cast<float>(m_h) / m_scale; }

    void Fill(const Paint& paint);
    void Circle(Vec2 c, float r, const Paint& paint);
    void Ellipse(Vec2 c, Vec2 radii, const Paint& paint);
    void Ring(Vec2 c, float r, float thickness, const Paint& paint);
    // An arc of a ring from angle a0 to a1 in degrees (0 = right, clockwise on screen).
    void Arc(Vec2 c, float r, float thickness, float a0, float a1, const Paint& paint);
    void RoundRect(float x, float y, float w, float h, float radius, const Paint& paint);
    // A line with round ends.
    void Capsule(Vec2 p0, Vec2 p1, float thickness, const Paint& paint);
    // Any simple polygon (even-odd fill), corners in order.
    void Polygon(const std::vector<Vec2>& points, const Paint& paint);
    // A five-pointed star.
    void Star(Vec2 c, float outer, float inner, float rotationDeg, const Paint& paint);

    // While set, shapes cut holes in what is painted instead of painting.
    void SetErasing(bool erasing) { m_erase = erasing; }

    // From here on only rows [begin, end) are painted: a picture painted band by band, the
    // same drawing each time, comes out as painted whole, pixel for pixel.
    void SetRows(int begin, int end);

    SpriteImage ToImage() const;
    // Rows [begin, end) of the picture into `out`, which has the picture's size.
    void CopyRows(SpriteImage& out, int begin, int end) const;

private:
    // Paints where the signed distance (design units, negative inside) says, inside a box.
    template <class Sdf>
    void Shape(float x0, float y0, float x1, float y1, const Paint& paint, Sdf sdf);
    void Blend(int x, int y, Color c, float coverage);

    int m_w, m_h;
    float m_scale;            // pixels per design unit
    std::vector<float> m_px;  // premultiplied RGBA
    bool m_erase = false;
    int m_row0 = 0, m_row1;  // the rows painted
};

}  // namespace rf
