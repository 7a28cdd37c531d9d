#pragma once
// The inside of a tween: settings, play state and how a moment in time turns
// into values and callbacks. Handles (tween.h) are thin wrappers over these.
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace rf::detail {

// Progress this close to a boundary counts as having reached it, so that
// float frame steps land on whole durations (30 × 1/60 s is 0.5 s).
constexpr double kTimeEpsilon = 1e-5;

class TweenState : public std::enable_shared_from_this<TweenState> {
public:
    TweenState();
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // What every frame reads comes first, in few cache lines; the callbacks,
    // which most tweens lack, live apart.
    double time = 0;  // seconds since it began, delay included
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: forever
    int loopsDone = 0;
    int createdFrame = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool realTime = false;
    bool relative = false;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;  // driven by a sequence, not by the manager
    liveness::Key liveness;  // zero: no object decides
    const void* target = nullptr;
    const void* id = nullptr;

    struct Hooks {
        EaseFunction customEase;
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    };
    std::unique_ptr<Hooks> hooks;
    Hooks& Hook() {
        if (!hooks) hooks = std::make_unique<Hooks>();
        return *hooks;
    }

    bool TargetAlive() const { return liveness.slot == 0 || liveness::Alive(liveness); }
    bool Matches(const void* key) const { return key && (target == key || id == key); }
    // Delay plus every loop; infinite for endless loops.
    virtual double FullDuration() const;
    // Seconds of one loop. Only sequences override it, and they override GotoTime too.
    virtual double LoopDuration() const { return duration; }
    // Moves to t seconds since the beginning (delay included). forceEnd jumps
    // to the end of the last loop (of the current one for endless loops).
    virtual void GotoTime(double t, bool forceEnd);
    // Drops the tween; fireCallbacks false is the silent kill of a dead target.
    void DoKill(bool fireCallbacks);
    // Frees captured closures once nothing of the tween can run any more.
    virtual void Release();
    // Walks this tween and, for sequences, the tweens inside.
    virtual void ForEachNested(const std::function<void(TweenState&)>&) {}

    float Eased(float phase) const {
        return hooks && hooks->customEase ? CustomEased(phase) : EvaluateEase(ease, phase);
    }
    // Runs a callback on a copy, so that it may replace itself.
    static void Fire(std::function<void()> fn);
    void Fire(std::function<void()> Hooks::*which) const {
        if (hooks && hooks.get()->*which) Fire(hooks.get()->*which);
    }

protected:
    // The rarer steps of GotoTime, kept out of its way; false once the tween got killed.
    [[gnu::cold]] bool BeginPlay();
    [[gnu::cold]] bool CountLoops(int loopIndex);
    [[gnu::cold]] void Finish();  // the last loop ended: completion callbacks, then the drop
    [[gnu::cold]] float CustomEased(float phase) const;
    [[gnu::cold]] void FireUpdate() const { Fire(&Hooks::onUpdate); }
    // Reads start values (called once, when the delay is over).
    virtual void Begin() {}
    virtual void Apply(float eased) { (void)eased; }
    virtual void OnKilled() {}
    struct Progress {
        bool done;
        int loopIndex;
        float phase;  // 0..1 within the loop, already mirrored for yoyo
    };
    // Where `played` seconds (delay excluded) fall: which loop, how far into it.
    Progress Locate(double played, bool forceEnd, double loopLen) const {
        bool endless = loops < 0;
        int count = endless ? 1 : std::max(1, loops);
        Progress p{false, 0, 1.f};
        if (forceEnd || (!endless && played + kTimeEpsilon >= loopLen * count)) {
            p.done = true;
            p.loopIndex = endless ? loopsDone : count - 1;
        } else if (loopLen > 0) {
            double inv = 1.0 / loopLen;
            double loopsPlayed = std::max(0.0, played) * inv;
            // Past the first loop the count is positive, so truncating is flooring.
            p.loopIndex = played + kTimeEpsilon < loopLen ? 0 : static_cast<int>((played + kTimeEpsilon) * inv);
            p.phase = static_cast<float>(std::clamp(loopsPlayed - p.loopIndex, 0.0, 1.0));
        }
        if (loopType == LoopType::Yoyo && (p.loopIndex & 1)) p.phase = 1 - p.phase;
        return p;
    }
};

template <class T>
struct Interpolate;
template <>
struct Interpolate<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Offset(float start, float by) { return start + by; }
};
template <>
struct Interpolate<Vec2> {
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec2 Offset(Vec2 start, Vec2 by) { return start + by; }
};
template <>
struct Interpolate<Vec3> {
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 Offset(Vec3 start, Vec3 by) { return start + by; }
};
template <>
struct Interpolate<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static Color Offset(Color start, Color by) {
        return {start.r + by.r, start.g + by.g, start.b + by.b, start.a + by.a};
    }
};
template <>
struct Interpolate<Quat> {
    static Quat Lerp(Quat a, Quat b, float t) { return Quat::Slerp(a, b, t); }
    static Quat Offset(Quat start, Quat by) { return start * by; }
};

// Getter and setter tween of one value type.
template <class T>
class ValueTween : public TweenState {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
        : m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}
    void Release() override {
        TweenState::Release();
        m_get = nullptr;
        m_set = nullptr;
    }

protected:
    void Begin() override {
        if (m_get) m_start = m_get();
        if (relative) m_end = Interpolate<T>::Offset(m_start, m_end);
    }
    void Apply(float e) override {
        if (!m_set) return;
        // Exact ends: a + (b - a) × 1 is not always b in floats.
        m_set(e == 1.f ? m_end : e == 0.f ? m_start : Interpolate<T>::Lerp(m_start, m_end, e));
    }

private:
    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_start{};
    T m_end;
};

// Start hook plus a function of eased progress (shakes, punches, number tweens).
class CustomTween : public TweenState {
public:
    CustomTween(std::function<void()> begin, std::function<void(float)> apply)
        : m_begin(std::move(begin)), m_apply(std::move(apply)) {}
    void Release() override {
        TweenState::Release();
        m_begin = nullptr;
        m_apply = nullptr;
    }

protected:
    void Begin() override {
        if (m_begin) m_begin();
    }
    void Apply(float e) override {
        if (m_apply) m_apply(e);
    }

private:
    std::function<void()> m_begin;
    std::function<void(float)> m_apply;
};

class SequenceState : public TweenState {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenState> tween;  // or a callback
        std::function<void()> callback;
        bool touched = false;  // driven at least once in this pass
        bool atEnd = false;    // last driven to its end
    };
    std::vector<Item> items;
    double intervalEnd = 0;  // end of trailing intervals
    double lastInsertAt = 0;

    double LoopDuration() const override;
    double FullDuration() const override;
    void GotoTime(double t, bool forceEnd) override;
    void Release() override;
    void ForEachNested(const std::function<void(TweenState&)>& fn) override;

    // Adds a tween (taken away from the manager) at a time; false when refused.
    bool Add(double at, std::shared_ptr<TweenState> t);

protected:
    void OnKilled() override;

private:
    // Plays the timeline from its last point to x (seconds within a loop),
    // stopping at every start, end and callback in between, in time order.
    void MoveTo(double x);
    void DriveItems(double x, bool forward);
    void RestartPass();

    double m_local = -1;  // last point played within the current loop
    int m_loopIndex = 0;
};

// Hands a new tween to the current world's tween manager.
Tween Adopt(std::shared_ptr<TweenState> state);

}  // namespace rf::detail
