/*
 * Turns a point in time into values and callbacks, for single tweens and for timelines of them.
 * GotoTime is the entry: it stores the time, waits out the delay, checks the target, starts the
 * tween on first use, then applies the eased phase and finishes after the last loop. A sequence
 * overrides it to move a play head, calling GotoTime on the tweens inside with their local time.
 * Callbacks may kill a tween midway, so killed is tested again after many of these steps.
 */
#include "engine/tween/tween_state.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/log.h"
#include "engine/time.h"

namespace rf::detail {
namespace {
constexpr double kInfinite = std::numeric_limits<double>::infinity();

template <class F>
void Guarded(F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween callback failed: ") + e.what());
    } catch (...) {
        Log::Error("tween callback failed: unknown error");
    }
}
}  // namespace

TweenState::TweenState() : createdFrame(Time::frameCount), ease(Tweens::DefaultEase) {}

void TweenState::Fire(std::function<void()> fn) {
    if (fn) Guarded(fn);
}

// If the custom ease throws, v keeps the raw phase, so the tween carries on linearly.
float TweenState::CustomEased(float phase) const {
    float v = phase;
    Guarded([&] { v = hooks->customEase(phase); });
    return v;
}

// A loop count of 0 plays once. Delay 0.5, duration 2 and 3 loops give 6.5.
double TweenState::FullDuration() const {
    if (loops < 0) return kInfinite;
    return delay + LoopDuration() * std::max(1, loops);
}

void TweenState::GotoTime(double t, bool forceEnd) {
    if (killed) return;
    time = t;
    if (!forceEnd && t + kTimeEpsilon < delay) return;
    if (!TargetAlive()) {
        DoKill(false);
        return;
    }
    if (!started && !BeginPlay()) return;
    // A plain tween's loop is its duration (sequences, whose loop is their timeline, have a
    // GotoTime of their own): read in place, spared a virtual call every frame.
    Progress p = Locate(std::max(0.0, t - delay), forceEnd, duration);
    // A long frame can cross several loops: with duration 0.5 and 4 loops, 1.2 s played gives
    // loopIndex 2, so two step callbacks fire before phase 0.4 is applied.
    if (loopsDone < p.loopIndex && !CountLoops(p.loopIndex)) return;
    Guarded([&] { Apply(Eased(p.phase)); });
    if (hooks) FireUpdate();
    if (p.done) Finish();
}

bool TweenState::BeginPlay() {
    started = true;
    Guarded([&] { Begin(); });
    Fire(&Hooks::onStart);
    return !killed;
}

bool TweenState::CountLoops(int loopIndex) {
    while (loopsDone < loopIndex && !killed) {
        ++loopsDone;
        Fire(&Hooks::onStepComplete);
    }
    return !killed;
}

void TweenState::Finish() {
    if (completed || killed) return;
    completed = true;
    // CountLoops stops one short of the total, since Locate reports the last loop as count - 1;
    // the final loop is counted here.
    loopsDone = loops < 0 ? loopsDone + 1 : std::max(1, loops);
    Fire(&Hooks::onStepComplete);
    Fire(&Hooks::onComplete);
    // A nested tween stays unkilled so that its sequence can drive it again in later loops;
    // completed then keeps its completion callbacks from firing twice.
    if (!nested) DoKill(true);
}

void TweenState::DoKill(bool fireCallbacks) {
    if (killed) return;
    killed = true;
    OnKilled();
    if (fireCallbacks) Fire(&Hooks::onKill);
}

void TweenState::Release() {
    hooks.reset();
}

// ---- sequences ----

double SequenceState::LoopDuration() const {
    double d = intervalEnd;
    for (auto& it : items) d = std::max(d, it.at + (it.tween ? it.tween->FullDuration() : 0.0));
    return d;
}

double SequenceState::FullDuration() const {
    if (loops < 0) return kInfinite;
    return delay + LoopDuration() * std::max(1, loops);
}

bool SequenceState::Add(double at, std::shared_ptr<TweenState> t) {
    if (!t || t.get() == this || t->nested || t->killed) return false;
    // An endless tween would make LoopDuration infinite, and the timeline would have no end.
    if (t->loops < 0) {
        Log::Warning("tween with endless loops added to a sequence: it plays once");
        t->loops = 1;
    }
    t->nested = true;
    items.push_back(Item{at, std::move(t), nullptr});
    lastInsertAt = at;
    return true;
}

