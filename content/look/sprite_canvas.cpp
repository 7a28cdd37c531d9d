/*
 * Paints pictures in memory by evaluating signed distances at pixel centres. A shape method
 * supplies a bounding box and a distance function in design units; Shape turns the distance into
 * edge coverage, asks the paint for its colour at that point and passes both to Blend. Blend
 * composites into a premultiplied float buffer, or scales it down while erasing, so the order of
 * drawing calls matters. The row band and erase mode are canvas state that affects later drawing
 * calls. CopyRows finally converts the buffer to plain RGBA bytes.
 */
#include "content/look/sprite_canvas.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Distance from p to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = Dot(ab, ab);
    // Clamping keeps the nearest point between the ends. A zero-length segment counts as the point
    // a, which avoids dividing by zero and makes a capsule with equal ends a disc.
    float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
    return Length(p - (a + ab * t));
}

}  // namespace

// Projects p onto the line from `from` to `to`, or measures its distance from the centre when
// radial. Beyond either end the end colour continues, and a gradient of no length gives colour a.
Color Paint::At(Vec2 p) const {
    if (!gradient) return a;
    Vec2 d = to - from;
    if (radial) {
        float r = Length(d);
        return Color::Lerp(a, b, r > 0 ? std::clamp(Length(p - from) / r, 0.f, 1.f) : 0.f);
    }
    float len2 = Dot(d, d);
    float t = len2 > 0 ? std::clamp(Dot(p - from, d) / len2, 0.f, 1.f) : 0.f;
    return Color::Lerp(a, b, t);
}

// Sizes are raised to at least one pixel, and a design width of zero or less falls back to 100. A
// 200-pixel picture 100 units wide has a scale of 2.
SpriteCanvas::SpriteCanvas(int width, int height, float designWidth)
    : m_w(std::max(1, width)),
      m_h(std::max(1, height)),
      m_scale(static_cast<float>(std::max(1, width)) / (designWidth > 0 ? designWidth : 100.f)),
      m_px(static_cast<size_t>(m_w) * m_h * 4, 0.f),
      m_row1(m_h) {}

// An end before the beginning gives an empty band, so nothing is painted.
void SpriteCanvas::SetRows(int begin, int end) {
    m_row0 = std::clamp(begin, 0, m_h);
    m_row1 = std::clamp(end, m_row0, m_h);
}

