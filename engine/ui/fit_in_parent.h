#pragma once
// Shrinks a rectangle uniformly (about its pivot) when it does not fit inside its parent: a
// popup's window laid out for a tall screen, shown on a short one (a phone on its side), is
// then seen and pressed whole instead of running off the top and bottom. One that fits is left
// at its own size; one that must shrink keeps a margin to the parent's edges. Never grows.
#include "engine/scene.h"

namespace rf {

class FitInParent : public Component {
public:
    float margin = 12;  // units kept to the parent's edges once shrunk
    // Units along the parent's top kept clear on a tall canvas, where a row of controls stands
    // over the popups (a phone on its side puts them in side columns instead).
    float clearTop = 0;

    // The scale at which a rectangle of `size`, offset from its parent's centre by `offset`,
    // lies inside a parent of `room`.
    static float ScaleFor(Vec2 size, Vec2 offset, Vec2 room, float margin);

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();

private:
    float m_scale = 1;
};

}  // namespace rf
