/*
 * Checks eases, tweens, sequences and shakes by the values they write, the frame they end on and
 * the callbacks they fire. The eases are evaluated directly; the other tests build a fresh World,
 * make tweens whose setters write into locals or transforms, step the World and read the results
 * back. Tweens advance only when the World steps, so expected frame counts follow from durations
 * at 60 frames a second. The returned handle serves to query and steer a tween; where a test drops
 * it, the tween plays on regardless.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/engine.h"
#include "engine/tween/tweens.h"

using namespace rf;

namespace {
// Half a second is 30 of these steps, the sum behind most frame counts below.
constexpr float kFrame = 1.f / 60.f;

// A component with one float to animate, so a test can have a tween target whose memory goes away
// with its object.
struct Holder : Component {
    float value = 0;
};

// Steps until pred holds; returns the frame count it took (or -1).
template <class F>
int FramesUntil(World& w, F pred, int limit = 1000) {
    // The step comes before the check, so the result is at least 1 even if pred already held on
    // entry.
    for (int i = 1; i <= limit; ++i) {
        w.Step(kFrame);
        if (pred()) return i;
    }
    return -1;
}
}  // namespace

TEST(Ease, EndsAreExactAndMidpointsFollowTheCurve) {
    struct Case {
        Ease ease;
        float mid;
    };
    // Expected values at t = 0.5, for example OutQuart 1 - 0.5^4 = 0.9375, OutQuint 1 - 0.5^5 =
    // 0.96875 and InSine 1 - cos(45°) = 0.29289.
    const Case cases[] = {
        {Ease::Linear, 0.5f},      {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},   {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::InOutSine, 0.5f},   {Ease::InSine, 0.29289f},     {Ease::OutSine, 0.70711f},
        {Ease::OutQuart, 0.9375f}, {Ease::OutQuint, 0.96875f},   {Ease::InOutCubic, 0.5f},
        {Ease::InOutQuart, 0.5f},  {Ease::OutBounce, 0.765625f}, {Ease::InOutBack, 0.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly because finished tweens are expected to hold their end
        // value with no rounding left over.
        EXPECT_EQ(EvaluateEase(c.ease, 0.f), 0.f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.f), 1.f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.mid, 1e-4f);
    }
    // Overshooting eases leave 0..1 on the way.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.f);
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.f);
}

TEST(Ease, SineEasesMatchTheMathsLibraryAcrossTheirRange) {
    // The sine eases use their own series; they must stay within a float step of the
    // library's values everywhere, not only at the ends and the middle.
    struct Case {
        Ease ease;
        float (*reference)(float);
    };
    const Case cases[] = {
        {Ease::InSine, [](float t) { return 1 - std::cos(t * Mathf::PI / 2); }},
        {Ease::OutSine, [](float t) { return std::sin(t * Mathf::PI / 2); }},
        {Ease::InOutSine, [](float t) { return -(std::cos(Mathf::PI * t) - 1) / 2; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Starts at 1 and stops at 19999: the two ends are left to the exact checks in the test
        // above.
        for (int i = 1; i < 20000; ++i) {
            float t = static_cast<float>(i) / 20000.f;
            // The tolerance is about the gap between 1 and the next float. ASSERT leaves the test
            // at the first miss, where EXPECT could print thousands of lines.
            ASSERT_NEAR(EvaluateEase(c.ease, t), c.reference(t), 1.2e-7f) << "t = " << t;
        }
    }
}

TEST(Tween, HalfSecondAtSixtyFpsEndsOnFrame30WithExactEndValue) {
    World w;
    float v = 0.1f;
    int completes = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 0.3f, 0.5f).SetEase(Ease::Linear);
    t.OnComplete([&] { ++completes; });
    w.StepFrames(29);
    EXPECT_TRUE(t.IsActive());
    // 29 of 30 frames are played, so v is near 0.1 + 0.2 * 29 / 30 = 0.2933 and the tween is still
    // active.
    EXPECT_NEAR(v, 0.1f + 0.2f * 29.f / 30.f, 1e-5f);
    w.Step(kFrame);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // Exact equality: the last frame must give the end value itself, not a start plus a rounded
    // difference. Elapsed is likewise exactly the duration, though it was reached in thirty
    // rounded steps.
    EXPECT_EQ(v, 0.3f);
    EXPECT_EQ(t.Elapsed(), 0.5f);
    // Extra frames after the end show that OnComplete fires once and that the finished tween has
    // left the active list.
    w.StepFrames(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, BigStepClampsToTheEnd) {
    World w;
    Vec3 v{};
    Tweens::To([&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{1, 2, 3}, 0.5f).SetEase(Ease::OutBack);
    // Four times the duration in one step. Progress has to stop at 1, since OutBack evaluated past
    // its end would not give the target.
    w.Step(2.f);
    EXPECT_EQ(v, (Vec3{1, 2, 3}));
}

TEST(Tween, DelayCountsFirstAndStartValueIsReadWhenItEnds) {
    World w;
    float v = 0;
    int startFrame = -1;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.f, 0.5f)
                  .SetDelay(0.1f)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { startFrame = Time::frameCount; });
    w.StepFrames(3);
    v = 4;  // changed during the delay: the tween starts from here
    // The delay takes 6 frames and the tween 30, so 36 in all; the 3 already stepped are added
    // back.
    EXPECT_EQ(FramesUntil(w, [&] { return !t.IsActive(); }) + 3, 36);
    // OnStart waits for the delay to run out: 0.1 s is 6 frames, and it fires in that sixth frame,
    // not when the tween is made.
    EXPECT_EQ(startFrame, 6);
    EXPECT_EQ(v, 10.f);
}

TEST(Tween, MadeDuringAFrameStartsCountingOnTheNext) {
    World w;
    auto* o = w.CreateObject("o");
    struct Maker : Component {
        Tween made;
        float v = 0;
        void Update() override {
            // The empty handle tests false, so only the first Update makes a tween although Update
            // runs on each frame.
            if (!made) made = Tweens::Float(0, 1, 0.5f, [this](float x) { v = x; });
        }
    };
    auto* m = o->AddComponent<Maker>();
    w.Step(kFrame);  // made in this frame's Update
    EXPECT_EQ(m->v, 0.f);
    // A full 30 frames are still needed after the one that made the tween, so that frame's time
    // was not counted.
    EXPECT_EQ(FramesUntil(w, [&] { return !m->made.IsActive(); }), 30);
}

TEST(Tween, LoopsRestartAndYoyo) {
    World w;
    float a = 0, b = 0;
    int steps = 0;
    Tweens::Float(0, 1, 0.5f, [&](float x) { a = x; }).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] {
        ++steps;
    });
    Tween yoyo =
        Tweens::Float(0, 1, 0.5f, [&](float x) { b = x; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    w.StepFrames(45);  // 1.5 loops
    EXPECT_EQ(steps, 1);
    // After 0.75 s both read 0.5, a rising on its second pass and b falling on its way back. The
    // next 15 frames tell them apart.
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);  // on the way back
    w.StepFrames(15);
    EXPECT_EQ(b, 0.f);  // an even yoyo ends where it began
    EXPECT_FALSE(yoyo.IsActive());
    w.StepFrames(30);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(a, 1.f);
}

TEST(Tween, EndlessLoopKeepsRunningUntilKilled) {
    World w;
    float v = 0;
    Tween t = Tweens::Float(0, 1, 0.25f, [&](float x) { v = x; }).SetLoops(-1);
    w.StepSeconds(10);
    EXPECT_TRUE(t.IsPlaying());
    // 10 s / 0.25 s = 40 loops; rounding over 600 frames must not lose or add one.
    EXPECT_EQ(t.CompletedLoops(), 40);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, GameTimeStandsStillAtTimeScaleZeroRealTimeRuns) {
    World w;
    float game = 0, real = 0;
    Tween g = Tweens::Float(0, 1, 0.5f, [&](float x) { game = x; });
    // SetUpdate(true) puts this tween on real time, so the time scale set below does not reach it.
    Tween r = Tweens::Float(0, 1, 0.5f, [&](float x) { real = x; }).SetUpdate(true);
    Time::timeScale = 0;
    w.StepFrames(30);
    EXPECT_EQ(game, 0.f);
    EXPECT_EQ(real, 1.f);
    EXPECT_FALSE(r.IsActive());
    EXPECT_TRUE(g.IsActive());
    // The scale is static rather than part of the World, so it is put back by hand. The game tween
    // then needs its whole 30 frames, as none of the frozen time counted.
    Time::timeScale = 1;
    w.StepFrames(30);
    EXPECT_EQ(game, 1.f);
}

TEST(Tween, PauseHoldsAndPlayResumes) {
    World w;
    float v = 0;
    Tween t = Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    w.StepFrames(15);
    t.Pause();
    w.StepFrames(100);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    // A paused tween is still active, just not playing; the 15 frames left over are then all it
    // needs after Play.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    EXPECT_EQ(FramesUntil(w, [&] { return !t.IsActive(); }), 15);
}

TEST(Tween, KillByTargetWithAndWithoutCompleting) {
    World w;
    auto* o = w.CreateObject("o");
    Transform& tr = o->transform();
    std::vector<std::string> log;
    Tween a = DOMove(tr, {10, 0, 0}, 1).OnComplete([&] { log.push_back("a complete"); }).OnKill([&] {
        log.push_back("a kill");
    });
    Tween other = Tweens::Float(0, 1, 1, [](float) {});
    w.StepFrames(6);
    EXPECT_TRUE(Tweens::IsTweening(&tr));
    // Kill returns how many tweens it ended. DOMove registered the transform as its target, while
    // the other tween has no such key and survives.
    EXPECT_EQ(Tweens::Kill(&tr), 1);
    // Killing without completing runs OnKill only and leaves the position where the last frame put
    // it, between start and end.
    EXPECT_EQ(log, (std::vector<std::string>{"a kill"}));
    EXPECT_GT(tr.localPosition.x, 0.f);
    EXPECT_LT(tr.localPosition.x, 10.f);
    EXPECT_FALSE(Tweens::IsTweening(&tr));
    EXPECT_TRUE(other.IsActive());

    log.clear();
    DOScale(tr, 3.f, 1).OnComplete([&] { log.push_back("b complete"); });
    w.Step(kFrame);
    // With true, the tween jumps to its end value and runs OnComplete before it goes.
    EXPECT_EQ(Tweens::Kill(&tr, true), 1);
    EXPECT_EQ(tr.localScale, (Vec3{3, 3, 3}));
    EXPECT_EQ(log, (std::vector<std::string>{"b complete"}));

    // Components and plain ids work as keys too.
    int key = 0;
    Tweens::Float(0, 1, 1, [](float) {}).SetId(&key);
    EXPECT_EQ(Tweens::Kill(&key), 1);
    // Only the other tween is left by now, so the count also shows that the earlier kills removed
    // theirs.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_FALSE(other.IsActive());
}

TEST(Tween, DestroyedTargetIsKilledSilently) {
    World w;
    auto* o = w.CreateObject("o");
    auto* h = o->AddComponent<Holder>();
    int callbacks = 0;
    // The lambdas hold a bare pointer to h. SetTarget is what ties the tween to the component's
    // life, so that it ends when h is destroyed.
    Tween t = Tweens::To([h] { return h->value; }, [h](float x) { h->value = x; }, 1.f, 1.f)
                  .SetTarget(h)
                  .OnComplete([&] { ++callbacks; })
                  .OnKill([&] { ++callbacks; });
    Tween moved = DOMove(o->transform(), {5, 5, 5}, 1).OnKill([&] { ++callbacks; });
    w.StepFrames(10);
    w.Destroy(o);
    // Only 50 frames were left, so a surviving tween would have finished and fired OnComplete
    // here.
    w.StepFrames(60);  // the setters would touch freed memory if they ran
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(moved.IsActive());
    // Unlike a call to Kill, losing the target runs neither OnComplete nor OnKill.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, FailingCallbackIsLoggedAndPlayGoesOn) {
    World w;
    LogCapture cap;
    bool second = false;
    // Both tweens end on the same frame, the throwing one made first, so the exception must not
    // keep the second from completing.
    Tweens::Float(0, 1, 0.1f, [](float) {}).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::Float(0, 1, 0.1f, [](float) {}).OnComplete([&] { second = true; });
    w.StepFrames(10);
    EXPECT_TRUE(cap.Contains("boom"));
    EXPECT_TRUE(second);
}

TEST(Tween, RelativeAndShortWayRotation) {
    World w;
    auto* o = w.CreateObject("o");
    Transform& tr = o->transform();
    tr.localPosition = {1, 1, 1};
    // SetRelative turns the end value into an offset: x goes from 1 to 1 + 2 = 3.
    DOMove(tr, {2, 0, 0}, 0.5f).SetRelative();
    tr.SetEulerAngles({0, 350, 0});
    Tween r = DORotate(tr, {0, 10, 0}, 0.5f).SetEase(Ease::Linear);
    w.StepFrames(15);
    // Halfway the short way round is 0°, not 180°.
    float y = tr.eulerAngles().y;
    // An angle near zero may read as slightly above 0 or slightly below 360, so both sides pass.
    EXPECT_TRUE(y < 1e-2f || y > 360 - 1e-2f) << y;
    w.StepFrames(15);
    EXPECT_EQ(tr.localPosition, (Vec3{3, 1, 1}));
    EXPECT_NEAR(tr.eulerAngles().y, 10.f, 1e-3f);

    tr.SetEulerAngles({0, 0, 0});
    // 720° is the same orientation as 0°, so the short way would not turn at all; this mode keeps
    // the full turns.
    DORotate(tr, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    w.StepFrames(15);  // a quarter of two turns
    EXPECT_NEAR(tr.eulerAngles().y, 180.f, 1e-2f);
}

TEST(Tween, WaitForCompletionResumesARoutine) {
    World w;
    auto* o = w.CreateObject("o");
    auto* h = o->AddComponent<Holder>();
    int doneFrame = -1;
    // The coroutine reads its captures through this lambda object, so the lambda is kept in a
    // named local that outlives the stepping.
    auto routine = [&]() -> Routine {
        Tween t = DOLocalMoveY(h->transform(), 3, 0.5f);
        co_await t.WaitForCompletion();
        doneFrame = Time::frameCount;
    };
    h->StartRoutine(routine());
    w.StepFrames(40);
    EXPECT_EQ(doneFrame, 31);  // the frame after the tween ended, as waits resume
}

TEST(Sequence, AppendJoinIntervalAndCallbacksRunInTimeOrder) {
    World w;
    std::vector<std::string> log;
    float a = 0, b = 0, c = 0;
    auto mark = [&](const char* s) { return [&log, s] { log.push_back(s); }; };
    Sequence s = Tweens::NewSequence();
    // Laid out in seconds: a 0 to 0.5, b beside it 0 to 0.25, a gap to 0.75, the callback there, c
    // from 0.75 to 1.25. InsertCallback takes an absolute time and leaves the total at 1.25.
    s.Append(Tweens::Float(0, 1, 0.5f, [&](float x) { a = x; }).OnComplete(mark("a")))
        .Join(Tweens::Float(0, 1, 0.25f, [&](float x) { b = x; }).OnComplete(mark("b")))
        .AppendInterval(0.25f)
        .AppendCallback(mark("cb"))
        .Append(Tweens::Float(0, 1, 0.5f, [&](float x) { c = x; }).OnStart(mark("c start")))
        .InsertCallback(0.1f, mark("early"))
        .OnComplete(mark("seq"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    w.StepFrames(30);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(c, 0.f);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "b", "a"}));
    w.StepFrames(15);
    // At 0.75 s the callback and the start of c fall together; they run in the order they were
    // appended.
    EXPECT_EQ(log.back(), "c start");
    EXPECT_EQ(FramesUntil(w, [&] { return !s.IsActive(); }), 30);
    EXPECT_EQ(c, 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "b", "a", "cb", "c start", "seq"}));

    // One long frame still goes through everything in time order.
    log.clear();
    Sequence j = Tweens::NewSequence();
    j.Append(Tweens::Float(0, 1, 0.5f, [](float) {}).OnComplete(mark("1")))
        .InsertCallback(0.2f, mark("at 0.2"))
        .Append(Tweens::Float(0, 1, 0.5f, [](float) {}).OnStart(mark("2 start")).OnComplete(mark("2")))
        .PrependInterval(0.1f);
    // The whole sequence lasts 0.1 + 0.5 + 0.5 = 1.1 s, so this single step passes all of it.
    w.Step(5.f);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.2", "1", "2 start", "2"}));
}

TEST(Sequence, NestedTweensReadTheirStartWhenReached) {
    World w;
    auto* o = w.CreateObject("o");
    Transform& body = o->transform();
    body.localPosition.z = 2;
    // A hop: toward the viewer and back, after a delay.
    Sequence s = Tweens::NewSequence();
    // Both tweens are made while z is 2. Had the second read its start then, it would run from 2
    // to 2 and the way back would not show.
    s.Append(DOLocalMoveZ(body, 2 - 0.8f, 0.06f).SetEase(Ease::Linear))
        .Append(DOLocalMoveZ(body, 2, 0.06f).SetEase(Ease::Linear))
        .SetDelay(0.1f);
    w.StepFrames(6);
    // The six frames only use up the delay, so z has not moved yet.
    EXPECT_EQ(body.localPosition.z, 2.f);
    w.StepFrames(6);  // 0.1 s after the delay: 0.04 s into the way back
    // 0.06 s went on the way out and 0.04 of 0.06 s on the way back: 1.2 + 0.8 * 2 / 3 = 1.733.
    EXPECT_NEAR(body.localPosition.z, 1.2f + 0.8f * (0.04f / 0.06f), 1e-3f);
    w.StepFrames(2);
    EXPECT_EQ(body.localPosition.z, 2.f);
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, KillByTargetReachesInsideAndLoopsReplay) {
    World w;
    auto* o = w.CreateObject("o");
    float other = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(DOMoveX(o->transform(), 5, 1)).Join(Tweens::Float(0, 1, 1, [&](float x) { other = x; }));
    w.StepFrames(6);
    EXPECT_TRUE(Tweens::IsTweening(&o->transform()));
    Tweens::Kill(&o->transform());
    float x = o->transform().localPosition.x;
    // 66 frames in all, past the 1 s length, so the joined tween has time to finish while the
    // killed one must stay at x.
    w.StepFrames(60);
    EXPECT_EQ(o->transform().localPosition.x, x);  // the move stopped
    EXPECT_EQ(other, 1.f);                         // the rest played on

    int calls = 0;
    float v = 0;
    Sequence loop = Tweens::NewSequence();
    loop.AppendCallback([&] { ++calls; })
        .Append(Tweens::Float(0, 1, 0.5f, [&](float y) { v = y; }))
        .SetLoops(3);
    w.StepFrames(90);
    // The callback sits at time 0 of the sequence and runs once per pass; 90 frames are exactly
    // three passes of 0.5 s.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(v, 1.f);
    EXPECT_FALSE(loop.IsActive());
}

TEST(Sequence, KillWithCompleteDrivesEverythingToTheEnd) {
    World w;
    float a = 0, b = 0;
    bool cb = false;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Float(0, 1, 1, [&](float x) { a = x; }))
        .AppendCallback([&] { cb = true; })
        .Append(Tweens::Float(0, 2, 1, [&](float x) { b = x; }));
    w.StepFrames(3);
    // At 0.05 s neither the callback nor the second tween has been reached, yet completing must
    // still run one and finish the other.
    s.Kill(true);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 2.f);
    EXPECT_TRUE(cb);
    EXPECT_FALSE(s.IsActive());
}

TEST(Shake, StaysWithinStrengthAndEndsExactlyAtTheStart) {
    // Without the fade-out nothing shrinks the offset toward the end, so the exact return to the
    // start is tested in both modes.
    for (bool fadeOut : {true, false}) {
        SCOPED_TRACE(fadeOut);
        World w;
        Random::InitState(7);
        auto* o = w.CreateObject("cam");
        Transform& tr = o->transform();
        tr.localPosition = {0.25f, 4, -10};
        Tween t = DOShakePosition(tr, 0.3f, Vec3{1, 0, 1}, 60, 90, false, fadeOut);
        float maxOffset = 0;
        bool moved = false;
        // 0.3 s is 18 frames: 17 are checked while shaking, and the last one, after the loop, must
        // restore the start.
        for (int i = 0; i < 17; ++i) {
            w.Step(kFrame);
            Vec3 off = tr.localPosition - Vec3{0.25f, 4, -10};
            // The strength is 0 on y, so that axis must not move at all; x and z get a little room
            // for float rounding.
            EXPECT_EQ(off.y, 0.f);
            EXPECT_LE(std::fabs(off.x), 1.f + 1e-5f);
            EXPECT_LE(std::fabs(off.z), 1.f + 1e-5f);
            maxOffset = std::max(maxOffset, off.Magnitude());
            moved = moved || off.Magnitude() > 0.1f;
        }
        // Without this, a shake that never moved would pass the limits above.
        EXPECT_TRUE(moved);
        w.Step(kFrame);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(tr.localPosition, (Vec3{0.25f, 4, -10}));
    }
}

TEST(Shake, SameSeedSameShakeAndPunchReturns) {
    auto run = [](int seed) {
        World w;
        Random::InitState(seed);
        auto* o = w.CreateObject("o");
        DOShakePosition(o->transform(), 0.5f, Vec3{0, 3, 0});
        // Stops 10 frames into a 30-frame shake; at the end each seed would give the same resting
        // position.
        w.StepFrames(10);
        return o->transform().localPosition;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));

    World w;
    auto* o = w.CreateObject("o");
    DOPunchPosition(o->transform(), Vec3{0.5f, 0.5f, 0.5f}, 0.4f);
    w.StepFrames(4);
    EXPECT_GT(o->transform().localPosition.x, 0.f);
    // 34 frames in all, past the punch's 24, so the position must be exactly back at zero.
    w.StepFrames(30);
    EXPECT_EQ(o->transform().localPosition, Vec3{});
}

TEST(Tween, CustomEaseFromCurve) {
    World w;
    float v = 0;
    // The curve already reaches 1 at time 0.5, so the tween reads 10 halfway through, where a
    // linear ease would give 5.
    AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
    Tweens::Float(0, 10, 1, [&](float x) { v = x; }).SetEase(curve);
    w.StepFrames(30);
    EXPECT_NEAR(v, 10.f, 1e-4f);
}
