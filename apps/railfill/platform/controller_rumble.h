#pragma once
// The haptics of the game on a game controller: each pattern the haptics
// library is asked for becomes a short rumble of the attached controllers.
#include <SDL.h>

#include <cstdint>
#include <map>

#include "sdk/haptics/Haptics.h"

namespace rf {

struct Rumble {
    uint16_t low = 0, high = 0;  // motor strengths, 0 to 65535
    uint32_t milliseconds = 0;
};
// The rumble that stands for a haptic pattern.
Rumble RumbleFor(const HapticRequest& request);

class ControllerRumble {
public:
    // Opens the controllers already attached and hooks the haptics library.
    ControllerRumble();
    // Unhooks and closes them.
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // Controllers plugged in or out; true when the event was one of those.
    bool Handle(const SDL_Event& event);
    int ControllerCount() const { return static_cast<int>(m_controllers.size()); }
    // Rumbles every attached controller for one request.
    void Play(const HapticRequest& request);

private:
    void Open(int deviceIndex);

    std::map<SDL_JoystickID, SDL_GameController*> m_controllers;
};

}  // namespace rf
