#pragma once
// Tweens: values animated over time by the engine, with eases, delays, loops,
// callbacks and sequences.
//
//   DOMove(transform(), {0, 9, 0}, 1.2f).SetEase(Ease::OutCubic).OnComplete([this] { Done(); });
//   Sequence s = Tweens::NewSequence();
//   s.Append(DOLocalMoveZ(body, z - 0.8f, 0.06f)).Append(DOLocalMoveZ(body, z, 0.06f)).SetDelay(n * 0.08f);
//   Tweens::Kill(&camera->transform());          // stop everything running on the camera's pose
//
// Every tween belongs to the current World and is advanced once per frame in
// the Update phase (after components' Update and routines), by game time or,
// with SetUpdate(true), by real time. A tween counts time from the frame after
// the one it was made in, so a 0.5 s tween made before frame 1 ends on frame
// 30 at 60 fps, with its end value set exactly. A finished or killed tween is
// dropped by the engine; handles stay valid and report IsActive() false.
//
// A tween with a target (SetTarget, or any shortcut) is killed silently, with no
// callbacks, once its target object is destroyed; its setter is never called
// on a dead object. Exceptions from callbacks and setters are logged and play
// goes on.
//
// Adding shortcuts for other types (e.g. in the UI layer) takes a generic To
// with the target set, so that Tweens::Kill(target) and the liveness check work:
//
//   inline Tween DOFade(CanvasGroup& g, float alpha, float duration) {
//       CanvasGroup* p = &g;
//       return Tweens::To([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, duration)
//           .SetTarget(p);
//   }
//
// For shortcuts that must read state when the tween starts (after its delay)
// and write a function of progress, use Tweens::Custom.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween/ease.h"

namespace rf {

class AnimationCurve;
class Transform;

enum class LoopType { Restart, Yoyo };

namespace detail {
class TweenState;
class SequenceState;
// The object whose liveness decides whether a tween still runs.
const Object* LivenessOf(const Transform* t);
inline const Object* LivenessOf(const Object* o) {
    return o;
}
}  // namespace detail

// A handle to a tween (shared ownership; copies refer to the same tween). An
// empty handle ignores every call and reports nothing running.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : m_state(std::move(state)) {}

    // True when the handle refers to a tween (running or not).
    explicit operator bool() const { return static_cast<bool>(m_state); }
    bool operator==(const Tween& o) const { return m_state == o.m_state; }
    // Forgets the tween without touching it.
    void Reset() { m_state.reset(); }

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction ease);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // loops -1 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: advances by real time, also while the time scale is 0.
    Tween& SetUpdate(bool independentOfTimeScale);
    // The end value is an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    // Kill-by-target key and liveness: a Transform, a scene object, a component.
    template <class T>
    Tween& SetTarget(T* target) {
        if constexpr (std::is_base_of_v<Object, T> || std::is_same_v<T, Transform> ||
                      std::is_same_v<T, const Transform>) {
            return SetTargetImpl(target, detail::LivenessOf(target));
        } else {
            return SetTargetImpl(target, nullptr);
        }
    }
    // A second key for Tweens::Kill, with no liveness meaning.
    Tween& SetId(const void* id);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);  // when it is dropped: completed or killed

    void Pause();
    void Play();
    // complete: jump to the end first (end values set, OnComplete called).
    void Kill(bool complete = false);
    void Complete();

    bool IsActive() const;   // neither finished nor killed
    bool IsPlaying() const;  // active and not paused
    bool IsComplete() const;
    // Seconds played, delay excluded, clamped to the duration.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinite for endless loops); delay excluded.
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;
    const void* Target() const;

    // co_await tween.WaitForCompletion(); resumes once it is no longer active.
    WaitUntil WaitForCompletion() const;

    const std::shared_ptr<detail::TweenState>& State() const { return m_state; }

protected:
    Tween& SetTargetImpl(const void* key, const Object* liveness);
    std::shared_ptr<detail::TweenState> m_state;
};

// Tweens and callbacks placed on one timeline; itself a tween. Nested tweens
// are driven by the sequence (not on their own) and pick up their start values
// when the sequence reaches them. Build the sequence before its first frame.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceState> state);

    Sequence& Append(Tween t);
    // Starts with the tween appended or inserted last.
    Sequence& Join(Tween t);
    Sequence& Insert(float atSeconds, Tween t);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already in the sequence later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    // The tween setters, returning the sequence for chaining.
    Sequence& SetEase(Ease e) {
        Tween::SetEase(e);
        return *this;
    }
    Sequence& SetDelay(float s) {
        Tween::SetDelay(s);
        return *this;
    }
    Sequence& SetLoops(int n, LoopType t = LoopType::Restart) {
        Tween::SetLoops(n, t);
        return *this;
    }
    Sequence& SetUpdate(bool realTime) {
        Tween::SetUpdate(realTime);
        return *this;
    }
    template <class T>
    Sequence& SetTarget(T* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetId(const void* id) {
        Tween::SetId(id);
        return *this;
    }
    Sequence& OnStart(std::function<void()> fn) {
        Tween::OnStart(std::move(fn));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnStepComplete(std::function<void()> fn) {
        Tween::OnStepComplete(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
    Sequence& OnKill(std::function<void()> fn) {
        Tween::OnKill(std::move(fn));
        return *this;
    }

private:
    detail::SequenceState* Seq() const;
};

class Tweens {
public:
    // Generic tweens between a getter's value at the start and an end value.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                    float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration);
    static Tween To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat endValue,
                    float duration);
    // From one number to another, calling onStep with the value every frame.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onStep);
    // onStart runs when the tween starts (after its delay) and may capture
    // state; apply gets the eased progress (0..1, beyond for overshooting eases)
    // every frame, and exactly 1 (or 0 at the end of an even yoyo) at the end.
    static Tween Custom(float duration, std::function<void()> onStart, std::function<void(float)> apply);
    static Sequence NewSequence();

    // By target or id. Returns how many tweens were killed.
    static int Kill(const void* targetOrId, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const void* targetOrId);
    static bool IsTweening(const void* targetOrId);
    // Tweens the current world advances (sequences count once).
    static int ActiveCount();

    // The ease of tweens that set none; sequences are linear.
    static Ease DefaultEase;
};

}  // namespace rf
