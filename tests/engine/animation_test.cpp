/*
 * Plays clips on scene objects through two components, Animation and Animator, and checks the
 * pose, the events and the playing state after a known number of frames. Slide builds clips whose
 * pose can be read back as one number, the local x, and Receiver keeps the names of events in the
 * order they arrive. The tests step a World in frames of 1/60 s, so clip times turn into frame
 * counts: a 0.5 s clip takes 30 frames.
 */
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/engine.h"

using namespace rf;

namespace {
constexpr float kFrame = 1.f / 60.f;

// Records the named operations animation events call on it.
struct Receiver : Component {
    std::vector<std::string> calls;
    void Awake() override {
        // The lambda copies the pointer n, which points at a string literal, so it stays valid
        // after the loop ends. A name outside this list is one the component does not answer to,
        // as the "Nobody" event below needs.
        for (const char* n : {"Hit", "Start", "End"}) RegisterInvokable(n, [this, n] { calls.push_back(n); });
    }
};

// A clip that moves the object's local x from 0 to 10 over its length.
AnimationClipPtr Slide(const std::string& name, float length, WrapMode wrap) {
    auto clip = AnimationClip::Create(name, length, wrap);
    // Clip time maps to x in a straight line: 0.25 s into a 0.5 s clip gives 5. The length is
    // captured by value because the sampler runs after this function has returned.
    clip->sampler = [length](SceneObject& o, float t) { o.transform().localPosition.x = 10 * t / length; };
    return clip;
}
}  // namespace

TEST(AnimationClip, CurvesDriveTransformsOfTheObjectAndItsChildren) {
    World w;
    auto* o = w.CreateObject("car");
    auto* body = w.CreateObject("Body", o);
    AnimationClip clip("Hop", 1);
    clip.SetCurve("", ClipProperty::LocalScaleY, AnimationCurve::Linear(0, 1, 1, 2));
    // The first argument names the child the curve moves. Halfway from 0 to -0.8 is -0.4.
    clip.SetCurve("Body", ClipProperty::LocalPositionZ, AnimationCurve::Linear(0, 0, 1, -0.8f));
    clip.SampleAnimation(*o, 0.5f);
    EXPECT_FLOAT_EQ(o->transform().localScale.y, 1.5f);
    EXPECT_FLOAT_EQ(body->transform().localPosition.z, -0.4f);
}

TEST(Animation, LoopingClipFiresEachEventOncePerPassEvenOverLongFrames) {
    World w;
    auto* o = w.CreateObject("o");
    auto* r = o->AddComponent<Receiver>();
    auto clip = Slide("Spin", 0.5f, WrapMode::Loop);
    clip->AddEvent(0, "Start");
    clip->AddEvent(0.25f, "Hit");
    auto* anim = o->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->clip = clip;
    w.Step(kFrame);  // Start: plays automatically
    w.Step(kFrame);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Start"}));
    w.StepFrames(14);  // 0.25 s into the clip
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Start", "Hit"}));
    w.StepFrames(2);
    EXPECT_EQ(r->calls.size(), 2u);
    r->calls.clear();
    // The clip is a little past 0.25 s here, so 1.5 s more crosses 0.5, 0.75, 1, 1.25, 1.5 and
    // 1.75 s: three starts and three hits, in time order and not grouped by event.
    w.Step(1.5f);  // three passes in one frame
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Start", "Hit", "Start", "Hit", "Start", "Hit"}));
    EXPECT_TRUE(anim->IsPlaying("Spin"));
}

TEST(Animation, OnceClipHoldsItsLastPoseAndStops) {
    World w;
    auto* o = w.CreateObject("o");
    auto* r = o->AddComponent<Receiver>();
    auto clip = Slide("Shake", 0.5f, WrapMode::Once);
    clip->AddEvent(0.5f, "End");
    auto* anim = o->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(clip);
    w.Step(kFrame);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(anim->Play("Shake"));
    // 29 frames are 0.483 s, just short of the end; the single step after them reaches 0.5 s and
    // stops the clip.
    w.StepFrames(29);
    EXPECT_TRUE(anim->isPlaying());
    w.Step(kFrame);
    EXPECT_FALSE(anim->isPlaying());
    // The last pose is sampled at the full length before the clip stops, so x is exactly 10, and
    // an event placed right at the end still fires.
    EXPECT_EQ(o->transform().localPosition.x, 10.f);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"End"}));
    w.StepFrames(30);
    EXPECT_EQ(r->calls.size(), 1u);
    // Rewound at the end: playing again starts over.
    anim->Play("Shake");
    w.StepFrames(15);
    EXPECT_NEAR(o->transform().localPosition.x, 5.f, 1e-3f);
    EXPECT_FALSE(anim->Play("Missing"));
}

