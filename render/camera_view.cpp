/*
 * Turns a camera's pose and lens into a world-to-view matrix and two pixel scales, then projects
 * points with them. Update caches these values and Project only reads them, so a changed field has
 * no effect until Update runs again. ClipToNearPlane works on view-space points, before the
 * perspective divide by z.
 */
#include "render/camera_view.h"

namespace rf {

namespace {
void RotationMatrix(Quat q, float r[3][3]) {
    // A quaternion that is not of unit length would add scale, and the transpose in InverseRigid
    // would then not be the inverse.
    q = q.Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r[0][0] = 1 - 2 * (yy + zz);
    r[0][1] = 2 * (xy - wz);
    r[0][2] = 2 * (xz + wy);
    r[1][0] = 2 * (xy + wz);
    r[1][1] = 1 - 2 * (xx + zz);
    r[1][2] = 2 * (yz - wx);
    r[2][0] = 2 * (xz - wy);
    r[2][1] = 2 * (yz + wx);
    r[2][2] = 1 - 2 * (xx + yy);
}
}  // namespace

Affine Affine::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    float r[3][3];
    RotationMatrix(rotation, r);
    Affine a;
    const float s[3] = {scale.x, scale.y, scale.z};
    const float t[3] = {position.x, position.y, position.z};
    for (int i = 0; i < 3; ++i) {
        // Scaling the columns applies the scale along the object's own axes, before the rotation.
        for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * s[j];
        a.m[i][3] = t[i];
    }
    return a;
}

Affine Affine::InverseRigid(Vec3 position, Quat rotation) {
    float r[3][3];
    RotationMatrix(rotation, r);
    Affine a;
    const float t[3] = {position.x, position.y, position.z};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) a.m[i][j] = r[j][i];
        // The translation is turned by the transposed rotation and negated, so the camera's own
        // position maps to the origin.
        a.m[i][3] = -(r[0][i] * t[0] + r[1][i] * t[1] + r[2][i] * t[2]);
    }
    return a;
}

float Affine::Determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Affine Affine::operator*(const Affine& b) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
            // The implied fourth row is 0 0 0 1, so only the last column picks up this matrix's
            // translation. The product applies b first.
            if (j == 3) v += m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

void CameraView::Update() {
    m_worldToView = Affine::InverseRigid(position, rotation);
    float a = aspect > 0 ? aspect : (height > 0 ? width / height : 1.f);
    if (orthographic) {
        float halfH = std::max(orthographicSize, 1e-4f);
        m_scaleY = height * 0.5f / halfH;
        m_scaleX = width * 0.5f / (halfH * a);
    } else {
        float fov = std::clamp(fieldOfView, 0.01f, 179.f);
        // At 60 degrees f is about 1.732, so a height of 1280 gives about 1108.5 pixels per unit
        // at depth 1.
        float f = 1.f / std::tan(fov * 0.5f * Mathf::Deg2Rad);
        m_scaleY = height * 0.5f * f;
        m_scaleX = width * 0.5f * f / a;
    }
}

bool CameraView::Project(Vec3 world, Vec2& screen, float* depth) const {
    Vec3 v = ToView(world);
    // On failure screen and depth keep their old values. The far plane is not tested here.
    if (v.z < nearClip) return false;
    screen = ViewToScreen(v);
    if (depth) *depth = v.z;
    return true;
}

int ClipToNearPlane(const ClipVertex* in, int count, float nearZ, ClipVertex* out) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % count];
        bool aIn = a.view.z >= nearZ, bIn = b.view.z >= nearZ;
        if (aIn) out[n++] = a;
        if (aIn != bIn) {
            // The ends lie on different sides, so the divisor is not zero. With nearZ 0.3 and
            // depths 0.1 and 0.5, t is 0.5.
            float t = (nearZ - a.view.z) / (b.view.z - a.view.z);
            out[n++] = {Vec3::Lerp(a.view, b.view, t), a.uv + (b.uv - a.uv) * t};
        }
    }
    return n;
}

}  // namespace rf
