#pragma once
// The current pointer state, as the game polls it. The event system keeps it
// up to date from the pointer events fed to it.
#include "engine/math.h"

namespace rf {

class Input {
public:
    // Screen pixels from the lower-left corner, y up: where the pointer that
    // moved last is (the last known place once it is released).
    static Vec2 mousePosition();
    // Pointers (fingers, mouse buttons) held down now.
    static int touchCount();
    static bool GetMouseButton(int button);
    // True during the frame that follows the press (or release) of that button.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Fed by the event system.
    static void SetPointer(int pointerId, Vec2 position, bool down);
    static void Reset();
};

}  // namespace rf
