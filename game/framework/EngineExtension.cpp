/*
 * Stateless helpers that act directly on the objects passed in. The animation helpers work on the
 * component's default clip and do nothing without one. The explosion helpers differ in how they
 * measure fading: one uses a fixed distance of 1 unit, one the given radius, and the last hands
 * its settings to the 3D body.
 */
#include "game/framework/EngineExtension.h"

#include <cmath>

#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/TransformExtension.h"

namespace rf {

Vec2 EngineExtension::Rotate(Vec2 v, float degrees) {
    // The factor is pi / 180. Rotating (1, 0) by 90 degrees gives about (0, 1).
    float r = degrees * 0.017453292f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void EngineExtension::SetInteractableColor(Button& button) {
    Image* image = button.image();
    if (!image) return;
    // Read once before the walk, which also visits the button's own object.
    float alpha = image->color.a;
    for (Transform* t : TransformExtension::GetAllChildren(button.transform())) {
        if (auto* i = t->gameObject().GetComponent<Image>()) {
            i->color.a = alpha;
        } else if (auto* text = t->gameObject().GetComponent<Text>()) {
            text->color.a = alpha;
        }
    }
}

namespace {
AnimationState* DefaultState(Animation& animation) {
    return animation.clip ? animation.GetState(animation.clip->name) : nullptr;
}
}  // namespace

void EngineExtension::MoveToNormalizedTime(Animation& animation, float t) {
    AnimationState* state = DefaultState(animation);
    if (!state) return;
    state->SetNormalizedTime(t);
    // The clip is played just long enough for Sample to apply the pose at t, then stopped so that
    // it does not run on.
    animation.Play();
    animation.Sample();
    animation.Stop();
}

void EngineExtension::PlayFromStart(Animation& animation) {
    AnimationState* state = DefaultState(animation);
    if (!state) return;
    animation.SetEnabled(false);
    animation.SetEnabled(true);
    animation.Stop();
    state->SetNormalizedTime(0);
    animation.Play(animation.clip->name);
}

void EngineExtension::PlayParticle(Transform& node) {
    for (int i = 0; i < node.childCount(); ++i)
        if (auto* ps = node.GetChild(i)->gameObject().GetComponent<ParticleSystem>()) ps->Play();
}

void EngineExtension::StopParticle(Transform& node) {
    for (int i = 0; i < node.childCount(); ++i)
        if (auto* ps = node.GetChild(i)->gameObject().GetComponent<ParticleSystem>()) ps->Stop();
}

void EngineExtension::ScaleParticle(Transform& node, float scale) {
    // Local scales multiply down the tree: with a particle system on both a parent and its child,
    // a scale of 2 doubles each, and the child appears four times as large.
    if (node.gameObject().GetComponent<ParticleSystem>()) node.localScale *= scale;
    for (int i = 0; i < node.childCount(); ++i) ScaleParticle(*node.GetChild(i), scale);
}

void EngineExtension::AddExplosionForce1(Rigidbody2D& body, float explosionForce, Vec2 explosionPosition,
                                         float /*explosionRadius*/, float upwardsModifier, ForceMode2D mode) {
    Vec2 dir = body.position() - explosionPosition;
    float dist = dir.Magnitude();
    if (upwardsModifier == 0) {
        // At the centre itself there is no direction to push in.
        if (dist == 0) return;
        dir = dir / dist;
    } else {
        // The lift is added before normalising, so it turns the push without strengthening it, and
        // turns it more the nearer the body is. An offset of (0.3, 0) with a lift of 0.4 becomes
        // (0.3, 0.4), then direction (0.6, 0.8).
        dir.y += upwardsModifier;
        float m = dir.Magnitude();
        // A lift that cancels the offset leaves no direction, so the push becomes zero instead of
        // a division by almost nothing.
        dir = m > 1e-5f ? dir / m : Vec2{};
    }
    // The distance was measured before the lift, so the lift does not affect the fading: at 0.25
    // units the push has 75% of the force.
    float magnitude = Mathf::Lerp(0, explosionForce, 1 - dist);
    body.AddForce(dir * magnitude, mode);
}

void EngineExtension::AddExplosionForce(Rigidbody2D& body, float explosionForce, Vec3 explosionPosition,
                                        float explosionRadius, float upliftModifier) {
    Vec3 dir = body.transform().position() - explosionPosition;
    // With radius 4, a body at distance 1 gets 0.75 of the force and one at distance 6 gets -0.5,
    // a pull towards the centre. The radius must not be 0. Depth counts in the distance although
    // only x and y are pushed, so an offset in z weakens the push.
    float wearoff = 1 - dir.Magnitude() / explosionRadius;
    Vec3 force = dir.Normalized() * explosionForce * wearoff;
    body.AddForce({force.x, force.y}, ForceMode2D::Force);
    // This upward part depends on the modifier and the radius, not on how far away the body is.
    if (upliftModifier != 0)
        body.AddForce(Vec2{0, 1} * explosionForce * (1 - upliftModifier / explosionRadius),
                      ForceMode2D::Force);
}

void EngineExtension::AddExplosionForce(Rigidbody& body, Vec3 position, const ExplosionForce& ef) {
    body.AddExplosionForce(ef.explosionForce, position, ef.explosionRadius, ef.upwardsModifier,
                           ForceMode::Force);
}

}  // namespace rf
