#include "render/mesh.h"

#include <map>
#include <string>

namespace rf {

void MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, int part) {
    Vec3 n = Vec3::Cross(b - a, c - a);
    if (n.SqrMagnitude() < 1e-12f) return;  // degenerate
    if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
    auto base = static_cast<uint16_t>(m_mesh.vertices.size());
    m_mesh.vertices.push_back(a);
    m_mesh.vertices.push_back(b);
    m_mesh.vertices.push_back(c);
    m_mesh.triangles.push_back(
        {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), static_cast<uint8_t>(part)});
    if (part + 1 > m_mesh.parts) m_mesh.parts = part + 1;
}

void MeshBuilder::Convex(const std::vector<std::vector<Vec3>>& faces, int part) {
    Vec3 center;
    int count = 0;
    for (auto& f : faces)
        for (auto& v : f) {
            center += v;
            ++count;
        }
    if (count == 0) return;
    center = center / static_cast<float>(count);
    for (auto& f : faces) {
        Vec3 fc;
        for (auto& v : f) fc += v;
        fc = fc / static_cast<float>(f.size());
        for (size_t i = 1; i + 1 < f.size(); ++i) AddTriangle(f[0], f[i], f[i + 1], fc - center, part);
    }
}

void MeshBuilder::Box(Vec3 lo, Vec3 hi, int part) {
    Frustum(lo, hi, 0, part, part);
}

void MeshBuilder::BoxUnder(Vec3 lo, Vec3 hi, Vec2 holeLo, Vec2 holeHi, int part) {
    const Vec3 center = (lo + hi) * 0.5f;
    Vec3 b[4] = {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    Vec3 t[4] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}};
    auto quad = [&](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 outward) {
        AddTriangle(p0, p1, p2, outward, part);
        AddTriangle(p0, p2, p3, outward, part);
    };
    quad(b[0], b[1], b[2], b[3], {0, 0, 1});
    for (int i = 0; i < 4; ++i) {
        Vec3 mid = (b[i] + b[(i + 1) % 4]) * 0.5f;
        quad(b[i], b[(i + 1) % 4], t[(i + 1) % 4], t[i], Vec3{mid.x - center.x, mid.y - center.y, 0});
    }
    // The top as four strips around the hole.
    const float z = lo.z;
    const Vec3 up{0, 0, -1};
    quad({lo.x, lo.y, z}, {hi.x, lo.y, z}, {hi.x, holeLo.y, z}, {lo.x, holeLo.y, z}, up);
    quad({lo.x, holeHi.y, z}, {hi.x, holeHi.y, z}, {hi.x, hi.y, z}, {lo.x, hi.y, z}, up);
    quad({lo.x, holeLo.y, z}, {holeLo.x, holeLo.y, z}, {holeLo.x, holeHi.y, z}, {lo.x, holeHi.y, z}, up);
    quad({holeHi.x, holeLo.y, z}, {hi.x, holeLo.y, z}, {hi.x, holeHi.y, z}, {holeHi.x, holeHi.y, z}, up);
}

void MeshBuilder::Frustum(Vec3 lo, Vec3 hi, float inset, int part, int topPart) {
    // Bottom (into the board) at hi.z, top (toward the viewer) at lo.z.
    Vec3 b[4] = {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    Vec3 t[4] = {{lo.x + inset, lo.y + inset, lo.z},
                 {hi.x - inset, lo.y + inset, lo.z},
                 {hi.x - inset, hi.y - inset, lo.z},
                 {lo.x + inset, hi.y - inset, lo.z}};
    std::vector<std::vector<Vec3>> sides = {{b[0], b[1], b[2], b[3]}};
    for (int i = 0; i < 4; ++i) sides.push_back({b[i], b[(i + 1) % 4], t[(i + 1) % 4], t[i]});
    if (topPart == part) {
        sides.push_back({t[0], t[1], t[2], t[3]});
        Convex(sides, part);
        return;
    }
    // The top gets its own material slot; orient it by the solid's centre all the same.
    Vec3 center = (lo + hi) * 0.5f;
    Convex(sides, part);
    AddTriangle(t[0], t[1], t[2], Vec3{0, 0, lo.z - center.z}, topPart);
    AddTriangle(t[0], t[2], t[3], Vec3{0, 0, lo.z - center.z}, topPart);
}

void MeshBuilder::PrismZ(const std::vector<Vec2>& p, float z0, float z1, int part) {
    std::vector<std::vector<Vec3>> faces(2);
    for (auto& v : p) {
        faces[0].push_back({v.x, v.y, z0});
        faces[1].push_back({v.x, v.y, z1});
    }
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        faces.push_back({{a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}});
    }
    Convex(faces, part);
}

