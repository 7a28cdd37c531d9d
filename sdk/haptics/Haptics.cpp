#include "sdk/haptics/Haptics.h"

namespace rf {
namespace {
struct HapticsState {
    // The kept requests are those from `first` on. The ones before it are dropped in one go once
    // there are as many as are kept, so a request costs the same however many came before, and
    // the room for both halves is taken once, so none costs an allocation.
    std::vector<HapticRequest> requests;
    size_t first = 0;
    size_t total = 0;
    std::function<void(const HapticRequest&)> hook;
    HapticsState() { requests.reserve(2 * Haptics::Kept); }
};
HapticsState& St() {
    static HapticsState s;
    return s;
}
void Record(HapticRequest r, bool rumble) {
    HapticsState& s = St();
    if (s.requests.size() - s.first >= Haptics::Kept) ++s.first;
    if (s.first == Haptics::Kept) {
        s.requests.erase(s.requests.begin(), s.requests.begin() + static_cast<std::ptrdiff_t>(s.first));
        s.first = 0;
    }
    s.requests.push_back(r);
    ++s.total;
    if (rumble && s.hook) s.hook(r);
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

std::span<const HapticRequest> Haptics::Requests() { return std::span(St().requests).subspan(St().first); }
std::vector<std::string> Haptics::PatternNames() {
    std::vector<std::string> out;
    for (const HapticRequest& r : Requests()) out.push_back(r.pattern);
    return out;
}
size_t Haptics::Total() { return St().total; }
void Haptics::Clear() {
    St().requests.clear();
    St().first = 0;
    St().total = 0;
}
void Haptics::SetRumbleHook(std::function<void(const HapticRequest&)> hook) { St().hook = std::move(hook); }

}  // namespace rf
