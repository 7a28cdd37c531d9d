/*
 * Keeps keyframes sorted by time and interpolates between the two neighbours of the asked time.
 * Evaluate relies on that order for its binary search, so both the constructor and AddKey maintain
 * it.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>

namespace rf {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // Keys with equal times keep their given order, which makes a step: between other keys, values
    // 0 then 5 at time 1 approach 0 before it and give 5 from it on.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(float time, float value) {
    AddKey(Keyframe{time, value, 0, 0});
}

void AnimationCurve::AddKey(Keyframe key) {
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    m_keys.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // The two clamps above leave a time strictly inside the keys, so both this key and the one
    // before it exist.
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, hence the factor dt below. At s = 0.5 the weights are
    // 0.5, 0.125, 0.5 and -0.125, so flat tangents give the mean of both values.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

}  // namespace rf
