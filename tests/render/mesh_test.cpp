/*
 * Checks mesh geometry through two measures: a triangle's winding normal and the signed volume of
 * the whole surface. They are applied first to a box assembled by the builder, then to the named
 * meshes that FindMesh returns, whose size, closure and material parts are verified.
 */
#include "render/mesh.h"

#include <gtest/gtest.h>

using namespace rf;

namespace {
// Left unnormalised: its length is twice the triangle's area, so a zero result exposes a
// degenerate triangle. Its direction depends on the order a, b, c.
Vec3 Normal(const Mesh& m, const MeshTriangle& t) {
    return Vec3::Cross(m.vertices[t.b] - m.vertices[t.a], m.vertices[t.c] - m.vertices[t.a]);
}
// Positive for a closed mesh whose faces point outward (divergence theorem).
float SignedVolume(const Mesh& m) {
    // Each triangle forms a tetrahedron with the origin. Contributions from faces turned toward
    // the origin are negative and cancel the excess, so the origin may lie outside the mesh.
    float v = 0;
    for (auto& t : m.triangles)
        v += Vec3::Dot(m.vertices[t.a], Vec3::Cross(m.vertices[t.b], m.vertices[t.c])) / 6.f;
    return v;
}
}  // namespace

TEST(Mesh, ConvexPiecesFaceOutwardWhateverTheWinding) {
    // A box whose faces are listed with mixed windings.
    std::vector<std::vector<Vec3>> faces = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}},
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}},
        {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}},
    };
    MeshBuilder b;
    b.Convex(faces, 0);
    Mesh m = b.Build();
    // Six four-cornered faces, each split into two triangles.
    ASSERT_EQ(m.triangles.size(), 12u);
    const Vec3 center{0.5f, 0.5f, 0.5f};
    // In a convex solid, the direction from the centre to a face's midpoint always points outward,
    // so a positive dot product proves the winding.
    for (auto& t : m.triangles) {
        Vec3 c = (m.vertices[t.a] + m.vertices[t.b] + m.vertices[t.c]) / 3.f;
        EXPECT_GT(Vec3::Dot(Normal(m, t), c - center), 0);
    }
    EXPECT_NEAR(SignedVolume(m), 1, 1e-5f);
}

TEST(Mesh, EveryKindFitsTheUnitBoxAndIsClosedOutward) {
    for (const char* kind :
         {"Box", "Tile", "Arrow", "Bridge", "Car", "Locomotive", "Sphere", "Cylinder", "Quad"}) {
        const Mesh* m = FindMesh(kind);
        ASSERT_NE(m, nullptr) << kind;
        ASSERT_FALSE(m->triangles.empty()) << kind;
        for (Vec3 v : m->vertices) {
            EXPECT_LE(std::fabs(v.x), 0.5f + 1e-5f) << kind;
            EXPECT_LE(std::fabs(v.y), 0.5f + 1e-5f) << kind;
            EXPECT_LE(std::fabs(v.z), 0.5f + 1e-5f) << kind;
        }
        for (auto& t : m->triangles) EXPECT_GT(Normal(*m, t).SqrMagnitude(), 0) << kind;
        // A two-sided mesh need not enclose any space, so its volume says nothing about its
        // winding.
        if (!m->twoSided) {
            EXPECT_GT(SignedVolume(*m), 0.01f) << kind;
        }
    }
    EXPECT_NEAR(SignedVolume(*FindMesh("Box")), 1, 1e-5f);
    EXPECT_EQ(FindMesh("Teapot"), nullptr);
}

TEST(Mesh, MaterialSlotsMarkTheParts) {
    // The tile's second slot is its top, the side that faces the viewer (-z).
    const Mesh& tile = *FindMesh("Tile");
    EXPECT_EQ(tile.parts, 2);
    int tops = 0;
    // Parts count from 0, so the second slot is part 1. Two triangles make up the single square
    // top.
    for (auto& t : tile.triangles) {
        if (t.part != 1) continue;
        ++tops;
        EXPECT_LT(Normal(tile, t).z, 0);
        EXPECT_FLOAT_EQ(tile.vertices[t.a].z, -0.5f);
    }
    EXPECT_EQ(tops, 2);
    EXPECT_EQ(FindMesh("Car")->parts, 3);
    EXPECT_EQ(FindMesh("Locomotive")->parts, 3);
    EXPECT_EQ(FindMesh("Bridge")->parts, 2);
    EXPECT_EQ(FindMesh("Box")->parts, 1);
}
