#pragma once
// The CPU side of a perspective camera: world to view space, view space to
// target pixels, and the near-plane clip. View space has the camera at the
// origin looking along +z, +x right and +y up (the engine's left-handed axes).
#include "engine/math.h"

namespace rf {

// A 3×4 affine matrix (rotation and scale in the left 3×3, translation in the last column).
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Affine TRS(Vec3 position, Quat rotation, Vec3 scale);
    // The inverse of a rigid pose (rotation and translation only).
    static Affine InverseRigid(Vec3 position, Quat rotation);
    Vec3 Apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vec3 ApplyVector(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    float Determinant() const;
    Affine operator*(const Affine& b) const;
};

struct CameraView {
    // Pose and lens.
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height, in world units
    float aspect = 0;            // width / height; 0 follows the target
    // The target, in pixels.
    float width = 720, height = 1280;

    // Call after changing any field above.
    void Update();

    const Affine& WorldToView() const { return m_worldToView; }
    Vec3 ToView(Vec3 world) const { return m_worldToView.Apply(world); }
    // Target pixels of a view-space point in front of the near plane.
    Vec2 ViewToScreen(Vec3 view) const {
        float sx = orthographic ? m_scaleX : m_scaleX / view.z;
        float sy = orthographic ? m_scaleY : m_scaleY / view.z;
        return {width * 0.5f + view.x * sx, height * 0.5f - view.y * sy};
    }
    // False when the point lies behind the near plane (nothing to draw there).
    bool Project(Vec3 world, Vec2& screen, float* depth = nullptr) const;
    // Pixels per world unit at a view depth (for sizing particles and billboards).
    float PixelsPerUnit(float viewDepth) const {
        return orthographic ? m_scaleY : m_scaleY / std::max(viewDepth, nearClip);
    }

private:
    Affine m_worldToView;
    float m_scaleX = 1, m_scaleY = 1;
};

// A view-space vertex carried through clipping.
struct ClipVertex {
    Vec3 view;
    Vec2 uv;
};

// Clips a convex polygon to z >= nearZ. Returns the vertex count of the result
// (0 when all of it lies behind); out needs room for count + 1 vertices.
int ClipToNearPlane(const ClipVertex* in, int count, float nearZ, ClipVertex* out);

}  // namespace rf
