/*
 * Covers components that remove or hide their own object after a delay, on an animation callback
 * or on request, and one that passes an animation's end on to subscribers. Tests advance a World
 * and watch a Ref, which turns false once its object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/framework/AnimationEvent.h"
#include "game/framework/AutoDesactive.h"
#include "game/framework/AutoDestroy.h"

using namespace rf;

namespace {
struct SelfDestroyTest : ::testing::Test {
    World world;
    // The time scale is global, and a test that stops it would freeze game time in later ones.
    void TearDown() override { Time::timeScale = 1; }
};
}  // namespace

TEST_F(SelfDestroyTest, AutoDestroyCountsGameTime) {
    auto* o = world.CreateObject("Effect");
    o->AddComponent<AutoDestroy>();
    Ref<SceneObject> ref(o);
    // The object outlives 0.25 seconds but not 0.35, so the default delay lies between the two.
    world.StepSeconds(0.25f);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(ref);

    auto* paused = world.CreateObject("Paused");
    paused->AddComponent<AutoDestroy>();
    Ref<SceneObject> pausedRef(paused);
    Time::timeScale = 0;
    // With game time stopped, even 2 seconds of stepping do not use up the delay.
    world.StepSeconds(2);
    EXPECT_TRUE(pausedRef);
}

TEST_F(SelfDestroyTest, AutoDesactiveDelayInGameOrRealTime) {
    struct Case {
        bool ignoreTimeScale;
        bool gone;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        auto* o = world.CreateObject("Popup");
        auto* d = o->AddComponent<AutoDesactive>();
        d->IgnoreTimeScale = c.ignoreTimeScale;
        Ref<SceneObject> ref(o);
        Time::timeScale = 0;
        d->Init();
        world.StepSeconds(1.05f);
        // While time is stopped, only the popup that ignores the time scale goes; the other needs
        // the second 1.05 seconds, run at normal speed.
        EXPECT_EQ(!ref, c.gone) << c.ignoreTimeScale;
        Time::timeScale = 1;
        world.StepSeconds(1.05f);
        EXPECT_FALSE(ref);
    }
}

TEST_F(SelfDestroyTest, AutoDesactiveSwitchesDecideWhatRemovesIt) {
    auto* keep = world.CreateObject("Keep");
    auto* k = keep->AddComponent<AutoDesactive>();
    Ref<SceneObject> keepRef(keep);
    // With the switches at their defaults the animation callbacks leave the object alone, and
    // Desactive hides it without destroying it.
    k->OnAnimationPlayFinished(3);
    k->CallNamed("OnAnimationPlayFinished2");
    k->Desactive();
    world.Step(1 / 60.f);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(keep->activeSelf());

    auto* byAnim = world.CreateObject("ByAnim");
    auto* a = byAnim->AddComponent<AutoDesactive>();
    a->DismissByAnimEvent = true;
    Ref<SceneObject> animRef(byAnim);
    // CallNamed finds the method by its name and reports whether it did.
    EXPECT_TRUE(a->CallNamed("OnAnimationPlayFinished"));
    world.Step(1 / 60.f);
    EXPECT_FALSE(animRef);

    auto* hidden = world.CreateObject("Hidden");
    auto* h = hidden->AddComponent<AutoDesactive>();
    // This switch turns Desactive from hiding into destroying.
    h->DismissWhenInvisible = true;
    Ref<SceneObject> hiddenRef(hidden);
    h->CallNamed("Desactive");
    world.Step(1 / 60.f);
    EXPECT_FALSE(hiddenRef);
}

TEST_F(SelfDestroyTest, AnimationEventReachesSubscribers) {
    auto* o = world.CreateObject("Settings");
    auto* e = o->AddComponent<AnimationEvent>();
    e->OnAnimFinished();  // nobody listens: nothing happens
    int finished = 0;
    e->onAnimFinished.Add([&] { ++finished; });
    EXPECT_TRUE(e->CallNamed("OnAnimFinished"));
    EXPECT_EQ(finished, 1);
}
