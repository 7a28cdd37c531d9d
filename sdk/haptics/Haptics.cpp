#include "sdk/haptics/Haptics.h"

namespace rf {
namespace {
struct HapticsState {
    std::vector<HapticRequest> requests;
    size_t total = 0;
    std::function<void(const HapticRequest&)> hook;
};
HapticsState& St() {
    static HapticsState s;
    return s;
}
void Record(HapticRequest r, bool rumble) {
    auto& kept = St().requests;
    if (kept.size() >= Haptics::Kept) kept.erase(kept.begin());
    kept.push_back(r);
    ++St().total;
    if (rumble && St().hook) St().hook(r);
}
}  // namespace

std::string Haptics::Name(HapticPattern p) {
    switch (p) {
        case HapticPattern::Selection: return "selection";
        case HapticPattern::Success: return "success";
        case HapticPattern::Warning: return "warning";
        case HapticPattern::Failure: return "failure";
        case HapticPattern::LightImpact: return "light";
        case HapticPattern::MediumImpact: return "medium";
        case HapticPattern::HeavyImpact: return "heavy";
        case HapticPattern::RigidImpact: return "rigid";
        case HapticPattern::SoftImpact: return "soft";
    }
    return "unknown";
}

void Haptics::Haptic(HapticPattern pattern, bool, Component*, bool rumble) {
    float strength = pattern == HapticPattern::HeavyImpact || pattern == HapticPattern::Failure ? 1.f : 0.4f;
    Record({Name(pattern), strength, 0.5f, 0.05f}, rumble);
}

void Haptics::ContinuousHaptic(float intensity, float sharpness, float duration, HapticPattern, Component*,
                               bool rumble) {
    Record({"continuous", intensity, sharpness, duration}, rumble);
}

const std::vector<HapticRequest>& Haptics::Requests() { return St().requests; }
std::vector<std::string> Haptics::PatternNames() {
    std::vector<std::string> out;
    for (auto& r : St().requests) out.push_back(r.pattern);
    return out;
}
size_t Haptics::Total() { return St().total; }
void Haptics::Clear() {
    St().requests.clear();
    St().total = 0;
}
void Haptics::SetRumbleHook(std::function<void(const HapticRequest&)> hook) { St().hook = std::move(hook); }

}  // namespace rf
