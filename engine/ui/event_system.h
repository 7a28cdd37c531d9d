#pragma once
// Routes pointer presses, drags and releases to the UI of the current world.
//
// The window and the headless runner feed every pointer event through the
// Inject calls, in screen pixels from the lower-left corner with y up; a
// window reports y down, so it converts once with FromWindowPixels.
//
// A press goes to the topmost raycast target under the pointer: canvases by
// sorting order, and inside a canvas later siblings and children over earlier
// ones and their parent. Inactive objects, disabled graphics, graphics with
// raycastTarget off, graphics under a canvas group that does not block
// raycasts and points clipped by a mask are passed over. The event goes to
// the first object, from the hit one up through its parents, with an enabled
// component implementing the handler interface; every such component on that
// object receives it. A click is a press and a release on the same target;
// drags go to the object that took the press.
#include <map>
#include <string>
#include <vector>

#include "engine/ui/pointer_events.h"

namespace rf {

class SceneObject;
class World;

class EventSystem {
public:
    static EventSystem* Current();

    // Movement (pixels) before a press turns into a drag.
    float pixelDragThreshold = 10;

    void InjectPointerDown(Vec2 screenPos, int pointerId = 0);
    void InjectPointerMove(Vec2 screenPos, int pointerId = 0);
    void InjectPointerUp(Vec2 screenPos, int pointerId = 0);

    // Window pixels (origin top-left, y down) to the screen pixels used here.
    static Vec2 FromWindowPixels(float x, float y);

    // The topmost raycast target at a screen point, or nullptr.
    SceneObject* RaycastTopmost(Vec2 screenPos) const;
    // Every raycast target at a screen point, topmost first.
    std::vector<SceneObject*> RaycastAll(Vec2 screenPos) const;

    bool IsPointerDown(int pointerId = 0) const;
    // The state of a pointer that is down, or nullptr.
    const PointerEventData* PointerData(int pointerId = 0) const;
    // Forgets every pointer (a new world, a test).
    void Reset();

private:
    std::map<int, PointerEventData> m_pointers;
};

}  // namespace rf
