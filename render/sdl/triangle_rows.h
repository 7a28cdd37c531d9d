#pragma once
// Scan conversion of one triangle into pixel rows, for filling flat triangles
// straight into a surface. A pixel is covered when its centre is inside; two
// triangles that share an edge neither overlap nor leave a gap along it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math.h"

namespace rf {

// The smallest whole number not below v, for v already cut to a small range.
inline int CeilToInt(float v) {
    int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

namespace triangle_rows {

// Edges are stepped from row to row in fixed point with this many fraction bits: each row costs
// an add and a shift, and every row's value is exact (start + n × step), so two triangles that
// share an edge, stepping it from the same end, agree on it to the last bit.
constexpr int kFraction = 16;
constexpr double kOne = 1 << kFraction;
// Far beyond any target, small enough that n × step cannot overflow.
constexpr double kFar = 1 << 30;

// One edge from its upper end `top`: the first pixel at or right of it on row `y`, in fixed
// point with the ceiling folded in (the whole part is the pixel), and its change per row.
struct Edge {
    int64_t x = 0, step = 0;
    Edge(Vec2 top, float slope, int y) {
        const double at = static_cast<double>(top.x) - 0.5 +
                          (static_cast<double>(y) + 0.5 - static_cast<double>(top.y)) * slope;
        // Truncated, not floored (a call): the last bit differs, the same way for both triangles.
        x = static_cast<int64_t>(std::clamp(at, -kFar, kFar) * kOne) + ((int64_t{1} << kFraction) - 1);
        step = static_cast<int64_t>(std::clamp(static_cast<double>(slope), -kFar, kFar) * kOne);
    }
    int64_t Pixel() const { return x >> kFraction; }
};

}  // namespace triangle_rows

// Calls row(y, x0, x1) for every row y in [minY, maxY) the triangle covers,
// with the covered pixels [x0, x1) cut to [minX, maxX).
template <class Row>
void ForEachTriangleRow(Vec2 a, Vec2 b, Vec2 c, int minX, int minY, int maxX, int maxY, Row&& row) {
    using triangle_rows::Edge;
    // Sorted by y (then x), so that two triangles sharing an edge step it from the same end
    // with the same slope.
    for (float v : {a.x, a.y, b.x, b.y, c.x, c.y})
        if (!std::isfinite(v)) return;
    auto before = [](Vec2 p, Vec2 q) { return p.y < q.y || (p.y == q.y && p.x < q.x); };
    if (before(b, a)) std::swap(a, b);
    if (before(c, b)) std::swap(b, c);
    if (before(b, a)) std::swap(a, b);
    if (!(c.y > a.y)) return;  // flat
    // Rows whose centre y + 0.5 lies in [a.y, c.y); those above b.y meet the edge a-b, the
    // rest the edge b-c.
    auto firstRow = [&](float y) {
        return CeilToInt(std::clamp(y - 0.5f, static_cast<float>(minY), static_cast<float>(maxY)));
    };
    const int y0 = firstRow(a.y), yb = firstRow(b.y), y1 = firstRow(c.y);
    if (y1 <= y0) return;
    const float slopeAC = (c.x - a.x) / (c.y - a.y);
    const float slopeAB = b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0.f;
    const float slopeBC = c.y > b.y ? (c.x - b.x) / (c.y - b.y) : 0.f;
    // Whether b lies left of the long edge a-c: then the short edges bound the rows' left ends.
    const bool shortOnLeft = (b.x - a.x) * (c.y - a.y) < (c.x - a.x) * (b.y - a.y);
    // Rows need cutting to [minX, maxX) only when the triangle reaches past them (with a pixel
    // to spare for the stepping's rounding).
    const float left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
    const bool cut = !(left >= static_cast<float>(minX) + 1.f && right <= static_cast<float>(maxX) - 1.f);

    Edge longEdge(a, slopeAC, y0);
    auto half = [&](Edge shortEdge, int from, int to) {
        Edge& l = shortOnLeft ? shortEdge : longEdge;
        Edge& r = shortOnLeft ? longEdge : shortEdge;
        for (int y = from; y < to; ++y) {
            int64_t x0 = l.Pixel(), x1 = r.Pixel();
            l.x += l.step;
            r.x += r.step;
            if (cut) {
                x0 = std::max<int64_t>(x0, minX);
                x1 = std::min<int64_t>(x1, maxX);
            }
            if (x1 > x0) row(y, static_cast<int>(x0), static_cast<int>(x1));
        }
    };
    if (yb > y0) half(Edge(a, slopeAB, y0), y0, yb);
    if (y1 > yb) half(Edge(b, slopeBC, yb), yb, y1);
}

}  // namespace rf
