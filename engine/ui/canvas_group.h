#pragma once
// Alpha and input switches for a whole subtree.
#include <algorithm>

#include "engine/scene.h"

namespace rf {

class CanvasGroup : public Component {
public:
    // Whether buttons below take clicks. A non-interactable group still
    // covers what lies beneath it.
    bool interactable = true;
    // When false, presses pass through every graphic below (unless a group
    // further down ignores its parents).
    bool blocksRaycasts = true;
    // This group's settings stand alone instead of combining with the groups above.
    bool ignoreParentGroups = false;

    float alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = std::clamp(a, 0.f, 1.f); }

    // The product of the alphas of the enabled groups at and above the object.
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

private:
    float m_alpha = 1;
};

}  // namespace rf
