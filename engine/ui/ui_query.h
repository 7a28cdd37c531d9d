#pragma once
// Finding UI objects the way a player sees them, for scripted taps and checks.
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/ui/rect.h"

namespace rf {

class SceneObject;
class World;

struct UITarget {
    SceneObject* object = nullptr;
    Vec2 screenCenter;          // screen pixels, lower-left origin, y up
    Rect screenRect;            // its bounds, in the same pixels
    bool visible = false;       // drawn: a graphic at or below it with non-zero alpha
    bool interactable = false;  // its button (if any) takes clicks
    // A press at the centre lands on this object or one of its children.
    bool hitTarget = false;
};

// The topmost active UI object with this name on any canvas (the one drawn
// last), or nothing.
std::optional<UITarget> FindUITarget(const World& world, const std::string& name);
// The same description for a given object under a canvas.
UITarget DescribeUITarget(SceneObject& object);

}  // namespace rf
