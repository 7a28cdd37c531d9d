#pragma once
// Stand-in for the haptics library: named impact and notification patterns and
// continuous haptics. It records every pattern asked (for the runner's dump and
// tests) and hands each to a rumble hook (the window drives a game controller).
#include <functional>
#include <string>
#include <vector>

namespace rf {
class Component;

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

struct HapticRequest {
    std::string pattern;  // "soft", "heavy", "warning", "failure", "light", "continuous", ...
    float intensity = 0, sharpness = 0, duration = 0;
};

class Haptics {
public:
    // `host` runs the library's timed work; `rumble` also asks attached controllers.
    static void Haptic(HapticPattern pattern, bool defaultToRegularVibrate, Component* host, bool rumble = true);
    static void ContinuousHaptic(float intensity, float sharpness, float duration, HapticPattern fallbackOldiOS,
                                 Component* host, bool rumble = true);

    static const std::vector<HapticRequest>& Requests();
    static std::vector<std::string> PatternNames();
    static void Clear();
    // Called for every request; the window plays a short rumble on a game controller.
    static void SetRumbleHook(std::function<void(const HapticRequest&)> hook);
    static std::string Name(HapticPattern pattern);
};

}  // namespace rf
