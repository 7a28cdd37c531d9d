/*
 * Turns a world into one scene command of screen-space triangles sorted for painting from back to
 * front. Render picks the camera and walks the object tree: moving renderers are drawn at once,
 * while static ones are only listed and their drawing inputs recorded as numbers. The static
 * layer, the board, is kept between calls and rebuilt only when those numbers change. Both layers
 * pass through the same m_primitives and m_vertices buffers, so the moving layer must be taken out
 * before the board is built. Meshes, pictures and particles all end in AddProjected, which culls
 * by screen edge and gives each triangle its sort key.
 */
#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene3d/scene3d.h"
#include "engine/world.h"
#include "render/mesh.h"

namespace rf {

namespace {

// Alpha is left alone, so light does not change how opaque a surface is.
Color Shade(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The exact bit pattern, used for sorting and for change checks; 0 and -0 therefore count as
// different.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Far before near: the depth's bits turned so that unsigned order is descending depth.
uint64_t SortKey(int order, float depth) {
    uint32_t d = Bits(depth);
    // Depth 1 becomes 0xBF800000 and depth 2 becomes 0xC0000000. Inverted below, they are
    // 0x407FFFFF and 0x3FFFFFFF, so the farther one sorts first.
    d = (d & 0x80000000u) ? ~d : d | 0x80000000u;  // ascending as unsigned
    // Flipping the sign bit keeps negative orders below positive ones: -1 becomes 0x7FFFFFFF and 0
    // becomes 0x80000000. The order sits in the high half, so it outweighs depth.
    return (static_cast<uint64_t>(static_cast<uint32_t>(order) ^ 0x80000000u) << 32) | (~d);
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
    // Dereferenced unchecked: "Box" must stay a known kind.
    return *FindMesh("Box");
}

}  // namespace

// The first enabled camera tagged "MainCamera" wins; failing that, the first enabled one of any
// tag. Null when there is none.
Camera* SceneRenderer::ActiveCamera(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

// Without an active camera the output is just cleared to black, and the kept board stays as it
// was.
void SceneRenderer::Render(const World& world, float width, float height, DrawList& out) {
    m_stats = {};
    m_primitives.clear();
    m_vertices.clear();
    m_static.clear();
    m_boardInputs.clear();
    m_walkIndex = 0;

    Camera* camera = ActiveCamera(world);
    if (!camera) {
        out.Clear(Color{0, 0, 0, 1});
        return;
    }
    const Transform& ct = camera->transform();
    m_view.position = ct.position();
    m_view.rotation = ct.rotation();
    m_view.fieldOfView = camera->fieldOfView;
    // Keeps the near plane in front of the eye even if the camera asks for zero or less.
    m_view.nearClip = std::max(camera->nearClipPlane, 1e-3f);
    m_view.farClip = camera->farClipPlane;
    m_view.orthographic = camera->orthographic;
    m_view.orthographicSize = camera->orthographicSize;
    m_view.aspect = camera->aspectOverride;
    m_view.width = width;
    m_view.height = height;
    m_view.Update();
    // Normals are computed in view space, so the light is turned into it once here.
    m_lightView = m_view.WorldToView().ApplyVector(lightDirection).Normalized();

    out.Clear(camera->backgroundColor);

    // The view and the light go first into the board's numbers: any change redraws it.
    for (float f :
         {m_view.position.x, m_view.position.y, m_view.position.z, m_view.rotation.x, m_view.rotation.y,
          m_view.rotation.z, m_view.rotation.w, m_view.fieldOfView, m_view.nearClip, m_view.farClip,
          m_view.orthographic ? 1.f : 0.f, m_view.orthographicSize, m_view.aspect, width, height,
          lightDirection.x, lightDirection.y, lightDirection.z, ambient})
        m_boardInputs.push_back(Bits(f));

    for (auto& root : world.Roots()) Walk(*root, Affine{});

    SceneCommand scene;
    // Empties the shared buffers, which BuildBoard is about to fill again.
    TakeLayer(scene.moving);
    m_stats.triangles = static_cast<int>(scene.moving.triangles.size());
    if (!m_board || m_boardInputs != m_builtInputs) {
        BuildBoard();
        // The swap hands the old vector back for reuse; its stale contents are cleared at the next
        // call.
        m_builtInputs.swap(m_boardInputs);
        m_stats.boardBuilt = true;
    }
    // The board's counts were saved when it was built, so the totals include it even on frames
    // that reuse it.
    m_stats.renderers += m_boardRenderers;
    m_stats.culled += m_boardCulled;
    m_stats.triangles += static_cast<int>(m_board->triangles.size());
    scene.board = m_board;
    scene.boardRevision = m_boardRevision;
    out.AddScene(std::move(scene));
}

void SceneRenderer::SortPrimitives() {
    // Lower sorting orders first; inside one, far before near; ties in walk order. Primitives
    // arrive in walk order, so a stable sort by key alone gives it: a radix sort, byte by byte
    // from the lowest, skipping the bytes every key shares (the sorting order, mostly, and the
    // depth's exponent), a few linear passes where a comparison sort takes a dozen.
    const size_t n = m_primitives.size();
    bool walkOrder = true;
    // The radix sort keeps arrival order for equal keys, which is right only if sequences rise all
    // the way. Otherwise, or for short lists, the comparison sort is used.
    for (size_t i = 1; i < n && walkOrder; ++i)
        walkOrder = m_primitives[i - 1].order.sequence < m_primitives[i].order.sequence;
    if (!walkOrder || n < 64) {
        std::sort(m_primitives.begin(), m_primitives.end(),
                  [](const Primitive& a, const Primitive& b) { return a.order < b.order; });
        return;
    }
    uint32_t counts[8][256] = {};
    // One pass fills all eight histograms; reordering the primitives later does not change them.
    for (const Primitive& p : m_primitives)
        for (int b = 0; b < 8; ++b) ++counts[b][(p.order.key >> (8 * b)) & 0xFF];
    m_sorted.resize(n);
    for (int b = 0; b < 8; ++b) {
        uint32_t* count = counts[b];
        // If the first primitive's byte value occurs n times, every key has it and the pass would
        // move nothing.
        if (count[(m_primitives[0].order.key >> (8 * b)) & 0xFF] == n) continue;
        uint32_t at = 0;
        // Turns counts into start offsets: 3, 0, 2 becomes 0, 3, 3.
        for (int i = 0; i < 256; ++i) at += std::exchange(count[i], at);
        for (const Primitive& p : m_primitives) m_sorted[count[(p.order.key >> (8 * b)) & 0xFF]++] = p;
        // After each pass the result is back in m_primitives, however many passes are skipped.
        m_primitives.swap(m_sorted);
    }
}

// Sorts the collected primitives and moves them into a layer. Texture names are copied here, so
// the pointers held by primitives must stay valid until this call.
void SceneRenderer::TakeLayer(SceneLayer& out) {
    SortPrimitives();
    const size_t n = m_primitives.size();
    // Slot 0 is kept for untextured triangles; the search below starts at slot 1.
    out.textures.assign(1, std::string());
    out.vertices.resize(n * 3);
    out.triangles.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Primitive& p = m_primitives[i];
        SceneTriangle& t = out.triangles[i];
        t = p.order;
        t.texture = 0;
        if (p.texture) {
            auto at = std::find(out.textures.begin() + 1, out.textures.end(), *p.texture);
            // For a new name, at is the end, so the index is the slot that push_back fills next.
            t.texture = static_cast<uint16_t>(at - out.textures.begin());
            if (at == out.textures.end()) out.textures.push_back(*p.texture);
        }
        // Vertices are laid out in sorted order, so triangle i owns vertices 3i to 3i + 2.
        std::copy_n(m_vertices.begin() + p.first, 3, out.vertices.begin() + static_cast<ptrdiff_t>(i * 3));
    }
    m_primitives.clear();
    m_vertices.clear();
}

void SceneRenderer::BuildBoard() {
    // The counters restart at zero to measure the board alone, then the frame's own are put back.
    const Stats before = m_stats;
    m_stats = {};
    // Solid boxes, for dropping the faces that lie inside a neighbour (the sides between
    // touching tile bases and blocks, never seen).
    m_solids.clear();
    for (const StaticItem& item : m_static) {
        const auto* mesh = dynamic_cast<const MeshRenderer*>(item.renderer);
        if (!mesh || mesh->mesh != MeshKind::Box) continue;
        Affine m = item.toWorld * Affine::TRS({}, {}, mesh->size);
        bool aligned = true;
        // Anything off the diagonal means the box is turned or skewed, and min and max corners
        // would not describe it. A quarter turn is left out too.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (r != c && std::fabs(m.m[r][c]) > 1e-5f) aligned = false;
        if (!aligned) continue;
        // A mirrored box has negative scale; the absolute value keeps min below max.
        Vec3 half{std::fabs(m.m[0][0]) * 0.5f, std::fabs(m.m[1][1]) * 0.5f, std::fabs(m.m[2][2]) * 0.5f};
        Vec3 centre{m.m[0][3], m.m[1][3], m.m[2][3]};
        m_solids.push_back({centre - half, centre + half, item.renderer});
    }
    std::sort(m_solids.begin(), m_solids.end(),
              [](const Solid& a, const Solid& b) { return a.min.x < b.min.x; });
    m_widestSolid = 0;
    for (const Solid& solid : m_solids) m_widestSolid = std::max(m_widestSolid, solid.max.x - solid.min.x);
    for (const StaticItem& item : m_static) {
        // The number from the walk is reused, so depth ties on the board resolve in walk order.
        m_sequence = item.walkIndex << 16;
        Draw(*item.renderer, item.toWorld);
    }
    // DrawMesh tests for hidden faces only while this list is filled, so moving meshes skip the
    // test.
    m_solids.clear();
    auto board = std::make_shared<SceneLayer>();
    TakeLayer(*board);
    // A new layer replaces the old one instead of changing it, since earlier scene commands may
    // still share it.
    m_board = std::move(board);
    ++m_boardRevision;
    m_boardRenderers = m_stats.renderers;
    m_boardCulled = m_stats.culled;
    m_stats = before;
}

// A triangle is hidden when one solid holds all three corners, as a box is convex. One that spans
// two neighbours is kept. The owner is skipped because its own faces lie on its own surface.
bool SceneRenderer::HiddenInSolid(const Renderer& owner, Vec3 a, Vec3 b, Vec3 c) const {
    // Lets a face flush with a neighbour's side count as inside despite rounding.
    constexpr float kEps = 1e-4f;
    const float minX = std::min({a.x, b.x, c.x});
    auto inside = [&](const Solid& s, Vec3 p) {
        return p.x >= s.min.x - kEps && p.x <= s.max.x + kEps && p.y >= s.min.y - kEps &&
               p.y <= s.max.y + kEps && p.z >= s.min.z - kEps && p.z <= s.max.z + kEps;
    };
    // Solids are sorted by their left side: only those starting within the widest one's width
    // to the left of the face can hold it.
    auto first = std::lower_bound(m_solids.begin(), m_solids.end(), minX - m_widestSolid - kEps,
                                  [](const Solid& s, float x) { return s.min.x < x; });
    // With a face starting at x = 2 and a widest solid of 1, only solids whose left side lies
    // between about 1 and 2 are tried.
    for (auto it = first; it != m_solids.end() && it->min.x - kEps <= minX; ++it)
        if (it->owner != &owner && inside(*it, a) && inside(*it, b) && inside(*it, c)) return true;
    return false;
}

void SceneRenderer::Walk(const SceneObject& object, const Affine& parentToWorld) {
    // An inactive object hides its whole subtree.
    if (!object.activeSelf()) return;
    Affine toWorld = parentToWorld * LocalMatrix(object.transform());
    for (auto& c : object.Components()) {
        if (!c->enabled()) continue;
        const uint32_t walkIndex = m_walkIndex++;
        const auto* r = dynamic_cast<const Renderer*>(c.get());
        // A renderer set off from the object's origin is placed as a child there would be.
        const Affine placed =
            r && r->offset != Vec3{} ? toWorld * Affine::TRS(r->offset, Quat{}, Vec3::One()) : toWorld;
        if (r && r->isStatic) {
            // Only listed here; BuildBoard draws it later in the same Render call if the inputs
            // changed.
            m_static.push_back({r, placed, walkIndex});
            RecordStatic(*r, placed);
            continue;
        }
        // Leaves 65536 sequence numbers for each component's triangles: index 3 starts at 196608.
        m_sequence = walkIndex << 16;
        // Most components draw nothing: they are asked only whether they are particles.
        if (r)
            Draw(*r, placed);
        else if (auto* particles = dynamic_cast<const ParticleSystem*>(c.get()))
            DrawParticles(*particles);
    }
    // Children get the object's own matrix, not placed, so a renderer's offset does not move them.
    for (auto& child : object.Children()) Walk(*child, toWorld);
}

void SceneRenderer::Draw(const Component& c, const Affine& toWorld) {
    if (auto* mesh = dynamic_cast<const MeshRenderer*>(&c)) {
        DrawMesh(*mesh, toWorld);
    } else if (auto* picture = dynamic_cast<const PictureRenderer*>(&c)) {
        DrawPicture(*picture, toWorld);
    } else if (auto* particles = dynamic_cast<const ParticleSystem*>(&c)) {
        DrawParticles(*particles);
    }
}

// Whatever a static renderer's drawing depends on must be added here, or a change to it would
// leave the old board on screen.
void SceneRenderer::RecordStatic(const Renderer& r, const Affine& toWorld) {
    auto put = [&](float f) { m_boardInputs.push_back(Bits(f)); };
    auto putText = [&](const std::string& text) {
        // Text is compared by its hash, split into two 32-bit halves to fit the list.
        size_t h = std::hash<std::string>{}(text);
        m_boardInputs.push_back(static_cast<uint32_t>(h));
        m_boardInputs.push_back(static_cast<uint32_t>(static_cast<uint64_t>(h) >> 32));
    };
    auto putColor = [&](Color c) {
        for (float f : {c.r, c.g, c.b, c.a}) put(f);
    };
    // The world matrix includes the parents, so moving a parent also triggers a rebuild.
    for (const auto& row : toWorld.m)
        for (float f : row) put(f);
    m_boardInputs.push_back(static_cast<uint32_t>(r.sortingOrder));
    for (int i = 0; i < r.materialCount(); ++i) {
        MaterialPtr m = r.sharedMaterial(i);
        if (!m) continue;
        putColor(m->color);
        putText(m->shader);
        putText(m->mainTexture);
    }
    if (auto* mesh = dynamic_cast<const MeshRenderer*>(&r)) {
        putText(mesh->mesh);
        for (float f : {mesh->size.x, mesh->size.y, mesh->size.z}) put(f);
    } else if (auto* picture = dynamic_cast<const PictureRenderer*>(&r)) {
        putText(picture->sprite);
        putColor(picture->color);
        for (float f :
             {picture->size.x, picture->size.y, picture->flipX ? 1.f : 0.f, picture->flipY ? 1.f : 0.f})
            put(f);
    }
    m_boardInputs.push_back(0xB0A2D5EDu);  // between renderers, so fields cannot shift across them
}

void SceneRenderer::DrawMesh(const MeshRenderer& renderer, const Affine& objectToWorld) {
    ++m_stats.renderers;
    const Mesh& mesh = MeshOrPlaceholder(renderer.mesh);
    // Applied right to left: the unit mesh is stretched to its size, placed in the world, then
    // brought into view space.
    Affine toView = m_view.WorldToView() * objectToWorld * Affine::TRS({}, {}, renderer.size);
    // A mirroring transform turns every face inside out.
    const bool mirrored = toView.Determinant() < 0;

    m_scratch.resize(mesh.vertices.size());
    bool inFront = true;  // of the near plane: no face needs clipping
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        m_scratch[i] = toView.Apply(mesh.vertices[i]);
        inFront = inFront && m_scratch[i].z >= m_view.nearClip;
    }
    // Then each vertex is projected once, not once per face it is a corner of.
    m_projected.resize(inFront ? m_scratch.size() : 0);
    for (size_t i = 0; i < m_projected.size(); ++i) m_projected[i] = m_view.ViewToScreen(m_scratch[i]);
    const Affine toWorld = objectToWorld * Affine::TRS({}, {}, renderer.size);

