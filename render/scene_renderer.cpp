#include "render/scene_renderer.h"

#include <algorithm>
#include <set>

#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene3d/scene3d.h"
#include "engine/world.h"
#include "render/mesh.h"

namespace rf {

namespace {

Color Shade(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Affine LocalMatrix(const Transform& t) {
    return Affine::TRS(t.localPosition, t.localRotation, t.localScale);
}

const Mesh& MeshOrPlaceholder(const std::string& kind) {
    if (const Mesh* m = FindMesh(kind)) return *m;
    // A box stands in so the object is still seen; said once per kind.
    static std::set<std::string> reported;
    if (reported.insert(kind).second)
        Log::Warning("render: unknown mesh kind \"" + kind + "\"; drawn as a box");
    return *FindMesh("Box");
}

}  // namespace

Camera* SceneRenderer::ActiveCamera(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void SceneRenderer::Render(const World& world, float width, float height, DrawList& out) {
    m_stats = {};
    m_primitives.clear();
    m_vertices.clear();

    Camera* camera = ActiveCamera(world);
    if (!camera) {
        out.Clear(Color{0, 0, 0, 1});
        return;
    }
    const Transform& ct = camera->transform();
    m_view.position = ct.position();
    m_view.rotation = ct.rotation();
    m_view.fieldOfView = camera->fieldOfView;
    m_view.nearClip = std::max(camera->nearClipPlane, 1e-3f);
    m_view.farClip = camera->farClipPlane;
    m_view.orthographic = camera->orthographic;
    m_view.orthographicSize = camera->orthographicSize;
    m_view.aspect = camera->aspectOverride;
    m_view.width = width;
    m_view.height = height;
    m_view.Update();
    m_lightView = m_view.WorldToView().ApplyVector(lightDirection).Normalized();

    out.Clear(camera->backgroundColor);

    for (auto& root : world.Roots()) Walk(*root, Affine{});

    // Lower sorting orders first; inside one, far before near. The sequence keeps ties stable.
    std::sort(m_primitives.begin(), m_primitives.end(), [](const Primitive& a, const Primitive& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    static const std::string kNoTexture;
    if (!m_primitives.empty()) {
        const std::string* first = m_primitives.front().texture;
        out.Triangles(first ? *first : kNoTexture).vertices.reserve(m_primitives.size() * 3);
    }
    for (const Primitive& p : m_primitives) {
        const DrawVertex* v = &m_vertices[p.first];
        out.AddTriangle(v[0], v[1], v[2], p.texture ? *p.texture : kNoTexture);
    }
    m_stats.triangles = static_cast<int>(m_primitives.size());
}

void SceneRenderer::Walk(const SceneObject& object, const Affine& parentToWorld) {
    if (!object.activeSelf()) return;
    Affine toWorld = parentToWorld * LocalMatrix(object.transform());
    for (auto& c : object.Components()) {
        if (!c->enabled()) continue;
        if (auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
            DrawMesh(*mesh, toWorld);
        } else if (auto* picture = dynamic_cast<const PictureRenderer*>(c.get())) {
            DrawPicture(*picture, toWorld);
        } else if (auto* particles = dynamic_cast<const ParticleSystem*>(c.get())) {
            DrawParticles(*particles);
        }
    }
    for (auto& child : object.Children()) Walk(*child, toWorld);
}

void SceneRenderer::DrawMesh(const MeshRenderer& renderer, const Affine& objectToWorld) {
    ++m_stats.renderers;
    const Mesh& mesh = MeshOrPlaceholder(renderer.mesh);
    Affine toView = m_view.WorldToView() * objectToWorld * Affine::TRS({}, {}, renderer.size);
    // A mirroring transform turns every face inside out.
    const bool mirrored = toView.Determinant() < 0;

    m_scratch.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) m_scratch[i] = toView.Apply(mesh.vertices[i]);

    // Colours per material slot; a part without its own slot takes slot 0's.
    Color slots[8];
    bool unlit[8] = {};
    const int parts = std::min(mesh.parts, 8);
    for (int i = 0; i < parts; ++i) {
        MaterialPtr m = renderer.sharedMaterial(i < renderer.materialCount() ? i : 0);
        slots[i] = m ? m->color : Color{};
        unlit[i] = m && m->shader.find("Unlit") != std::string::npos;
    }

    const float nearZ = m_view.nearClip, farZ = m_view.farClip;
    for (const MeshTriangle& t : mesh.triangles) {
        Vec3 a = m_scratch[t.a], b = m_scratch[t.b], c = m_scratch[t.c];
        if (mirrored) std::swap(b, c);
        if (a.z < nearZ && b.z < nearZ && c.z < nearZ) {
            ++m_stats.culled;
            continue;
        }
        if (a.z > farZ && b.z > farZ && c.z > farZ) {
            ++m_stats.culled;
            continue;
        }
        Vec3 n = Vec3::Cross(b - a, c - a);
        // The eye is at the origin: a face is seen from the front when its normal points back at it.
        float facing = m_view.orthographic ? n.z : Vec3::Dot(n, a);
        if (facing >= 0) {
            if (!mesh.twoSided) {
                ++m_stats.culled;
                continue;
            }
            n = -n;
        }
        int part = std::min<int>(t.part, parts - 1);
        float light = unlit[part]
                          ? 1.f
                          : ambient + (1 - ambient) * std::max(0.f, Vec3::Dot(n.Normalized(), m_lightView));
        ClipVertex poly[3] = {{a, {}}, {b, {}}, {c, {}}};
        AddPolygon(poly, 3, Shade(slots[part], light), renderer.sortingOrder, nullptr);
    }
}

void SceneRenderer::DrawPicture(const PictureRenderer& renderer, const Affine& objectToWorld) {
    ++m_stats.renderers;
    Color color = renderer.color;
    const std::string* texture = renderer.sprite.empty() ? nullptr : &renderer.sprite;
    if (MaterialPtr m = renderer.sharedMaterial(0)) {
        color = Multiply(color, m->color);
        if (!texture && !m->mainTexture.empty()) texture = &m->mainTexture;
    }
    if (color.a <= 0) return;
    Affine toView = m_view.WorldToView() * objectToWorld;
    float hw = renderer.size.x * 0.5f, hh = renderer.size.y * 0.5f;
    float u0 = renderer.flipX ? 1.f : 0.f, u1 = 1 - u0;
    float v0 = renderer.flipY ? 1.f : 0.f, v1 = 1 - v0;
    // Top left of the picture is the top left of its texture.
    ClipVertex quad[4] = {{toView.Apply({-hw, hh, 0}), {u0, v0}},
                          {toView.Apply({hw, hh, 0}), {u1, v0}},
                          {toView.Apply({hw, -hh, 0}), {u1, v1}},
                          {toView.Apply({-hw, -hh, 0}), {u0, v1}}};
    AddPolygon(quad, 4, color, renderer.sortingOrder, texture);
}

void SceneRenderer::DrawParticles(const ParticleSystem& system) {
    if (system.Particles().empty()) return;
    const auto* renderer = system.GetComponent<ParticleSystemRenderer>();
    if (renderer && !renderer->enabled()) return;
    ++m_stats.renderers;
    Color tint{};
    const std::string* texture = nullptr;
    int order = 0;
    if (renderer) {
        order = renderer->sortingOrder;
        if (!renderer->sprite.empty()) texture = &renderer->sprite;
        if (MaterialPtr m = renderer->sharedMaterial(0)) {
            tint = m->color;
            if (!texture && !m->mainTexture.empty()) texture = &m->mainTexture;
        }
    }
    // Each particle faces the camera: a square with its picture, or a small octagon (a dot) without one.
    static const Vec2 kSquare[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    static const Vec2 kOctagon[8] = {{0.5f, 0.2071f},  {0.2071f, 0.5f},   {-0.2071f, 0.5f},
                                     {-0.5f, 0.2071f}, {-0.5f, -0.2071f}, {-0.2071f, -0.5f},
                                     {0.2071f, -0.5f}, {0.5f, -0.2071f}};
    const Vec2* shape = texture ? kSquare : kOctagon;
    const int corners = texture ? 4 : 8;
    for (const Particle& p : system.Particles()) {
        Color color = Multiply(p.color, tint);
        if (color.a <= 0 || p.size <= 0) continue;
        Vec3 center = m_view.ToView(system.WorldPosition(p));
        if (center.z < m_view.nearClip || center.z > m_view.farClip) {
            ++m_stats.culled;
            continue;
        }
        ClipVertex poly[8];
        for (int i = 0; i < corners; ++i) {
            Vec2 o = shape[i] * p.size;
            poly[i] = {{center.x + o.x, center.y + o.y, center.z}, {shape[i].x + 0.5f, 0.5f - shape[i].y}};
        }
        AddPolygon(poly, corners, color, order, texture);
    }
}

void SceneRenderer::AddPolygon(const ClipVertex* polygon, int count, Color color, int order,
                               const std::string* texture) {
    ClipVertex clipped[12];  // clipping adds at most one vertex
    const ClipVertex* poly = polygon;
    int n = count;
    bool needsClip = false;
    for (int i = 0; i < count; ++i) needsClip = needsClip || polygon[i].view.z < m_view.nearClip;
    if (needsClip) {
        n = ClipToNearPlane(polygon, count, m_view.nearClip, clipped);
        poly = clipped;
    }
    if (n < 3) {
        ++m_stats.culled;
        return;
    }
    DrawVertex v[12];
    float depth = 0;
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < n; ++i) {
        Vec2 s = m_view.ViewToScreen(poly[i].view);
        v[i] = {s, poly[i].view.z, color, poly[i].uv};
        depth += poly[i].view.z;
        left = left && s.x < 0;
        right = right && s.x > m_view.width;
        above = above && s.y < 0;
        below = below && s.y > m_view.height;
    }
    if (left || right || above || below) {
        ++m_stats.culled;
        return;
    }
    depth /= static_cast<float>(n);
    for (int i = 1; i + 1 < n; ++i) {
        auto first = static_cast<uint32_t>(m_vertices.size());
        m_vertices.push_back(v[0]);
        m_vertices.push_back(v[i]);
        m_vertices.push_back(v[i + 1]);
        m_primitives.push_back({order, depth, first, static_cast<uint32_t>(m_primitives.size()), texture});
    }
}

}  // namespace rf
