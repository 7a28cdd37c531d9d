/*
 * Runs the tweens and implements the handles that configure, query and stop them. A new state is
 * registered with the manager of the current world, whose Update ticker moves it forward by the
 * frame's scaled or real time and then drops killed and nested entries. Tween and Sequence are
 * thin handles on a shared state, so copies act on the same tween, and calls on an empty handle do
 * nothing. The functions taking a key search the manager's list. A sequence accepts changes only
 * until it has started.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/animation/animation_curve.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween/tween_state.h"
#include "engine/world.h"

namespace rf {

Ease Tweens::DefaultEase = Ease::OutQuad;

namespace detail {

// Liveness is judged by the game object that owns the transform; a null transform yields no
// liveness at all.
const Object* LivenessOf(const Transform* t) {
    return t ? &t->gameObject() : nullptr;
}

// The running tweens of one world, advanced by a ticker of that world. The
// ticker owns the manager, so the manager ends with its world.
class TweenManager {
public:
    // Handles elsewhere may keep these states alive after the world has gone, so the remaining
    // tweens are released explicitly.
    ~TweenManager() {
        for (auto& t : m_tweens) t->Release();
    }

    void Add(std::shared_ptr<TweenState> t) { m_tweens.push_back(std::move(t)); }

    void Tick() {
        const int frame = Time::frameCount;
        const double gameDt = Time::deltaTime, realDt = Time::unscaledDeltaTime;
        // New tweens may be added while this runs; they wait for the next frame anyway.
        bool dropped = false;
        // Goes by index and rereads the size because a callback may add a tween and make the
        // vector reallocate. The raw pointer below survives that: the states do not move, and
        // entries are erased only after the loop.
        for (size_t i = 0; i < m_tweens.size(); ++i) {
            TweenState* t = m_tweens[i].get();
            // A tween put into a sequence was registered on its own when it was made. From then on
            // the sequence drives it, so it is skipped here and leaves the list; ticking it too
            // would advance it twice.
            if (t->killed || t->nested) {
                dropped = true;
                continue;
            }
            // A tween with createdFrame 10 first moves in frame 11.
            if (t->paused || t->createdFrame >= frame) continue;
            t->GotoTime(t->time + (t->realTime ? realDt : gameDt), false);
            // GotoTime may have killed the tween, which then has to be removed in this same tick.
            dropped = dropped || t->killed;
        }
        if (dropped) Compact();
    }

    void Compact() {
        // Stable, so the survivors keep their order and tweens writing the same value go on
        // applying in the same sequence. A partition also leaves the removed entries intact for
        // the Release loop, which remove_if would not.
        auto dead = std::stable_partition(m_tweens.begin(), m_tweens.end(),
                                          [](auto& t) { return !t->killed && !t->nested; });
        // Nested tweens are only taken off the list, not released, since their sequence still uses
        // them.
        for (auto it = dead; it != m_tweens.end(); ++it)
            if ((*it)->killed && !(*it)->nested) (*it)->Release();
        m_tweens.erase(dead, m_tweens.end());
    }

    // Top-level tweens and, inside sequences, nested ones matching key.
    std::vector<std::shared_ptr<TweenState>> Matching(const void* key, bool nestedToo) const {
        // Returns owning copies, so callers can kill or complete the results while callbacks
        // change the list. A null key matches every live top-level tween and leaves nested ones
        // out.
        std::vector<std::shared_ptr<TweenState>> out;
        for (auto& t : m_tweens) {
            if (t->killed || t->nested) continue;
            if (!key || t->Matches(key)) out.push_back(t);
            if (key && nestedToo) {
                t->ForEachNested([&](TweenState& n) {
                    if (!n.killed && !n.completed && n.Matches(key)) out.push_back(n.shared_from_this());
                });
            }
        }
        return out;
    }

    // The list's size would be too high: killed and nested entries stay in it until the next
    // Compact.
    int ActiveCount() const {
        int n = 0;
        for (auto& t : m_tweens)
            if (!t->killed && !t->nested) ++n;
        return n;
    }

private:
    std::vector<std::shared_ptr<TweenState>> m_tweens;
};

namespace {
// Returns null without a current world, or when there is no manager yet and create is false, so
// mere queries do not set one up.
std::shared_ptr<TweenManager> ManagerOf(bool create) {
    if (!World::HasCurrent()) return nullptr;
    // Never destroyed: a world that outlives static destruction may still ask.
    static auto& registry = *new std::unordered_map<World*, std::weak_ptr<TweenManager>>();
    World* world = &World::Current();
    // The registry holds weak pointers so that it does not keep a manager alive past its world.
    auto& slot = registry[world];
    auto m = slot.lock();
    if (!m && create) {
        // A world at the address of a dead one finds an expired entry and starts afresh.
        for (auto it = registry.begin(); it != registry.end();)
            it = (it->second.expired() && it->first != world) ? registry.erase(it) : std::next(it);
        m = std::make_shared<TweenManager>();
        registry[world] = m;
        // This captured pointer is the lasting owner of the manager. Capturing a raw or weak
        // pointer instead would let the manager die as soon as the callers let go of m.
        world->AddTicker(TickPhase::Update, [m] { m->Tick(); });
    }
    return m;
}

// Hands the state back in its own type, so that NewSequence can build a Sequence from it. Without
// a world the state is still returned and its handle stays usable, but nothing ticks it.
template <class S>
std::shared_ptr<S> Register(std::shared_ptr<S> s) {
    if (auto m = ManagerOf(true)) {
        m->Add(s);
    } else {
        Log::Error("tween created with no world running: it will not play");
    }
    return s;
}
}  // namespace

Tween Adopt(std::shared_ptr<TweenState> state) {
    return Tween(Register(std::move(state)));
}
}  // namespace detail

using detail::TweenState;

// ---- Tween ----

Tween& Tween::SetEase(Ease ease) {
    if (m_state) {
        m_state->ease = ease;
        // The last SetEase call wins, so a custom function set earlier is cleared. hooks can be
        // null and is tested first.
        if (m_state->hooks) m_state->hooks->customEase = nullptr;
    }
    return *this;
}
Tween& Tween::SetEase(EaseFunction ease) {
    if (m_state) m_state->Hook().customEase = std::move(ease);
    return *this;
}
// The curve is captured by value, so the caller's curve may go away before the tween ends.
Tween& Tween::SetEase(const AnimationCurve& curve) {
    return SetEase(EaseFunction([curve](float t) { return curve.Evaluate(t); }));
}
Tween& Tween::SetDelay(float seconds) {
    if (m_state) m_state->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_state) {
        // A nested tween may not take a negative loop count and plays once instead. Zero also
        // becomes 1.
        if (m_state->nested && loops < 0) loops = 1;
        m_state->loops = loops == 0 ? 1 : loops;
        m_state->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    if (m_state) m_state->realTime = independentOfTimeScale;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (m_state) m_state->relative = relative;
    return *this;
}
// key is the address that Kill and Complete search for; liveness separately tracks the object
// behind it. Without an object the key is emptied, which also clears one left by an earlier
// target.
Tween& Tween::SetTargetImpl(const void* key, const Object* liveness) {
    if (m_state) {
        m_state->target = key;
        m_state->liveness = liveness ? liveness->LivenessKey() : liveness::Key{};
    }
    return *this;
}
Tween& Tween::SetId(const void* id) {
    if (m_state) m_state->id = id;
    return *this;
}
// One callback is held per event: a second call replaces the first, here and in the setters below.
Tween& Tween::OnStart(std::function<void()> fn) {
    if (m_state) m_state->Hook().onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (m_state) m_state->Hook().onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (m_state) m_state->Hook().onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (m_state) m_state->Hook().onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (m_state) m_state->Hook().onKill = std::move(fn);
    return *this;
}

// The tween keeps its time and its place in the list while Tick passes over it, so Play resumes
// where it stopped.
void Tween::Pause() {
    if (m_state) m_state->paused = true;
}
void Tween::Play() {
    if (m_state) m_state->paused = false;
}

void Tween::Kill(bool complete) {
    if (!m_state || m_state->killed) return;
    auto keep = m_state;  // callbacks may drop the caller's handle
    // Finishes the tween before killing it. One that has already completed is not finished a
    // second time.
    if (complete && !keep->completed) keep->GotoTime(keep->time, true);
    keep->DoKill(true);
}

void Tween::Complete() {
    if (!m_state || m_state->killed || m_state->completed) return;
    auto keep = m_state;
    keep->GotoTime(keep->time, true);
}

bool Tween::IsActive() const {
    return m_state && !m_state->killed;
}
bool Tween::IsPlaying() const {
    return IsActive() && !m_state->paused;
}
bool Tween::IsComplete() const {
    return m_state && m_state->completed;
}

// The delay does not count. With a delay of 1, loops of 2 s, three loops and time 4.5, 3.5 s have
// been played; without loops the answer is 1.5, the position within the second loop.
float Tween::Elapsed(bool includeLoops) const {
    if (!m_state) return 0;
    double played = std::max(0.0, m_state->time - m_state->delay);
    double full = m_state->FullDuration() - m_state->delay;
    if (m_state->completed) played = full;
    played = std::min(played, full);
    if (!includeLoops) {
        double len = m_state->LoopDuration();
        // A loop of zero length would make fmod divide by zero.
        if (len <= 0) return 0;
        // After completion fmod would give 0 at a whole number of loops, so the full loop length
        // is returned instead.
        if (m_state->completed) return static_cast<float>(len);
        played = std::fmod(played, len);
    }
    return static_cast<float>(played);
}

float Tween::Duration(bool includeLoops) const {
    if (!m_state) return 0;
    if (!includeLoops) return static_cast<float>(m_state->LoopDuration());
    return static_cast<float>(m_state->FullDuration() - m_state->delay);
}

float Tween::Delay() const {
    return m_state ? m_state->delay : 0.f;
}
int Tween::CompletedLoops() const {
    return m_state ? m_state->loopsDone : 0;
}
const void* Tween::Target() const {
    return m_state ? m_state->target : nullptr;
}

// The condition holds the state itself, so the wait goes on after the handle is gone. A killed
// tween ends the wait as well as a completed one, and so does an empty handle.
WaitUntil Tween::WaitForCompletion() const {
    std::shared_ptr<TweenState> s = m_state;
    return WaitUntil{[s] { return !s || s->killed || s->completed; }};
}

// ---- Sequence ----

Sequence::Sequence(std::shared_ptr<detail::SequenceState> state) : Tween(std::move(state)) {}

// The cast relies on the constructor, which takes nothing but a SequenceState. Returning null
// makes the editing calls below do nothing.
detail::SequenceState* Sequence::Seq() const {
    auto* s = static_cast<detail::SequenceState*>(m_state.get());
    if (s && s->started) {
        Log::Warning("sequence changed after it started: ignored");
        return nullptr;
    }
    return s;
}

Sequence& Sequence::Append(Tween t) {
    if (auto* s = Seq()) s->Add(s->LoopDuration(), t.State());
    return *this;
}
// Starts at lastInsertAt, not at the end, so the tween runs beside an earlier one. The callback
// functions below leave lastInsertAt alone, so a Join after AppendCallback is unaffected by it.
Sequence& Sequence::Join(Tween t) {
    if (auto* s = Seq()) s->Add(s->lastInsertAt, t.State());
    return *this;
}
Sequence& Sequence::Insert(float at, Tween t) {
    if (auto* s = Seq()) s->Add(std::max(0.f, at), t.State());
    return *this;
}
// An interval adds no item; it only sets intervalEnd. With a length of 2, an interval of 0.5 puts
// it at 2.5.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Seq()) s->intervalEnd = s->LoopDuration() + std::max(0.f, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Seq()) {
        double d = std::max(0.f, seconds);
        // Items, intervalEnd and lastInsertAt must shift together; otherwise a later Join would
        // start too early by the interval.
        for (auto& it : s->items) it.at += d;
        s->intervalEnd += d;
        s->lastInsertAt += d;
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // A null tween marks the item as a callback.
    if (auto* s = Seq()) s->items.push_back({s->LoopDuration(), nullptr, std::move(fn)});
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = Seq()) s->items.push_back({std::max(0.f, at), nullptr, std::move(fn)});
    return *this;
}

// ---- Tweens ----

namespace {
template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto s = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), end);
    s->duration = std::max(0.f, duration);
    return Tween(detail::Register(std::move(s)));
}
}  // namespace

Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeValue<float>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) {
    return MakeValue<Vec2>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) {
    return MakeValue<Vec3>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Quat()> g, std::function<void(Quat)> s, Quat end, float d) {
    return MakeValue<Quat>(std::move(g), std::move(s), end, d);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onStep) {
    // The constant getter makes the tween start at from, whatever value the caller holds. The type
    // is named because it cannot be deduced from a lambda.
    return MakeValue<float>([from] { return from; }, std::move(onStep), to, duration);
}

Tween Tweens::Custom(float duration, std::function<void()> onStart, std::function<void(float)> apply) {
    auto s = std::make_shared<detail::CustomTween>(std::move(onStart), std::move(apply));
    s->duration = std::max(0.f, duration);
    return Tween(detail::Register(std::move(s)));
}

Sequence Tweens::NewSequence() {
    auto s = std::make_shared<detail::SequenceState>();
    // Linear lets the sequence's time run evenly, so the tweens inside are shaped by their own
    // eases alone.
    s->ease = Ease::Linear;
    return Sequence(detail::Register(std::move(s)));
}

int Tweens::Kill(const void* key, bool complete) {
    auto m = detail::ManagerOf(false);
    // A null key must stop here, because Matching takes null to mean every tween.
    if (!m || !key) return 0;
    auto found = m->Matching(key, true);
    // An earlier callback may already have killed a later entry; Kill then does nothing, yet the
    // entry still counts in the result.
    for (auto& t : found) Tween(t).Kill(complete);
    return static_cast<int>(found.size());
}

int Tweens::KillAll(bool complete) {
    auto m = detail::ManagerOf(false);
    if (!m) return 0;
    // A sequence counts as one here, since the tweens inside it are not listed.
    auto found = m->Matching(nullptr, false);
    for (auto& t : found) Tween(t).Kill(complete);
    return static_cast<int>(found.size());
}

int Tweens::Complete(const void* key) {
    auto m = detail::ManagerOf(false);
    if (!m || !key) return 0;
    auto found = m->Matching(key, true);
    for (auto& t : found) Tween(t).Complete();
    return static_cast<int>(found.size());
}

// Paused tweens count as well, as do live ones inside a sequence that have not completed.
bool Tweens::IsTweening(const void* key) {
    auto m = detail::ManagerOf(false);
    return m && key && !m->Matching(key, true).empty();
}

int Tweens::ActiveCount() {
    auto m = detail::ManagerOf(false);
    return m ? m->ActiveCount() : 0;
}

}  // namespace rf
