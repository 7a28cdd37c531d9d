#pragma once
// Draws the scene through its active camera: meshes as flat-shaded solids,
// pictures as textured quads and particles as small camera-facing quads,
// projected on the CPU, back faces dropped and painted back to front.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "render/camera_view.h"
#include "render/draw_list.h"

namespace rf {

class Camera;
class MeshRenderer;
class ParticleSystem;
class PictureRenderer;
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

    // Appends the camera's background and the scene's triangles for a viewport
    // of width × height pixels. Without a camera: a black background only.
    void Render(const World& world, float width, float height, DrawList& out);

    // What the last Render drew.
    struct Stats {
        int renderers = 0;
        int triangles = 0;  // painted
        int culled = 0;     // facing away, behind the camera or outside the view
    };
    const Stats& LastStats() const { return m_stats; }
    const CameraView& LastView() const { return m_view; }

private:
    struct Primitive {
        int order;       // the renderer's sorting order
        float depth;     // view depth of the centroid
        uint32_t first;  // index of its first vertex in m_vertices (three per triangle)
        uint32_t sequence;
        const std::string* texture;  // null: untextured
    };
    void Walk(const SceneObject& object, const Affine& parentToWorld);
    void DrawMesh(const MeshRenderer& renderer, const Affine& objectToWorld);
    void DrawPicture(const PictureRenderer& renderer, const Affine& objectToWorld);
    void DrawParticles(const ParticleSystem& system);
    // Clips a convex view-space polygon to the near plane, projects it and adds
    // its triangles as primitives at one depth.
    void AddPolygon(const ClipVertex* polygon, int count, Color color, int order, const std::string* texture);

    CameraView m_view;
    Vec3 m_lightView;
    Stats m_stats;
    std::vector<Primitive> m_primitives;
    std::vector<DrawVertex> m_vertices;
    std::vector<Vec3> m_scratch;
};

}  // namespace rf
