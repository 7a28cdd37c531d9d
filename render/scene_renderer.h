#pragma once
// Draws the scene through its active camera: meshes as flat-shaded solids,
// pictures as textured quads and particles as small camera-facing quads,
// projected on the CPU, back faces dropped and painted back to front.
// Renderers marked static (the board) are projected into a layer of their own
// that is kept from frame to frame until some of them, the camera or the view
// changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "render/camera_view.h"
#include "render/draw_list.h"

namespace rf {

class Camera;
class Component;
class MeshRenderer;
class ParticleSystem;
class PictureRenderer;
class Renderer;
class SceneObject;
class World;
struct Mesh;

class SceneRenderer {
public:
    // Toward the light, in world space: above the board (-z), from the upper left.
    Vec3 lightDirection = Vec3{-0.35f, 0.55f, -0.75f}.Normalized();
    float ambient = 0.5f;  // the share of a face's colour it keeps when turned away from the light

    // The camera a frame is drawn through: the first enabled camera tagged
    // "MainCamera", else the first enabled camera; nullptr when there is none.
    static Camera* ActiveCamera(const World& world);

    // Appends the camera's background and the scene for a viewport of width × height
    // pixels. Without a camera: a black background only.
    void Render(const World& world, float width, float height, DrawList& out);

    // What the last Render drew.
    struct Stats {
        int renderers = 0;
        int triangles = 0;  // painted
        int culled = 0;     // facing away, inside a neighbouring block, behind the camera or outside the view
        bool boardBuilt = false;  // the static layer was projected anew
    };
    const Stats& LastStats() const { return m_stats; }
    const CameraView& LastView() const { return m_view; }

private:
    struct Primitive {
        SceneTriangle order;
        uint32_t first;              // index of its first vertex in m_vertices (three per triangle)
        const std::string* texture;  // null: untextured
    };
    struct StaticItem {
        const Renderer* renderer;
        Affine toWorld;
        uint32_t walkIndex;
    };
    // World boxes of the static axis-aligned blocks and tiles: faces inside one are hidden.
    struct Solid {
        Vec3 min, max;
        const Renderer* owner;
    };

    void Walk(const SceneObject& object, const Affine& parentToWorld);
    void Draw(const Component& component, const Affine& toWorld);
    void DrawMesh(const MeshRenderer& renderer, const Affine& objectToWorld);
    void DrawPicture(const PictureRenderer& renderer, const Affine& objectToWorld);
    void DrawParticles(const ParticleSystem& system);
    // Clips a convex view-space polygon to the near plane, projects it and adds
    // its triangles as primitives at one depth.
    void AddPolygon(const ClipVertex* polygon, int count, Color color, int order, const std::string* texture);
    // Adds a projected convex polygon in front of the near plane, unless it lies wholly off screen.
    void AddProjected(const DrawVertex* v, int count, int order, const std::string* texture);
    // What the board looks like from here, as numbers: equal numbers, equal pictures.
    void RecordStatic(const Renderer& renderer, const Affine& toWorld);
    void BuildBoard();
    bool HiddenInSolid(const Renderer& owner, Vec3 a, Vec3 b, Vec3 c) const;
    void SortPrimitives();
    // Sorts the primitives gathered so far into a layer and starts afresh.
    void TakeLayer(SceneLayer& out);

    CameraView m_view;
    Vec3 m_lightView;
    Stats m_stats;
    uint32_t m_walkIndex = 0, m_sequence = 0;
    std::vector<Primitive> m_primitives, m_sorted;
    std::vector<DrawVertex> m_vertices;
    std::vector<Vec3> m_scratch;
    std::vector<Vec2> m_projected;

    std::vector<StaticItem> m_static;
    std::vector<uint32_t> m_boardInputs, m_builtInputs;
    std::vector<Solid> m_solids;  // sorted by min.x
    float m_widestSolid = 0;
    std::shared_ptr<const SceneLayer> m_board;
    uint64_t m_boardRevision = 0;
    int m_boardRenderers = 0, m_boardCulled = 0;
};

}  // namespace rf