void MeshBuilder::PrismY(const std::vector<Vec2>& p, float y0, float y1, int part) {
    std::vector<std::vector<Vec3>> faces(2);
    for (auto& v : p) {
        faces[0].push_back({v.x, y0, v.y});
        faces[1].push_back({v.x, y1, v.y});
    }
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        faces.push_back({{a.x, y0, a.y}, {b.x, y0, b.y}, {b.x, y1, b.y}, {a.x, y1, a.y}});
    }
    Convex(faces, part);
}

void MeshBuilder::Cylinder(Vec3 c, float r, float h, int axis, int segments, int part) {
    auto at = [&](float angle, float along) {
        float u = std::cos(angle) * r, v = std::sin(angle) * r;
        switch (axis) {
            case 0:
                return c + Vec3{along, u, v};
            case 1:
                return c + Vec3{u, along, v};
            default:
                return c + Vec3{u, v, along};
        }
    };
    std::vector<std::vector<Vec3>> faces(2);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        faces[0].push_back(at(a0, -h));
        faces[1].push_back(at(a0, h));
        faces.push_back({at(a0, -h), at(a1, -h), at(a1, h), at(a0, h)});
    }
    Convex(faces, part);
}

void MeshBuilder::Sphere(Vec3 c, float r, int segments, int rings, int part) {
    auto at = [&](int seg, int ring) {
        float theta = Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
        float phi = 2 * Mathf::PI * static_cast<float>(seg) / static_cast<float>(segments);
        return c +
               Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)} * r;
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int seg = 0; seg < segments; ++seg) {
            Vec3 a = at(seg, ring), b = at(seg + 1, ring), d = at(seg, ring + 1), e = at(seg + 1, ring + 1);
            Vec3 out = (a + b + d + e) * 0.25f - c;
            if (ring > 0) AddTriangle(a, b, e, out, part);
            if (ring < rings - 1) AddTriangle(a, e, d, out, part);
        }
    }
}

void MeshBuilder::Flat(const std::vector<Vec3>& polygon, Vec3 facing, int part) {
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
        AddTriangle(polygon[0], polygon[i], polygon[i + 1], facing, part);
}

Mesh MeshBuilder::Build(bool twoSided) {
    m_mesh.twoSided = twoSided;
    return std::move(m_mesh);
}

namespace {

// Wheels of a car or locomotive: two pairs near the ends, standing out at the sides.
// Blocks rather than discs: at a cell's size on screen they read the same for a
// fraction of the triangles.
void Wheels(MeshBuilder& b, int part) {
    for (float y : {-0.3f, 0.3f})
        for (float x : {-0.43f, 0.43f})
            b.Box({x - 0.06f, y - 0.16f, 0.16f}, {x + 0.06f, y + 0.16f, 0.48f}, part);
}

Mesh MakeBox() {
    MeshBuilder b;
    b.Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0);
    return b.Build();
}

