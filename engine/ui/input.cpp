/*
 * Stores pointer state for polling in one process-wide record that SetPointer writes and the
 * queries read. Presses and releases are kept as frame numbers and compared with Time::frameCount,
 * so they expire by themselves as frames advance.
 */
#include "engine/ui/input.h"

#include <map>

#include "engine/time.h"

namespace rf {
namespace {
struct PointerSlot {
    bool down = false;
    int downFrame = -1;  // the frame in which the change is seen
    int upFrame = -1;
};
struct InputState {
    Vec2 position;
    std::map<int, PointerSlot> pointers;
};
InputState& State() {
    static InputState s;
    return s;
}
}  // namespace

Vec2 Input::mousePosition() {
    return State().position;
}

int Input::touchCount() {
    int n = 0;
    // Released pointers keep their slot until Reset, so the map's size would count too many.
    for (auto& [id, p] : State().pointers) n += p.down ? 1 : 0;
    return n;
}

bool Input::GetMouseButton(int button) {
    auto it = State().pointers.find(button);
    return it != State().pointers.end() && it->second.down;
}

bool Input::GetMouseButtonDown(int button) {
    auto it = State().pointers.find(button);
    return it != State().pointers.end() && it->second.downFrame == Time::frameCount;
}

bool Input::GetMouseButtonUp(int button) {
    auto it = State().pointers.find(button);
    return it != State().pointers.end() && it->second.upFrame == Time::frameCount;
}

void Input::SetPointer(int pointerId, Vec2 position, bool down) {
    InputState& s = State();
    s.position = position;
    PointerSlot& p = s.pointers[pointerId];
    // Events arrive between frames: the next frame is the one that sees them.
    if (down && !p.down) p.downFrame = Time::frameCount + 1;
    // p.down still holds the earlier state here, so a repeated release does not move upFrame. A
    // release recorded at frame 41 is seen by GetMouseButtonUp at frame 42.
    if (!down && p.down) p.upFrame = Time::frameCount + 1;
    p.down = down;
}

void Input::Reset() {
    State() = InputState{};
}

}  // namespace rf
