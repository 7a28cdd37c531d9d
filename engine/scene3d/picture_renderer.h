#pragma once
// A flat picture standing in the scene (people, overlays, effects): a sprite
// name, a tint and a size in world units, facing along the object's -z.
#include <string>

#include "engine/math.h"
#include "engine/scene3d/renderer.h"

namespace rf {

class PictureRenderer : public Renderer {
public:
    PictureRenderer() = default;
    explicit PictureRenderer(std::string sprite_, Vec2 size_ = {1, 1}, Color color_ = Color{})
        : sprite(std::move(sprite_)), color(color_), size(size_) {}

    std::string sprite;
    Color color{};
    Vec2 size{1, 1};  // drawn size in the object's local units
    bool flipX = false;
    bool flipY = false;
};

}  // namespace rf