TEST(Animation, PoseAtANormalisedTimeIsShownAndHeld) {
    World w;
    auto* o = w.CreateObject("coin");
    auto clip = Slide("Count", 2, WrapMode::Once);
    auto* anim = o->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(clip);
    anim->clip = clip;
    // Set the time, play, sample, stop: the pose stays, the state is rewound.
    (*anim)["Count"]->SetNormalizedTime(0.25f);
    // Play must keep the time set above. Sample then writes the pose without a frame passing: 0.25
    // of 2 s is 0.5 s, so x = 10 * 0.5 / 2 = 2.5. Stop rewinds the time but leaves the transform
    // alone.
    anim->Play();
    anim->Sample();
    anim->Stop();
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 2.5f);
    EXPECT_EQ(anim->GetState("Count")->time(), 0.f);
    w.StepFrames(10);
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 2.5f);
}

TEST(Animation, EventGoesToTheFirstComponentWithTheOperationElseWarns) {
    World w;
    auto* o = w.CreateObject("fx");
    struct Plain : Component {};
    // Plain comes first but has no operations, so the search has to pass over it to reach the
    // first Receiver.
    o->AddComponent<Plain>();
    auto* first = o->AddComponent<Receiver>();
    auto* second = o->AddComponent<Receiver>();
    auto clip = AnimationClip::Create("Fx", 0.1f);
    clip->AddEvent(0.05f, "Hit");
    clip->AddEvent(0.06f, "Nobody");
    auto* anim = o->AddComponent<Animation>();
    // The clip is only assigned, not added with AddClip, and still plays by itself.
    anim->clip = clip;
    LogCapture cap;
    w.StepFrames(10);
    EXPECT_EQ(first->calls, (std::vector<std::string>{"Hit"}));
    EXPECT_TRUE(second->calls.empty());
    EXPECT_TRUE(cap.Contains("'Nobody'"));
}

TEST(Animator, PlayAtNormalisedTimeAppliesThePoseAtOnce) {
    World w;
    auto* o = w.CreateObject("panel");
    auto* a = o->AddComponent<Animator>();
    a->AddState("Open", Slide("Open", 0.5f, WrapMode::Once));
    a->AddState("Close", Slide("Close", 0.5f, WrapMode::Once));
    w.Step(kFrame);
    EXPECT_EQ(a->GetCurrentStateName(), "Open");  // the first state is entered at start
    // The third argument is the normalised time, and 1 means the end of the clip. The pose is
    // there before any frame is stepped.
    a->Play("Close", 0, 1);
    EXPECT_EQ(o->transform().localPosition.x, 10.f);
    EXPECT_EQ(a->GetCurrentStateName(), "Close");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.f);
    w.StepFrames(5);  // holds the last pose
    EXPECT_EQ(o->transform().localPosition.x, 10.f);

    a->Play("Open", -1, 0.5f);
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 5.f);
    // Three frames are 0.05 s, a tenth of the 0.5 s clip, so the time goes from 0.5 to 0.6. Play
    // without a time keeps that, while an explicit 0 rewinds.
    w.StepFrames(3);
    a->Play("Open");  // already playing: goes on
    EXPECT_NEAR(a->normalizedTime(), 0.6f, 1e-4f);
    a->Play("Open", -1, 0);
    EXPECT_EQ(o->transform().localPosition.x, 0.f);
}

TEST(Animator, SpeedDisablingAndEventsOncePerPass) {
    World w;
    auto* o = w.CreateObject("btn");
    auto* r = o->AddComponent<Receiver>();
    auto loop = Slide("Pulse", 1, WrapMode::Loop);
    loop->AddEvent(0.5f, "Hit");
    auto* a = o->AddComponent<Animator>();
    a->AddState("Pulse", loop);
    a->speed = 2;
    w.StepFrames(15);  // 0.5 s of clip at double speed (it starts and runs on the first frame)
    EXPECT_EQ(r->calls.size(), 1u);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
    a->SetEnabled(false);
    w.StepFrames(60);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
    a->SetEnabled(true);
    // Two seconds at double speed take the clip from 0.5 to 4.5 s. The event fires at 1.5, 2.5,
    // 3.5 and 4.5, and not again for the 0.5 already passed. The normalised time counts whole
    // passes and does not wrap to 0..1.
    w.Step(2.f);  // four loops at double speed, one event each
    EXPECT_EQ(r->calls.size(), 5u);
    EXPECT_NEAR(a->normalizedTime(), 4.5f, 1e-3f);
}

TEST(Animator, EndedStateMovesToItsNextState) {
    World w;
    auto* o = w.CreateObject("person");
    auto* a = o->AddComponent<Animator>();
    a->AddState("Person1Idle", Slide("Idle", 1, WrapMode::Loop));
    // States are found by their own names, not by the names of their clips. The last argument is
    // the state entered when this one ends, here on the 30th frame.
    a->AddState("Person1", Slide("Smile", 0.5f, WrapMode::Once), 0, "Person1Idle");
    w.Step(kFrame);
    a->Play("Person1");
    w.StepFrames(29);
    EXPECT_EQ(a->GetCurrentStateName(), "Person1");
    w.Step(kFrame);
    EXPECT_EQ(a->GetCurrentStateName(), "Person1Idle");
    LogCapture cap;
    // An unknown name is logged and leaves the current state running.
    a->Play("Nope");
    EXPECT_TRUE(cap.Contains("no state 'Nope'"));
    EXPECT_EQ(a->GetCurrentStateName(), "Person1Idle");
}
