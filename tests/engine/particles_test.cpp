/*
 * Runs particle systems for counted frames and checks how many particles are alive and when a
 * system counts as playing. MakeBurst sets up a one-shot system that waits for Play; the rate test
 * uses a looping one that starts itself. Playing covers both emitting and having live particles,
 * so a system can go on playing after its emission ends.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/particles/particle_system.h"

using namespace rf;

namespace {
constexpr float kFrame = 1.f / 60.f;

ParticleSystem* MakeBurst(World& w, const char* name, SceneObject* parent = nullptr) {
    auto* ps = w.CreateObject(name, parent)->AddComponent<ParticleSystem>();
    ps->main.duration = 1;
    ps->main.loop = false;
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 0;
    ps->emission.SetBurst(12);
    // This can still be set after AddComponent, because a system starts by itself only on its
    // first frame.
    ps->main.playOnAwake = false;
    return ps;
}
}  // namespace

TEST(ParticleSystem, BurstLivesItsLifetimeAndTheSystemStops) {
    World w;
    auto* ps = MakeBurst(w, "fx");
    ps->main.gravityModifier = 1;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    w.Step(kFrame);
    EXPECT_EQ(ps->particleCount(), 12);
    float y0 = ps->Particles()[0].velocity.y;
    w.StepFrames(10);
    EXPECT_LT(ps->Particles()[0].velocity.y, y0);  // gravity pulls
    // 31 frames have now passed, 0.517 s: longer than the 0.5 s lifetime but short of the 1 s
    // duration. The next 40 bring it to 1.18 s, past both.
    w.StepFrames(20);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());  // its duration is not over yet
    w.StepFrames(40);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, RateEmitsPerSecondAndLoops) {
    World w;
    auto* ps = w.CreateObject("smoke")->AddComponent<ParticleSystem>();
    ps->main.duration = 0.5f;
    // The long lifetime keeps any particle from dying during the test, so the count equals the
    // number emitted: 61 frames at 20 per second give 20.3, hence 20 whole particles.
    ps->main.startLifetime = 10;
    ps->emission.rateOverTime = 20;
    w.Step(kFrame);  // plays on its first frame
    EXPECT_TRUE(ps->isPlaying());
    w.StepFrames(60);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isEmitting());
    ps->Stop();
    w.StepFrames(10);
    EXPECT_EQ(ps->particleCount(), 20);  // stopping leaves live particles
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, ChildrenFollowAndStopBeforeTheFirstFrameWins) {
    World w;
    auto* root = MakeBurst(w, "SuccFx");
    auto* child = MakeBurst(w, "Sparks", &root->gameObject());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    w.Step(kFrame);
    EXPECT_EQ(child->particleCount(), 12);
    // Both calls go down to the child as well: Clear removes its particles and Stop ends its
    // emission, which leaves it nothing to play.
    root->Clear();
    root->Stop();
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(child->isPlaying());

    auto* awake = w.CreateObject("Result")->AddComponent<ParticleSystem>();
    awake->Stop();
    w.StepFrames(3);
    EXPECT_FALSE(awake->isPlaying());
}

TEST(ParticleSystem, SameSeedSameParticles) {
    World w;
    auto* a = MakeBurst(w, "a");
    auto* b = MakeBurst(w, "b");
    a->Simulate(0.2f);
    b->Simulate(0.2f);
    // The loop below indexes both lists by one count, so the counts must agree first. Positions
    // are compared exactly, since the same seed and the same steps must give the same numbers.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
    b->randomSeed = 99;
    b->Simulate(0.2f);
    EXPECT_NE(a->Particles()[0].position, b->Particles()[0].position);
}
