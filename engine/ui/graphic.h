#pragma once
// Something a canvas draws: a colour, and whether it takes presses.
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/scene3d/material.h"

namespace rf {

class RectTransform;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // When false, presses pass through to whatever lies below.
    bool raycastTarget = true;
    // A custom material, or none for the UI's default. A material carrying
    // "_RoundRadius" (with "_Width" and "_Height") draws the rectangle with
    // rounded corners.
    MaterialPtr material;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // A multiplier set by the control that owns this graphic (a button's
    // pressed or disabled tint); it leaves `color` as the game set it.
    Color tint() const { return m_tint; }
    void SetTint(Color c) { m_tint = c; }

    // The colour to draw with: color × tint, alpha also times the canvas groups above.
    Color DrawColor() const;
    RectTransform* rectTransform() const;
    // Drawn at all: enabled on an active object, under groups that are not fully transparent.
    bool IsVisible() const;

    void Awake() override;

private:
    Color m_tint{1, 1, 1, 1};
};

}  // namespace rf