// A slab with a bevelled top; the top face is slot 1 (falls back to slot 0).
Mesh MakeTile() {
    MeshBuilder b;
    b.Frustum({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.06f, 0, 1);
    return b.Build();
}

// A flat arrow pointing along +y.
Mesh MakeArrow() {
    MeshBuilder b;
    b.PrismZ({{-0.14f, -0.5f}, {0.14f, -0.5f}, {0.14f, 0.02f}, {-0.14f, 0.02f}}, -0.5f, 0.5f, 0);
    b.PrismZ({{-0.45f, 0.0f}, {0.45f, 0.0f}, {0.0f, 0.5f}}, -0.5f, 0.5f, 0);
    return b.Build();
}

// Three cells along x: a deck over the middle one, a ramp down over each side one.
// The base lies at z = 0.5 (the board), the deck's top at z = -0.5; posts are slot 1.
Mesh MakeBridge() {
    MeshBuilder b;
    const float third = 1.f / 6.f;
    b.Box({-third, -0.5f, -0.5f}, {third, 0.5f, -0.36f}, 0);
    b.PrismY({{third, -0.5f}, {0.5f, 0.5f}, {third, 0.5f}}, -0.5f, 0.5f, 0);
    b.PrismY({{-third, -0.5f}, {-third, 0.5f}, {-0.5f, 0.5f}}, -0.5f, 0.5f, 0);
    for (float y : {-0.42f, 0.42f})
        for (float x : {-third, third})
            b.Box({x - 0.03f, y - 0.05f, -0.36f}, {x + 0.03f, y + 0.05f, 0.5f}, 1);
    return b.Build();
}

// A carriage travelling along +y: body (slot 0), wheels (slot 1), window band and roof (slot 2).
Mesh MakeCar() {
    MeshBuilder b;
    b.BoxUnder({-0.4f, -0.5f, -0.18f}, {0.4f, 0.5f, 0.3f}, {-0.36f, -0.44f}, {0.36f, 0.44f}, 0);
    b.Box({-0.36f, -0.44f, -0.5f}, {0.36f, 0.44f, -0.18f}, 2);
    Wheels(b, 1);
    return b.Build();
}

// The head: a boiler with a chimney at the front (+y), a taller cab at the back.
Mesh MakeLocomotive() {
    MeshBuilder b;
    b.Box({-0.36f, -0.1f, -0.2f}, {0.36f, 0.42f, 0.3f}, 0);
    b.Box({-0.42f, -0.5f, -0.5f}, {0.42f, -0.1f, 0.3f}, 2);
    b.Cylinder({0, 0.3f, -0.34f}, 0.09f, 0.14f, 2, 6, 1);
    b.Box({-0.3f, 0.42f, 0.06f}, {0.3f, 0.5f, 0.3f}, 1);  // buffer beam
    Wheels(b, 1);
    return b.Build();
}

Mesh MakeSphere() {
    MeshBuilder b;
    b.Sphere({0, 0, 0}, 0.5f, 12, 8, 0);
    return b.Build();
}

// Axis along y, as the usual engine primitive.
Mesh MakeCylinder() {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.5f, 0.5f, 1, 16, 0);
    return b.Build();
}

// A square in the x/y plane, seen from both sides.
Mesh MakeQuad() {
    MeshBuilder b;
    b.Flat({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {0, 0, -1}, 0);
    return b.Build(true);
}

}  // namespace

const Mesh* FindMesh(std::string_view kind) {
    static const std::map<std::string, Mesh, std::less<>> meshes = [] {
        std::map<std::string, Mesh, std::less<>> m;
        m["Box"] = MakeBox();
        m["Tile"] = MakeTile();
        m["Arrow"] = MakeArrow();
        m["Bridge"] = MakeBridge();
        m["Car"] = MakeCar();
        m["Locomotive"] = MakeLocomotive();
        m["Sphere"] = MakeSphere();
        m["Cylinder"] = MakeCylinder();
        m["Quad"] = MakeQuad();
        return m;
    }();
    auto it = meshes.find(kind);
    return it == meshes.end() ? nullptr : &it->second;
}

}  // namespace rf
