#pragma once
// A curve of keyframes with tangents, evaluated with cubic Hermite segments
// (the kind of curve an editor authors for easing and animation channels).
#include <vector>

namespace rf {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys);

    // Clamped to the first and last key outside their times; 0 when empty.
    float Evaluate(float time) const;
    float operator()(float time) const { return Evaluate(time); }

    void AddKey(float time, float value);
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    std::vector<Keyframe> m_keys;  // sorted by time
};

}  // namespace rf
