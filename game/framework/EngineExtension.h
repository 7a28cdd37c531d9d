#pragma once
// Shortcuts on engine values and components: vectors, colours, pictures,
// button colours, animation, particles and explosion pushes.
#include "engine/animation/animation.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene3d/picture_renderer.h"
#include "engine/ui/button.h"
#include "game/framework/Records.h"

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

    // Shows and holds the default clip's pose at normalised time t.
    static void MoveToNormalizedTime(Animation& animation, float t);
    // Restarts the default clip from its beginning.
    static void PlayFromStart(Animation& animation);
    // Start or stop the particle systems of the direct children; the node's own is left alone.
    static void PlayParticle(Transform& node);
    static void StopParticle(Transform& node);
    // Multiplies the local scale of every object with a particle system, the node and all below.
    static void ScaleParticle(Transform& node, float scale);

    // A push that fades to nothing at 1 unit from the centre (explosionRadius
    // is not used); upwardsModifier lifts the direction.
    static void AddExplosionForce1(Rigidbody2D& body, float explosionForce, Vec2 explosionPosition,
                                   float explosionRadius, float upwardsModifier,
                                   ForceMode2D mode = ForceMode2D::Force);
    // A push fading linearly over the radius (and against the push beyond it),
    // plus an upward force when upliftModifier is not 0.
    static void AddExplosionForce(Rigidbody2D& body, float explosionForce, Vec3 explosionPosition,
                                  float explosionRadius, float upliftModifier = 0);
    static void AddExplosionForce(Rigidbody& body, Vec3 position, const ExplosionForce& ef);
};

}  // namespace rf
