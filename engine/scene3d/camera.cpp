/*
 * Maps points between world, viewport and screen space and finds the enabled cameras. World to
 * view goes through a ViewportProjection snapshot of pose and lens. The way back works out the
 * same half extents by itself, so a change to one must be made in the other. The screen versions
 * only scale by the pixel size.
 */
#include "engine/scene3d/camera.h"

#include <cmath>

#include "engine/device.h"
#include "engine/world.h"

namespace rf {

float Camera::aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                : 1.f;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!World::HasCurrent()) return out;
    for (Camera* c : World::Current().FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Camera* Camera::main() {
    auto cams = allCameras();
    for (Camera* c : cams)
        if (c->gameObject().tag == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

Camera::ViewportProjection Camera::Projection() const {
    const Transform& t = transform();
    // In perspective this is half the view's height at distance 1: 60 degrees gives tan 30, about
    // 0.577.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {t.rotation().Inverse(), t.position(), halfH * aspect(), halfH, orthographic};
}

Vec3 Camera::ViewportProjection::operator()(Vec3 world) const {
    Vec3 p = toView * (world - position);
    // Depths within 1e-6 of zero become 1e-6, so nothing divides by zero. A point behind the
    // camera keeps its negative depth, which mirrors x and y; the returned z tells it apart.
    float d = orthographic ? 1.f : (std::fabs(p.z) > 1e-6f ? p.z : 1e-6f);
    return {0.5f + p.x / (d * halfW) * 0.5f, 0.5f + p.y / (d * halfH) * 0.5f, p.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfW = halfH * aspect();
    float d = orthographic ? 1.f : v.z;
    Vec3 local{(v.x - 0.5f) * 2 * halfW * d, (v.y - 0.5f) * 2 * halfH * d, v.z};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return ViewportToWorldPoint({w > 0 ? s.x / w : 0.f, h > 0 ? s.y / h : 0.f, s.z});
}

}  // namespace rf
