#pragma once
// An animation clip: a length, a wrap mode, a pose for every moment (curves on
// the object's transforms and/or a sampler function) and events that call
// named operations of the animated object's components.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"

namespace rf {

class SceneObject;

enum class WrapMode {
    Once,          // plays to the end, shows the last pose and stops
    Loop,          // starts over at the end
    ClampForever,  // plays to the end and keeps playing the last pose
};

// At `time` seconds into the clip, the first component of the animated object
// that registered `functionName` (Component::RegisterInvokable) runs it.
struct ClipEvent {
    float time = 0;
    std::string functionName;
};

// Which value of a transform a curve drives.
enum class ClipProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name_, float length_, WrapMode wrap = WrapMode::Once)
        : name(std::move(name_)), length(length_), wrapMode(wrap) {}

    std::string name;
    float length = 1;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    // A looping idle motion that only keeps a waiting screen alive: it rests at its first pose
    // while Motion::AmbientHeld() (engine/motion.h).
    bool ambient = false;
    // Applies the pose at t seconds (0..length) to the animated object.
    std::function<void(SceneObject&, float)> sampler;
    std::vector<ClipEvent> events;

    void AddEvent(float time, std::string functionName);
    // A curve on the object (empty path) or on a descendant ("Body/Wheel").
    void SetCurve(std::string path, ClipProperty property, AnimationCurve curve);

    // Applies curves, then the sampler. Failures are logged.
    void SampleAnimation(SceneObject& object, float time) const;

    static std::shared_ptr<AnimationClip> Create(std::string name, float length,
                                                 WrapMode wrap = WrapMode::Once);

private:
    struct Binding {
        std::string path;
        ClipProperty property;
        AnimationCurve curve;
    };
    std::vector<Binding> m_curves;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

namespace detail {
// The play head of one clip: advances time by the wrap mode and collects the
// events passed on the way, each once per pass, in time order.
struct ClipCursor {
    float time = 0;
    int loops = 0;      // completed loops of a looping clip
    bool fresh = true;  // an event exactly at `time` is still due
    // Returns true when a non-looping clip reached its end in this step.
    bool Advance(const AnimationClip& clip, WrapMode wrap, float delta, std::vector<ClipEvent>& passed);
    void Reset(float t = 0) {
        time = t;
        loops = 0;
        fresh = true;
    }
};
// Calls each event on the first component of object that has its operation.
void FireClipEvents(SceneObject& object, const std::string& clipName, const std::vector<ClipEvent>& events,
                    const std::function<bool()>& stillValid);
}  // namespace detail

}  // namespace rf
