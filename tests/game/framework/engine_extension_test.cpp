/*
 * Exercises the EngineExtension helpers for animations, particle systems and rigid bodies. Each
 * test builds its own World, attaches components to fresh objects, calls a helper and reads the
 * effect back from a transform, a playback flag or a velocity.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "game/framework/EngineExtension.h"

using namespace rf;

TEST(EngineExtensionTest, AnimationShortcutsShowAndRestartTheDefaultClip) {
    World world;
    auto* o = world.CreateObject("CoinIcon");
    auto* anim = o->AddComponent<Animation>();
    auto clip = AnimationClip::Create("Pulse", 2);
    // Writing t into x makes the sampled time readable: the clip lasts 2, so normalized time 0.25
    // must show up as 0.25 * 2 = 0.5.
    clip->sampler = [](SceneObject& target, float t) { target.transform().localPosition.x = t; };
    anim->AddClip(clip);
    anim->clip = clip;
    anim->playAutomatically = false;

    EngineExtension::MoveToNormalizedTime(*anim, 0.25f);
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 0.5f);
    EXPECT_FALSE(anim->isPlaying());
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 0.5f);  // the pose is held

    // Moves the state away from the start first, so the time of 0 checked below proves a rewind.
    anim->GetState("Pulse")->SetNormalizedTime(0.8f);
    EngineExtension::PlayFromStart(*anim);
    EXPECT_TRUE(anim->IsPlaying("Pulse"));
    EXPECT_FLOAT_EQ(anim->GetState("Pulse")->time(), 0);

    Animation empty;  // no default clip: nothing to do
    EngineExtension::MoveToNormalizedTime(empty, 0.5f);
}

TEST(EngineExtensionTest, ParticleShortcutsReachChildrenAndScaleTheWholeTree) {
    World world;
    auto* node = world.CreateObject("Fx");
    auto* own = node->AddComponent<ParticleSystem>();
    auto* child = world.CreateObject("Sparks", node);
    auto* sparks = child->AddComponent<ParticleSystem>();
    // "Plain" carries no particle system; it shows that scaling skips such a node yet still
    // reaches "Smoke" beneath it.
    auto* deep = world.CreateObject("Smoke", world.CreateObject("Plain", child));
    deep->AddComponent<ParticleSystem>();
    for (auto* ps : {own, sparks}) ps->main.playOnAwake = false;
    own->Stop();
    sparks->Stop();

    EngineExtension::PlayParticle(node->transform());
    EXPECT_TRUE(sparks->isPlaying());
    // The system on the node passed in stays stopped; PlayParticle starts the one below it.
    EXPECT_FALSE(own->isPlaying());
    EngineExtension::StopParticle(node->transform());
    EXPECT_FALSE(sparks->isEmitting());

    EngineExtension::ScaleParticle(node->transform(), 2);
    EXPECT_EQ(node->transform().localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(child->transform().localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(child->transform().Find("Plain")->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(deep->transform().localScale, (Vec3{2, 2, 2}));
}

TEST(EngineExtensionTest, ExplosionPushes) {
    World world;
    auto* o = world.CreateObject("Coin");
    auto* body = o->AddComponent<Rigidbody2D>();
    // Without gravity the velocity comes from the pushes alone.
    body->gravityScale = 0;

    // Within one unit of the centre: the push fades with the distance.
    o->transform().localPosition = {0.5f, 0, 0};
    EngineExtension::AddExplosionForce1(*body, 10, {0, 0}, 99, 0, ForceMode2D::Impulse);
    EXPECT_NEAR(body->velocity.x, 5, 1e-4);
    EXPECT_NEAR(body->velocity.y, 0, 1e-4);
    // Velocity is cleared between cases because impulses add up.
    body->velocity = {};
    o->transform().localPosition = {2, 0, 0};
    // Two units away the body gets nothing, even with an uplift of 1 passed.
    EngineExtension::AddExplosionForce1(*body, 10, {0, 0}, 99, 1, ForceMode2D::Impulse);
    EXPECT_EQ(body->velocity, (Vec2{0, 0}));
    // At the centre there is no direction: no push, and no NaN either.
    o->transform().localPosition = {0, 0, 0};
    EngineExtension::AddExplosionForce1(*body, 10, {0, 0}, 1, 0, ForceMode2D::Impulse);
    EXPECT_EQ(body->velocity, (Vec2{0, 0}));

    // Over the radius, plus the uplift.
    o->transform().localPosition = {0, 1, 0};
    EngineExtension::AddExplosionForce(*body, 4, Vec3{0, 0, 0}, 2, 1);
    // No mode is passed to this overload, and its force is read after Integrate; the impulses
    // above show at once.
    body->Integrate(1);
    EXPECT_NEAR(body->velocity.x, 0, 1e-4);
    // Distance 1 of radius 2 leaves half the force, 2, and the uplift adds another 2.
    EXPECT_NEAR(body->velocity.y, 4 * 0.5f + 4 * 0.5f, 1e-4);

    auto* o3 = world.CreateObject("Crate");
    auto* body3 = o3->AddComponent<Rigidbody>();
    body3->useGravity = false;
    o3->transform().localPosition = {1, 0, 0};
    EngineExtension::AddExplosionForce(*body3, Vec3{0, 0, 0}, ExplosionForce{6, 2, 0});
    body3->Integrate(1);
    // Half the radius again: 6 * (1 - 1 / 2) = 3.
    EXPECT_NEAR(body3->velocity.x, 3, 1e-4);
}