    // Colours per material slot; a part without its own slot takes slot 0's.
    Color slots[8];
    bool unlit[8] = {};
    const int parts = std::min(mesh.parts, 8);
    for (int i = 0; i < parts; ++i) {
        // Slots past the renderer's material count fall back to slot 0.
        MaterialPtr m = renderer.sharedMaterial(i < renderer.materialCount() ? i : 0);
        slots[i] = m ? m->color : Color{};
        unlit[i] = m && m->shader.find("Unlit") != std::string::npos;
    }

    const float nearZ = m_view.nearClip, farZ = m_view.farClip;
    for (const MeshTriangle& t : mesh.triangles) {
        uint16_t ia = t.a, ib = t.b, ic = t.c;
        // Swapping two corners restores the outward winding that the facing test and the light
        // rely on.
        if (mirrored) std::swap(ib, ic);
        const Vec3 a = m_scratch[ia], b = m_scratch[ib], c = m_scratch[ic];
        // Dropped only if all three corners are too near; a face that crosses the plane is clipped
        // later.
        if (a.z < nearZ && b.z < nearZ && c.z < nearZ) {
            ++m_stats.culled;
            continue;
        }
        if (a.z > farZ && b.z > farZ && c.z > farZ) {
            ++m_stats.culled;
            continue;
        }
        if (!m_solids.empty() &&
            HiddenInSolid(renderer, toWorld.Apply(mesh.vertices[t.a]), toWorld.Apply(mesh.vertices[t.b]),
                          toWorld.Apply(mesh.vertices[t.c]))) {
            ++m_stats.culled;
            continue;
        }
        Vec3 n = Vec3::Cross(b - a, c - a);
        // The eye is at the origin: a face is seen from the front when its normal points back at it.
        float facing = m_view.orthographic ? n.z : Vec3::Dot(n, a);
        // Zero means edge-on or without area, and is culled as well unless the mesh is two-sided.
        if (facing >= 0) {
            if (!mesh.twoSided) {
                ++m_stats.culled;
                continue;
            }
            // The back of a two-sided face is lit as if it were its front.
            n = -n;
        }
        int part = std::min<int>(t.part, parts - 1);
        // With ambient 0.4, a face whose normal has a dot product of 0.5 with the light gets 0.4 +
        // 0.6 × 0.5 = 0.7; one turned away keeps 0.4.
        float light = unlit[part]
                          ? 1.f
                          : ambient + (1 - ambient) * std::max(0.f, Vec3::Dot(n.Normalized(), m_lightView));
        const Color color = Shade(slots[part], light);
        if (inFront) {
            const DrawVertex v[3] = {{m_projected[ia], a.z, color, {}},
                                     {m_projected[ib], b.z, color, {}},
                                     {m_projected[ic], c.z, color, {}}};
            AddProjected(v, 3, renderer.sortingOrder, nullptr);
            continue;
        }
        ClipVertex poly[3] = {{a, {}}, {b, {}}, {c, {}}};
        AddPolygon(poly, 3, color, renderer.sortingOrder, nullptr);
    }
}

void SceneRenderer::DrawPicture(const PictureRenderer& renderer, const Affine& objectToWorld) {
    ++m_stats.renderers;
    Color color = renderer.color;
    const std::string* texture = renderer.sprite.empty() ? nullptr : &renderer.sprite;
    if (MaterialPtr m = renderer.sharedMaterial(0)) {
        color = Multiply(color, m->color);
        // The renderer's own sprite takes precedence over the material's texture.
        if (!texture && !m->mainTexture.empty()) texture = &m->mainTexture;
    }
    if (color.a <= 0) return;
    Affine toView = m_view.WorldToView() * objectToWorld;
    float hw = renderer.size.x * 0.5f, hh = renderer.size.y * 0.5f;
    // Flipping swaps the texture coordinates and leaves the corners in place.
    float u0 = renderer.flipX ? 1.f : 0.f, u1 = 1 - u0;
    float v0 = renderer.flipY ? 1.f : 0.f, v1 = 1 - v0;
    // Top left of the picture is the top left of its texture.
    ClipVertex quad[4] = {{toView.Apply({-hw, hh, 0}), {u0, v0}},
                          {toView.Apply({hw, hh, 0}), {u1, v0}},
                          {toView.Apply({hw, -hh, 0}), {u1, v1}},
                          {toView.Apply({-hw, -hh, 0}), {u0, v1}}};
    // There is no facing test on this path, so a picture shows from behind too.
    AddPolygon(quad, 4, color, renderer.sortingOrder, texture);
}

void SceneRenderer::DrawParticles(const ParticleSystem& system) {
    if (system.Particles().empty()) return;
    const auto* renderer = system.GetComponent<ParticleSystemRenderer>();
    // A disabled renderer hides the particles, but a missing one does not: they are then drawn as
    // dots with order 0.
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
    // 0.2071 is half of tan 22.5°, which makes all eight sides equal, about 0.414 for a dot one
    // unit wide.
    static const Vec2 kOctagon[8] = {{0.5f, 0.2071f},  {0.2071f, 0.5f},   {-0.2071f, 0.5f},
                                     {-0.5f, 0.2071f}, {-0.5f, -0.2071f}, {-0.2071f, -0.5f},
                                     {0.2071f, -0.5f}, {0.5f, -0.2071f}};
    const Vec2* shape = texture ? kSquare : kOctagon;
    const int corners = texture ? 4 : 8;
    for (const Particle& p : system.Particles()) {
        Color color = Multiply(p.color, tint);
        if (color.a <= 0 || p.size <= 0) continue;
        Vec3 center = m_view.ToView(system.WorldPosition(p));
        // All corners share the centre's depth, so this test settles the near plane for the whole
        // particle.
        if (center.z < m_view.nearClip || center.z > m_view.farClip) {
            ++m_stats.culled;
            continue;
        }
        ClipVertex poly[8];
        for (int i = 0; i < corners; ++i) {
            Vec2 o = shape[i] * p.size;
            // The offset is added in view space, which keeps the shape parallel to the screen.
            // Corner (-0.5, 0.5) gets texture coordinate (0, 0), the top left.
            poly[i] = {{center.x + o.x, center.y + o.y, center.z}, {shape[i].x + 0.5f, 0.5f - shape[i].y}};
        }
        AddPolygon(poly, corners, color, order, texture);
    }
}

void SceneRenderer::AddPolygon(const ClipVertex* polygon, int count, Color color, int order,
                               const std::string* texture) {
    // Twelve leaves room for the largest input here, an octagon, plus the extra vertex.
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
    // Projection comes after clipping, so no point behind the near plane is projected.
    for (int i = 0; i < n; ++i) v[i] = {m_view.ViewToScreen(poly[i].view), poly[i].view.z, color, poly[i].uv};
    AddProjected(v, n, order, texture);
}

// Takes a convex polygon already in screen space and stores it as triangles. It is culled only
// when all corners lie beyond the same screen edge, so one that passes outside a screen corner may
// be kept.
void SceneRenderer::AddProjected(const DrawVertex* v, int n, int order, const std::string* texture) {
    float depth = 0;
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < n; ++i) {
        const Vec2 s = v[i].position;
        depth += v[i].depth;
        left = left && s.x < 0;
        right = right && s.x > m_view.width;
        above = above && s.y < 0;
        below = below && s.y > m_view.height;
    }
    if (left || right || above || below) {
        ++m_stats.culled;
        return;
    }
    // One mean depth serves the whole polygon, so its triangles share a key: depths 2, 4 and 6
    // give 4.
    depth /= static_cast<float>(n);
    // A fan around corner 0: four corners give triangles 0-1-2 and 0-2-3.
    for (int i = 1; i + 1 < n; ++i) {
        auto first = static_cast<uint32_t>(m_vertices.size());
        m_vertices.push_back(v[0]);
        m_vertices.push_back(v[i]);
        m_vertices.push_back(v[i + 1]);
        // The rising sequence keeps triangles with equal keys in the order they were added;
        // TakeLayer fills in the texture index.
        m_primitives.push_back({{SortKey(order, depth), m_sequence++, 0}, first, texture});
    }
}

}  // namespace rf
