#include "render/sdl/triangle_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace rf;

namespace {
// How many times each pixel of a w × h grid is written by the triangles.
std::vector<int> Coverage(const std::vector<std::array<Vec2, 3>>& triangles, int w, int h) {
    std::vector<int> hits(static_cast<size_t>(w) * h, 0);
    for (auto& t : triangles)
        ForEachTriangleRow(t[0], t[1], t[2], 0, 0, w, h, [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x) ++hits[static_cast<size_t>(y) * w + x];
        });
    return hits;
}
}  // namespace

// Neighbouring triangles must tile without holes (background showing through a
// board) or double writes, whatever the slope of the shared edge.
TEST(TriangleRows, SharedEdgesNeitherOverlapNorLeaveGaps) {
    const int w = 64, h = 48;
    struct Case {
        const char* what;
        std::vector<std::array<Vec2, 3>> triangles;
    };
    std::vector<Case> cases = {
        {"full target as two", {{{{0, 0}, {64, 0}, {64, 48}}}, {{{0, 0}, {64, 48}, {0, 48}}}}},
        {"off-grid corners",
         {{{{-3.3f, -2.7f}, {70.1f, -1.9f}, {66.6f, 51.2f}}},
          {{{-3.3f, -2.7f}, {66.6f, 51.2f}, {-1.4f, 49.9f}}}}},
        // Corners billions of pixels out, the shared edge crossing the target.
        {"far-off corners",
         {{{{-3e9f, -2e9f}, {4e9f, -3e9f}, {3e9f, 2e9f}}}, {{{-3e9f, -2e9f}, {3e9f, 2e9f}, {-4e9f, 3e9f}}}}},
    };
    // A fan of thin slivers around an off-centre point covering the whole target.
    Case fan{"fan", {}};
    const Vec2 hub{23.37f, 17.81f};
    std::vector<Vec2> ring;
    for (int i = 0; i <= 20; ++i) ring.push_back({-1 + 66.f * static_cast<float>(i) / 20.f, -1.f});
    for (int i = 1; i <= 20; ++i) ring.push_back({65.f, -1 + 50.f * static_cast<float>(i) / 20.f});
    for (int i = 1; i <= 20; ++i) ring.push_back({65 - 66.f * static_cast<float>(i) / 20.f, 49.f});
    for (int i = 1; i < 20; ++i) ring.push_back({-1.f, 49 - 50.f * static_cast<float>(i) / 20.f});
    for (size_t i = 0; i < ring.size(); ++i)
        fan.triangles.push_back({hub, ring[i], ring[(i + 1) % ring.size()]});
    cases.push_back(fan);

    for (const Case& c : cases) {
        auto hits = Coverage(c.triangles, w, h);
        int holes = 0, doubles = 0;
        for (int n : hits) {
            holes += n == 0;
            doubles += n > 1;
        }
        EXPECT_EQ(holes, 0) << c.what;
        EXPECT_EQ(doubles, 0) << c.what;
    }
}

TEST(TriangleRows, CoversPixelsByTheirCentresInsideTheClip) {
    // A right triangle over a 4 × 4 block: the pixels whose centres lie left of the
    // diagonal (those on it belong to the neighbour on its other side).
    std::vector<std::array<int, 3>> rows;
    ForEachTriangleRow({0, 0}, {4, 4}, {0, 4}, 0, 0, 100, 100, [&](int y, int x0, int x1) {
        rows.push_back({y, x0, x1});
    });
    EXPECT_EQ(rows, (std::vector<std::array<int, 3>>{{1, 0, 1}, {2, 0, 2}, {3, 0, 3}}));
    rows.clear();
    ForEachTriangleRow({0, 0}, {4, 4}, {0, 4}, 1, 2, 3, 100, [&](int y, int x0, int x1) {
        rows.push_back({y, x0, x1});
    });
    EXPECT_EQ(rows, (std::vector<std::array<int, 3>>{{2, 1, 2}, {3, 1, 3}}));
    // Degenerate and far-away triangles write nothing.
    int calls = 0;
    ForEachTriangleRow({0, 0}, {5, 0}, {9, 0}, 0, 0, 100, 100, [&](int, int, int) { ++calls; });
    ForEachTriangleRow({-500, -500}, {-400, -500}, {-400, -300}, 0, 0, 100, 100,
                       [&](int, int, int) { ++calls; });
    ForEachTriangleRow({0, 0}, {NAN, 3}, {2, 5}, 0, 0, 100, 100, [&](int, int, int) { ++calls; });
    ForEachTriangleRow({0, -INFINITY}, {50, 3}, {2, 5}, 0, 0, 100, 100, [&](int, int, int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

// Rows are cut to the clip only when the triangle reaches past it: a triangle well inside the
// clip and the same one just fitting its clip must give the same rows, whichever side the
// middle vertex lies on.
TEST(TriangleRows, RowsAgreeWhetherOrNotTheyAreCut) {
    using Rows = std::vector<std::array<int, 3>>;
    auto rows = [](std::array<Vec2, 3> t, int minX, int maxX) {
        Rows out;
        ForEachTriangleRow(t[0], t[1], t[2], minX, -100, maxX, 100,
                           [&](int y, int x0, int x1) { out.push_back({y, x0, x1}); });
        return out;
    };
    const std::vector<std::array<Vec2, 3>> triangles = {
        {{{10.2f, 3.7f}, {30.9f, 12.1f}, {14.4f, 40.6f}}},  // middle vertex right of the long edge
        {{{30.9f, 3.7f}, {10.2f, 12.1f}, {26.4f, 40.6f}}},  // left of it
        {{{12.5f, 0.5f}, {12.5f, 20.5f}, {33.5f, 20.5f}}},  // edges through pixel centres
        {{{10.01f, 5.f}, {33.9f, 5.3f}, {20.f, 5.9f}}},      // a sliver
    };
    for (size_t i = 0; i < triangles.size(); ++i) {
        const Rows whole = rows(triangles[i], -1000, 1000);
        EXPECT_FALSE(whole.empty()) << "triangle " << i;
        EXPECT_EQ(rows(triangles[i], 10, 34), whole) << "triangle " << i;
    }
}
