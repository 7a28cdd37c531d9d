#pragma once
// Procedural low-poly meshes for the mesh kinds the scene names. Each shape
// fills the box [-0.5, 0.5]³ and is stretched to a renderer's size. Depth
// follows the board: -z faces the viewer ("up" off the board), +z goes into it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace rf {

struct MeshTriangle {
    uint16_t a, b, c;  // counter-clockwise seen from outside: Cross(b - a, c - a) points out
    uint8_t part;      // material slot
};

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<MeshTriangle> triangles;
    int parts = 1;
    bool twoSided = false;  // flat shapes drawn from both sides
};

// The shared mesh of a kind ("Box", "Tile", "Arrow", "Bridge", "Car",
// "Locomotive", "Sphere", "Cylinder", "Quad"); nullptr for an unknown kind.
const Mesh* FindMesh(std::string_view kind);

// Builds convex pieces; every face is turned to point away from its piece's centre.
class MeshBuilder {
public:
    // A convex solid given by its faces (each a convex polygon).
    void Convex(const std::vector<std::vector<Vec3>>& faces, int part);
    void Box(Vec3 min, Vec3 max, int part);
    // A box whose top (at min.z) is left open over [holeMin, holeMax] in x and y, where another
    // piece stands on it: that part of the top is never seen, and not painting it saves the fill.
    void BoxUnder(Vec3 min, Vec3 max, Vec2 holeMin, Vec2 holeMax, int part);
    // A solid between a bottom rectangle and a top one (top at min.z, the viewer's side).
    void Frustum(Vec3 min, Vec3 max, float topInset, int part, int topPart);
    // A convex polygon in the x/y plane extruded from z0 to z1.
    void PrismZ(const std::vector<Vec2>& polygon, float z0, float z1, int part);
    // A convex profile in the x/z plane extruded from y0 to y1.
    void PrismY(const std::vector<Vec2>& profileXZ, float y0, float y1, int part);
    // axis: 0 = x, 1 = y, 2 = z.
    void Cylinder(Vec3 center, float radius, float halfLength, int axis, int segments, int part);
    void Sphere(Vec3 center, float radius, int segments, int rings, int part);
    // One flat polygon facing `facing`.
    void Flat(const std::vector<Vec3>& polygon, Vec3 facing, int part);

    Mesh Build(bool twoSided = false);

private:
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, int part);
    Mesh m_mesh;
};

}  // namespace rf
