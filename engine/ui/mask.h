#pragma once
// Clipping of the children to the object's rectangle. Presses outside the
// rectangle do not reach the children either; drawing is the renderer's.
#include "engine/scene.h"

namespace rf {

// Clips to the rectangle of the object's graphic (drawn or not).
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

// Clips to the object's rectangle, without a graphic.
class RectMask2D : public Component {};

}  // namespace rf
