#pragma once
// Which UI graphics lie under a screen point, and the order canvases draw in.
#include <functional>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/ui/rect.h"

namespace rf {

class Canvas;
class Graphic;
class SceneObject;
class World;

// Objects whose graphic takes a press at the screen point (pixels, lower-left
// origin, y up), topmost first.
std::vector<SceneObject*> UIRaycastAll(const World& world, Vec2 screenPos);
SceneObject* UIRaycastTopmost(const World& world, Vec2 screenPos);

// Every enabled graphic on an active object, in draw order (the first is
// drawn first, at the bottom): canvases by sorting order, then parents before
// children and earlier siblings before later ones.
void ForEachGraphicInDrawOrder(const World& world, const std::function<void(Canvas&, Graphic&)>& visit);

// The clipping rectangle (canvas units) that the masks above an object impose,
// or nothing when no mask clips it.
std::optional<Rect> ClipRectOf(const SceneObject& object);

}  // namespace rf
