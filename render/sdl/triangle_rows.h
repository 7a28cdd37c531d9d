#pragma once
// Scan conversion of one triangle into pixel rows, for filling flat triangles
// straight into a surface. A pixel is covered when its centre is inside; two
// triangles that share an edge neither overlap nor leave a gap along it.
#include <algorithm>
#include <cmath>

#include "engine/math.h"

namespace rf {

// Calls row(y, x0, x1) for every row y in [minY, maxY) the triangle covers,
// with the covered pixels [x0, x1) cut to [minX, maxX).
// The smallest whole number not below v, for v already cut to a small range.
inline int CeilToInt(float v) {
    int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

template <class Row>
void ForEachTriangleRow(Vec2 a, Vec2 b, Vec2 c, int minX, int minY, int maxX, int maxY, Row&& row) {
    // Sorted by y (then x), so that two triangles sharing an edge evaluate it from
    // the same end with the same slope and agree to the last bit on where it
    // crosses each row.
    for (float v : {a.x, a.y, b.x, b.y, c.x, c.y})
        if (!std::isfinite(v)) return;
    auto before = [](Vec2 p, Vec2 q) { return p.y < q.y || (p.y == q.y && p.x < q.x); };
    if (before(b, a)) std::swap(a, b);
    if (before(c, b)) std::swap(b, c);
    if (before(b, a)) std::swap(a, b);
    if (!(c.y > a.y)) return;  // flat
    const float fMinX = static_cast<float>(minX), fMaxX = static_cast<float>(maxX);
    // Rows whose centre y + 0.5 lies in [a.y, c.y).
    int y0 = CeilToInt(std::clamp(a.y - 0.5f, static_cast<float>(minY), static_cast<float>(maxY)));
    int y1 = CeilToInt(std::clamp(c.y - 0.5f, static_cast<float>(minY), static_cast<float>(maxY)));
    const float slopeAC = (c.x - a.x) / (c.y - a.y);
    const float slopeAB = b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0.f;
    const float slopeBC = c.y > b.y ? (c.x - b.x) / (c.y - b.y) : 0.f;
    for (int y = y0; y < y1; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        float xLong = a.x + (py - a.y) * slopeAC;
        float xShort = py < b.y ? a.x + (py - a.y) * slopeAB : b.x + (py - b.y) * slopeBC;
        float xl = std::min(xLong, xShort), xr = std::max(xLong, xShort);
        int x0 = CeilToInt(std::clamp(xl - 0.5f, fMinX, fMaxX));
        int x1 = CeilToInt(std::clamp(xr - 0.5f, fMinX, fMaxX));
        if (x1 > x0) row(y, x0, x1);
    }
}

}  // namespace rf
