#pragma once
// Stand-in for the haptics library: named impact and notification patterns and
// continuous haptics. It keeps the latest patterns asked and a count of all (for the
// runner's dump and tests), bounded so a long session does not grow it, and hands
// each to a rumble hook (the window drives a game controller).
#include <functional>
#include <span>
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

    // How many of the latest requests are kept: far more than one level asks.
    static constexpr size_t Kept = 1000;
    // The latest requests, oldest first, and their names.
    static std::span<const HapticRequest> Requests();
    static std::vector<std::string> PatternNames();
    // Every request since the last Clear, including those no longer kept.
    static size_t Total();
    static void Clear();
    // Called for every request; the window plays a short rumble on a game controller.
    static void SetRumbleHook(std::function<void(const HapticRequest&)> hook);
    static std::string Name(HapticPattern pattern);
};

}  // namespace rf