// Does no bounds check: callers must keep x and y inside the picture.
void SpriteCanvas::Blend(int x, int y, Color c, float coverage) {
    float* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
    // Erasing scales all four channels alike, which keeps them premultiplied; the paint's colour
    // and alpha play no part.
    if (m_erase) {
        float keep = 1 - std::clamp(coverage, 0.f, 1.f);
        for (int i = 0; i < 4; ++i) p[i] *= keep;
        return;
    }
    float a = std::clamp(c.a * coverage, 0.f, 1.f);
    if (a <= 0) return;
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

template <class Sdf>
void SpriteCanvas::Shape(float x0, float y0, float x1, float y1, const Paint& paint, Sdf sdf) {
    // One pixel of margin for the soft edge.
    int px0 = std::max(0, static_cast<int>(std::floor(x0 * m_scale)) - 1);
    // Only the rows are cut to the band. Pixel centres still count from the picture's top, so each
    // pixel gets the same result in any band.
    int py0 = std::max(m_row0, static_cast<int>(std::floor(y0 * m_scale)) - 1);
    int px1 = std::min(m_w - 1, static_cast<int>(std::ceil(x1 * m_scale)) + 1);
    int py1 = std::min(m_row1 - 1, static_cast<int>(std::ceil(y1 * m_scale)) + 1);
    const float inv = 1.f / m_scale;
    for (int y = py0; y <= py1; ++y) {
        for (int x = px0; x <= px1; ++x) {
            Vec2 p{(static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv};
            float d = sdf(p) * m_scale;  // in pixels
            // The edge ramp is one pixel wide: a centre on the outline gets 0.5, one a quarter
            // pixel inside 0.75, and one half a pixel outside nothing.
            float coverage = std::clamp(0.5f - d, 0.f, 1.f);
            if (coverage > 0) Blend(x, y, paint.At(p), coverage);
        }
    }
}

void SpriteCanvas::Fill(const Paint& paint) {
    const float inv = 1.f / m_scale;
    for (int y = m_row0; y < m_row1; ++y)
        for (int x = 0; x < m_w; ++x)
            Blend(x, y,
                  paint.At({(static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv}),
                  1.f);
}

void SpriteCanvas::Circle(Vec2 c, float r, const Paint& paint) {
    Shape(c.x - r, c.y - r, c.x + r, c.y + r, paint, [&](Vec2 p) { return Length(p - c) - r; });
}

void SpriteCanvas::Ellipse(Vec2 c, Vec2 radii, const Paint& paint) {
    float k = std::min(radii.x, radii.y);
    Shape(c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y, paint, [&](Vec2 p) {
        // Distance in the stretched space, scaled back by the shorter radius: close enough at the edge.
        Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
        return (Length(q) - 1) * k;
    });
}

// The radius runs to the middle of the band: radius 10 with thickness 4 covers 8 to 12.
void SpriteCanvas::Ring(Vec2 c, float r, float thickness, const Paint& paint) {
    float h = thickness * 0.5f;
    Shape(c.x - r - h, c.y - r - h, c.x + r + h, c.y + r + h, paint,
          [&](Vec2 p) { return std::fabs(Length(p - c) - r) - h; });
}

void SpriteCanvas::Arc(Vec2 c, float r, float thickness, float a0, float a1, const Paint& paint) {
    if (a1 < a0) std::swap(a0, a1);
    float h = thickness * 0.5f;
    const float rad = Mathf::Deg2Rad;
    Vec2 e0 = c + Vec2{std::cos(a0 * rad), std::sin(a0 * rad)} * r;
    Vec2 e1 = c + Vec2{std::cos(a1 * rad), std::sin(a1 * rad)} * r;
    Shape(c.x - r - h, c.y - r - h, c.x + r + h, c.y + r + h, paint, [&](Vec2 p) {
        Vec2 d = p - c;
        // atan2 gives -180 to 180, so the angle is shifted to compare with a1. For an arc from 350
        // to 370, a point at 5 becomes 365 and lies inside.
        float ang = std::atan2(d.y, d.x) / rad;
        // Bring the angle into [a0, a0 + 360).
        while (ang < a0) ang += 360;
        while (ang >= a0 + 360) ang -= 360;
        if (ang <= a1) return std::fabs(Length(d) - r) - h;
        return std::min(Length(p - e0), Length(p - e1)) - h;  // round ends
    });
}

void SpriteCanvas::RoundRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    radius = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    Vec2 c{x + w * 0.5f, y + h * 0.5f};
    // Half size of the inner box left after taking the radius off each side; growing it by the
    // radius rounds the corners.
    Vec2 half{w * 0.5f - radius, h * 0.5f - radius};
    Shape(x, y, x + w, y + h, paint, [&](Vec2 p) {
        Vec2 q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
        Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        // The first term measures outside the inner box, the second inside it. For a 40 by 20 box
        // with radius 5, the centre gives 0 - 5 - 5 = -10, its distance to the nearest side.
        return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
    });
}

void SpriteCanvas::Capsule(Vec2 p0, Vec2 p1, float thickness, const Paint& paint) {
    float h = thickness * 0.5f;
    Shape(std::min(p0.x, p1.x) - h, std::min(p0.y, p1.y) - h, std::max(p0.x, p1.x) + h,
          std::max(p0.y, p1.y) + h, paint, [&](Vec2 p) { return SegmentDistance(p, p0, p1) - h; });
}

void SpriteCanvas::Polygon(const std::vector<Vec2>& pts, const Paint& paint) {
    if (pts.size() < 3) return;
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Shape(x0, y0, x1, y1, paint, [&](Vec2 p) {
        float best = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[j], b = pts[i];
            best = std::min(best, SegmentDistance(p, a, b));
            // Each edge crossed by a ray towards +x flips the state. The uneven comparison counts
            // a shared corner once and skips level edges, so the division never meets a zero
            // height.
            if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
                inside = !inside;
        }
        return inside ? -best : best;
    });
}

void SpriteCanvas::Star(Vec2 c, float outer, float inner, float rotationDeg, const Paint& paint) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        // Corners alternate between the radii every 36 degrees; with y down, -90 puts the first
        // outer point at the top.
        float a = (rotationDeg - 90 + i * 36.f) * Mathf::Deg2Rad;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    Polygon(pts, paint);
}

SpriteImage SpriteCanvas::ToImage() const {
    SpriteImage out;
    out.width = m_w;
    out.height = m_h;
    out.rgba.resize(static_cast<size_t>(m_w) * m_h * 4);
    CopyRows(out, 0, m_h);
    return out;
}

// Writes only the given rows, so `out` must already be sized and the range must lie within the
// picture.
void SpriteCanvas::CopyRows(SpriteImage& out, int begin, int end) const {
    // Rounds to nearest: red stored as 0.25 under alpha 0.5 becomes 0.5, then byte 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (size_t i = static_cast<size_t>(begin) * m_w; i < static_cast<size_t>(end) * m_w; ++i) {
        const float* p = &m_px[i * 4];
        float a = p[3];
        // Un-premultiply; fully transparent pixels keep a neutral white so filtering does not darken edges.
        float r = a > 0 ? p[0] / a : 1, g = a > 0 ? p[1] / a : 1, b = a > 0 ? p[2] / a : 1;
        out.rgba[i * 4 + 0] = byte(r);
        out.rgba[i * 4 + 1] = byte(g);
        out.rgba[i * 4 + 2] = byte(b);
        out.rgba[i * 4 + 3] = byte(a);
    }
}

}  // namespace rf
