/*
 * Combines the group switches that apply to an object by walking from it to the root. The three
 * queries share ForEachGroup, and an object with no enabled group at or above it gets the neutral
 * answer: alpha 1, or true.
 */
#include "engine/ui/canvas_group.h"

namespace rf {
namespace {
// Visits the enabled groups from the object up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const SceneObject& object, F&& fn) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            fn(*g);
            if (g->ignoreParentGroups) stop = true;
        }
        // Tested after the whole object, so other groups beside the ignoring one still count.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace rf
