#pragma once
// Shortcuts on engine values and components: vectors, colours, pictures and
// button colours.
#include "engine/engine.h"
#include "engine/scene3d/picture_renderer.h"
#include "engine/ui/button.h"

namespace rf {

class EngineExtension {
public:
    // The drawn size becomes (width, current height).
    static void SetWidth(PictureRenderer& renderer, float width) { renderer.size = {width, renderer.size.y}; }
    static Vec3 Multiply(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Counter-clockwise by degrees.
    static Vec2 Rotate(Vec2 v, float degrees);
    static Vec2 XZ(Vec3 v) { return {v.x, v.z}; }
    static Vec3 UpdateXZ(Vec3 v, float x, float z) { return {x, v.y, z}; }
    static Color SetAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
    // Gives every image and text on the button's object and below the alpha
    // of the button's image (an object with an image keeps its text as it
    // is). Nothing when the button has no image.
    static void SetInteractableColor(Button& button);
};

}  // namespace rf
