/*
 * Turns haptic requests into rumble on the attached game controllers. The constructor opens what
 * is plugged in and sets a hook that leads each request to Play, which converts it once and sends
 * it to every open controller. Device events passed to Handle keep the map of open controllers up
 * to date.
 */
#include "apps/railfill/platform/controller_rumble.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace rf {

namespace {
uint16_t Strength(float v) {
    // Clamping first keeps the product within 16 bits; 0.5 becomes 32768.
    return static_cast<uint16_t>(std::lround(std::clamp(v, 0.f, 1.f) * 65535.f));
}
}  // namespace

Rumble RumbleFor(const HapticRequest& r) {
    struct Shape {
        const char* pattern;
        float low, high;
        uint32_t ms;
    };
    // Impacts are short knocks (heavy ones on the big motor), notifications longer buzzes.
    static const Shape shapes[] = {
        {"selection", 0.05f, 0.30f, 25}, {"light", 0.15f, 0.35f, 40},    {"medium", 0.35f, 0.50f, 60},
        {"heavy", 0.80f, 0.70f, 90},     {"rigid", 0.30f, 0.90f, 40},    {"soft", 0.30f, 0.15f, 60},
        {"success", 0.40f, 0.70f, 160},  {"warning", 0.60f, 0.60f, 140}, {"failure", 0.90f, 0.90f, 220},
    };
    if (r.pattern == "continuous") {
        uint32_t ms = static_cast<uint32_t>(std::lround(std::clamp(r.duration, 0.f, 5.f) * 1000.f));
        // Sharpness moves the force from the low motor to the high one: at intensity 1, sharpness
        // 0 gives 1 and 0.5, sharpness 1 gives 0.5 and 1. The time is held between 20 ms and 5 s.
        return {Strength(r.intensity * (1 - r.sharpness * 0.5f)),
                Strength(r.intensity * (0.5f + r.sharpness * 0.5f)), std::max<uint32_t>(ms, 20)};
    }
    for (const Shape& s : shapes)
        if (r.pattern == s.pattern) return {Strength(s.low), Strength(s.high), s.ms};
    // An unknown pattern still gives a mild knock.
    return {Strength(0.3f), Strength(0.3f), 50};
}

ControllerRumble::ControllerRumble() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
    Haptics::SetRumbleHook([this](const HapticRequest& r) { Play(r); });
}

ControllerRumble::~ControllerRumble() {
    // The hook holds this object's address, so it goes before the controllers are closed.
    Haptics::SetRumbleHook(nullptr);
    for (auto& [id, c] : m_controllers) SDL_GameControllerClose(c);
}

void ControllerRumble::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // A device can be announced after the constructor opened it. SDL counts opens, so this close
    // only undoes the second one.
    if (m_controllers.count(id)) {
        SDL_GameControllerClose(c);
        return;
    }
    m_controllers[id] = c;
    Log::Info(std::string("window: game controller \"") +
              (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?") +
              "\" attached; it rumbles for haptics");
}

bool ControllerRumble::Handle(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        Open(e.cdevice.which);
        return true;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        // For a removal, which is the instance id, the map's key; for an arrival it is a device
        // index.
        auto it = m_controllers.find(e.cdevice.which);
        if (it != m_controllers.end()) {
            SDL_GameControllerClose(it->second);
            m_controllers.erase(it);
        }
        return true;
    }
    return false;
}

void ControllerRumble::Play(const HapticRequest& request) {
    if (m_controllers.empty()) return;
    Rumble r = RumbleFor(request);
    for (auto& [id, c] : m_controllers) SDL_GameControllerRumble(c, r.low, r.high, r.milliseconds);
}

}  // namespace rf
