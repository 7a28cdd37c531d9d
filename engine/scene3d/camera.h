#pragma once
// The scene camera: a perspective (or orthographic) view along the object's
// +z axis. fieldOfView is the vertical angle in degrees.
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"

namespace rf {

class Camera : public Component {
public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor = Color::Rgb(0x314D79);
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    float depth = 0;             // cameras draw in increasing depth
    float aspectOverride = 0;    // width / height; 0 follows the screen

    float aspect() const;

    // The first enabled camera tagged "MainCamera", else the first enabled
    // camera; nullptr when there is none (or no world).
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // The camera's pose and lens taken once, for projecting many points from one pose.
    struct ViewportProjection {
        Quat toView;  // the inverse of the camera's rotation
        Vec3 position;
        float halfW, halfH;
        bool orthographic;
        Vec3 operator()(Vec3 world) const;
    };
    ViewportProjection Projection() const;

    // x, y in 0..1 from the bottom left of the view; z the distance in front.
    Vec3 WorldToViewportPoint(Vec3 world) const { return Projection()(world); }
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // Pixels from the bottom left of the screen; z the distance in front.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
};

}  // namespace rf
