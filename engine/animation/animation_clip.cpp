/*
 * Poses an object from a clip and moves a play head through it. ClipCursor::Advance steps the time
 * by the wrap mode and gathers copies of the events passed, SampleAnimation applies the pose for a
 * given time, and FireClipEvents runs the gathered events on the object's components. The cursor's
 * fresh flag carries over between steps and decides whether an event exactly at the current time
 * is still due.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/motion.h"
#include "engine/scene.h"

namespace rf {
namespace {
// Tolerance in seconds for time comparisons, so that rounding in summed frame times doesn't lose
// an event at the edge of a step.
constexpr float kEps = 1e-5f;

// Events in the pass from `from` to `to`; `from` itself only when fresh.
void Collect(const AnimationClip& clip, float from, float to, bool fresh, std::vector<ClipEvent>& out) {
    size_t first = out.size();
    for (auto& e : clip.events) {
        // A step leaves out its start and includes its end, so neighbouring steps don't fire an
        // event twice: one at 0.5 fires in the step 0.4 to 0.5 and is left out of 0.5 to 0.6.
        bool afterStart = fresh ? e.time + kEps >= from : e.time > from + kEps;
        if (afterStart && e.time <= to + kEps) out.push_back(e);
    }
    // Sorts only what this pass added, since earlier passes of the same step must stay in front.
    // Being stable, it keeps events with equal times in the order they were added.
    std::stable_sort(out.begin() + static_cast<long>(first), out.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}
}  // namespace

void AnimationClip::AddEvent(float time, std::string functionName) {
    events.push_back(ClipEvent{time, std::move(functionName)});
}

// Keeps one curve per path and property: setting the same pair again replaces the curve.
void AnimationClip::SetCurve(std::string path, ClipProperty property, AnimationCurve curve) {
    for (auto& b : m_curves) {
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    m_curves.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::SampleAnimation(SceneObject& object, float time) const {
    if (ambient && Motion::AmbientHeld()) time = 0;
    try {
        for (auto& b : m_curves) {
            // The path is looked up at every sample, and a curve whose descendant isn't found is
            // skipped.
            Transform* t = b.path.empty() ? &object.transform() : object.transform().Find(b.path);
            if (!t) continue;
            float v = b.curve.Evaluate(time);
            switch (b.property) {
                case ClipProperty::LocalPositionX:
                    t->localPosition.x = v;
                    break;
                case ClipProperty::LocalPositionY:
                    t->localPosition.y = v;
                    break;
                case ClipProperty::LocalPositionZ:
                    t->localPosition.z = v;
                    break;
                case ClipProperty::LocalScaleX:
                    t->localScale.x = v;
                    break;
                case ClipProperty::LocalScaleY:
                    t->localScale.y = v;
                    break;
                case ClipProperty::LocalScaleZ:
                    t->localScale.z = v;
                    break;
                case ClipProperty::LocalEulerX:
                case ClipProperty::LocalEulerY:
                case ClipProperty::LocalEulerZ: {
                    // Reads all three angles and replaces one, so that curves on different axes
                    // build on each other's result.
                    Vec3 e = t->localEulerAngles();
                    (b.property == ClipProperty::LocalEulerX   ? e.x
                     : b.property == ClipProperty::LocalEulerY ? e.y
                                                               : e.z) = v;
                    t->SetLocalEulerAngles(e);
                    break;
                }
            }
        }
        // Runs after the curves, so it can override them. If it throws, the curve values already
        // written stay.
        if (sampler) sampler(object, time);
    } catch (const std::exception& e) {
        Log::Error("animation clip '" + name + "' on " + object.name + " failed: " + e.what());
    }
}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, WrapMode wrap) {
    return std::make_shared<AnimationClip>(std::move(name), length, wrap);
}

namespace detail {

bool ClipCursor::Advance(const AnimationClip& clip, WrapMode wrap, float delta,
                         std::vector<ClipEvent>& passed) {
    float len = clip.length;
    // Clears fresh, so an event exactly at the new time isn't due when play turns forward again,
    // while later ones fire once more.
    if (delta < 0) {  // played backwards: no events
        time = std::max(0.f, time + delta);
        fresh = false;
        return false;
    }
    // Must come before the loop below, which would never end with a length of 0 because
    // subtracting it leaves the remaining time unchanged.
    if (len <= 0) {
        if (fresh) Collect(clip, 0, 0, true, passed);
        fresh = false;
        time = 0;
        return wrap == WrapMode::Once;
    }
    float from = time, to = time + delta;
    if (wrap == WrapMode::Loop) {
        // One turn for each pass the step touches. With length 1, time 0.9 and delta 1.3, it
        // collects 0.9 to 1, then 0 to 1, then 0 to 0.2, ending at time 0.2 with loops raised by
        // 2.
        for (;;) {
            if (to + kEps < len) {
                Collect(clip, from, to, fresh, passed);
                fresh = false;
                time = to;
                return false;
            }
            Collect(clip, from, len, fresh, passed);
            ++loops;
            to = std::max(0.f, to - len);
            from = 0;
            fresh = true;  // the next pass begins at 0, which counts
            time = 0;
            // The step ended on the seam: events at 0 are collected now, and fresh is cleared so
            // the next step doesn't repeat them.
            if (to <= kEps) {
                Collect(clip, 0, 0, true, passed);
                fresh = false;
                return false;
            }
        }
    }
    // Once the head rests at the end, every further step returns true again but collects no
    // events, because fresh is false and the start is left out.
    bool reached = to + kEps >= len;
    float end = reached ? len : to;
    Collect(clip, from, end, fresh, passed);
    fresh = false;
    time = end;
    return reached;
}

void FireClipEvents(SceneObject& object, const std::string& clipName, const std::vector<ClipEvent>& events,
                    const std::function<bool()>& stillValid) {
    Ref<SceneObject> alive(&object);
    for (const ClipEvent& ev : events) {
        const ClipEvent* e = &ev;
        // Checked before each event, because the previous receiver may have destroyed the object
        // or changed what is playing; the remaining events are then dropped.
        if (!alive || (stillValid && !stillValid())) return;
        bool handled = false;
        for (size_t i = 0; i < object.Components().size() && !handled; ++i) {
            Component* c = object.Components()[i].get();
            if (!c->HasNamed(e->functionName)) continue;
            // Set before the call, so a receiver that throws still counts: no other component is
            // tried and the missing receiver warning isn't logged.
            handled = true;
            try {
                c->CallNamed(e->functionName);
            } catch (const std::exception& ex) {
                Log::Error("animation event '" + e->functionName + "' on " + object.name +
                           " failed: " + ex.what());
            }
        }
        if (!handled)
            Log::Warning("animation event '" + e->functionName + "' of clip '" + clipName + "' on " +
                         object.name + " has no receiver");
    }
}

}  // namespace detail
}  // namespace rf