void SequenceState::RestartPass() {
    // Below zero, so that callbacks placed at 0 count as not yet passed and fire again.
    m_local = -1;
    for (auto& it : items) it.touched = it.atEnd = false;
}

void SequenceState::DriveItems(double x, bool forward) {
    for (size_t i = 0; i < items.size() && !killed; ++i) {
        Item& it = items[i];
        if (!it.tween) {
            // A callback fires when the play head passes its time going forward.
            if (forward && it.at <= x + kTimeEpsilon && !(it.at <= m_local + kTimeEpsilon)) Fire(it.callback);
            continue;
        }
        TweenState& t = *it.tween;
        if (t.killed) continue;
        double local = x - it.at;
        double full = t.FullDuration();
        // Not reached yet: driving it now would read its start value too early.
        if (!it.touched && local + kTimeEpsilon < 0) continue;
        // Held at its end, it is left alone, so it doesn't overwrite a later tween of the same
        // property.
        if (it.atEnd && local + kTimeEpsilon >= full) continue;
        t.GotoTime(std::clamp(local, 0.0, full), false);
        it.touched = true;
        it.atEnd = local + kTimeEpsilon >= full;
    }
    // Set after the loop, because the callback test above compares with the previous position.
    m_local = x;
}

void SequenceState::MoveTo(double x) {
    if (x + kTimeEpsilon < m_local) {
        // Going backward takes one step without stops, and callbacks stay silent.
        DriveItems(x, false);
        return;
    }
    // From 0.9 to 1.7, with one tween ending and another starting at 1, the head stops at 1 first,
    // so the earlier tween can reach its end before the next begins. Repeated stops do no harm.
    std::vector<double> stops;
    auto consider = [&](double b) {
        if (b > m_local + kTimeEpsilon && b < x - kTimeEpsilon) stops.push_back(b);
    };
    for (auto& it : items) {
        consider(it.at);
        if (it.tween) consider(it.at + it.tween->FullDuration());
    }
    std::sort(stops.begin(), stops.end());
    for (double b : stops) {
        DriveItems(b, true);
        if (killed) return;
    }
    DriveItems(x, true);
}

void SequenceState::GotoTime(double t, bool forceEnd) {
    if (killed) return;
    time = t;
    if (!forceEnd && t + kTimeEpsilon < delay) return;
    if (!TargetAlive()) {
        DoKill(false);
        return;
    }
    if (!started) {
        started = true;
        Fire(&Hooks::onStart);
        if (killed) return;
    }
    double len = LoopDuration();
    Progress p = Locate(std::max(0.0, t - delay), forceEnd, len);
    while (m_loopIndex < p.loopIndex && !killed) {
        // Finish the pass in its direction before the next loop begins.
        bool backward = loopType == LoopType::Yoyo && m_loopIndex % 2 == 1;
        MoveTo(backward ? 0.0 : len);
        ++m_loopIndex;
        ++loopsDone;
        Fire(&Hooks::onStepComplete);
        // Yoyo keeps m_local, as the head turns round where it stands.
        if (loopType == LoopType::Restart) RestartPass();
    }
    if (killed) return;
    MoveTo(len * static_cast<double>(Eased(p.phase)));
    if (killed) return;
    Fire(&Hooks::onUpdate);
    if (p.done) Finish();
}

void SequenceState::OnKilled() {
    // Nested tweens drop silently even when the sequence completes, so their own onKill doesn't
    // run.
    for (auto& it : items)
        if (it.tween) it.tween->DoKill(false);
}

void SequenceState::Release() {
    TweenState::Release();
    for (auto& it : items) {
        if (it.tween) it.tween->Release();
        it.callback = nullptr;
    }
}

void SequenceState::ForEachNested(const std::function<void(TweenState&)>& fn) {
    for (auto& it : items) {
        if (!it.tween) continue;
        // Parents come before their contents; the sequence itself isn't passed to fn.
        fn(*it.tween);
        it.tween->ForEachNested(fn);
    }
}

}  // namespace rf::detail
