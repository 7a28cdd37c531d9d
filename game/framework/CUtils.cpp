/*
 * Helpers without state of their own; the fade alone spans frames, as a routine the caller must
 * start.
 */
#include "game/framework/CUtils.h"

#include <algorithm>
#include <cctype>

#include "engine/device.h"
#include "game/framework/TransformExtension.h"

namespace rf {

Routine CUtils::Fade(CanvasGroup& group, float alpha, float duration) {
    // The group can be destroyed between frames, so the routine keeps a checked reference and
    // tests it after each wait instead of using the parameter.
    Ref<CanvasGroup> target(&group);
    float elapsed = 0;
    float start = group.alpha();
    while (elapsed < duration) {
        elapsed += Time::deltaTime;
        if (!target) co_return;
        target->SetAlpha(Mathf::Lerp(start, alpha, elapsed / duration));
        co_await EndOfFrame{};
    }
    // The last step may overshoot the duration, and a duration of 0 skips the loop, so the exact
    // target is set here.
    if (target) target->SetAlpha(alpha);
}

void CUtils::SetSpriteOpacityWithChildren(SceneObject* object, float opacity) {
    if (!object) return;
    if (auto* r = object->GetComponent<PictureRenderer>()) SetOpacity(*r, opacity);
    for (const auto& child : object->Children())
        if (auto* r = child->GetComponent<PictureRenderer>()) SetOpacity(*r, opacity);
}

bool CUtils::IsIpad() {
    std::string model = Device::Profile().model;
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    model.erase(model.begin(), std::find_if_not(model.begin(), model.end(), blank));
    // The reverse search finds the last non-blank character and base() gives the position after
    // it, so " iPad8,1 " ends up as "ipad8,1".
    model.erase(std::find_if_not(model.rbegin(), model.rend(), blank).base(), model.end());
    std::transform(model.begin(), model.end(), model.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return model.rfind("ipad", 0) == 0;
}

std::vector<SceneObject*> CUtils::GetAllSceneObjects(Transform& root) {
    std::vector<SceneObject*> out;
    for (Transform* t : TransformExtension::GetAllChildren(root)) out.push_back(&t->gameObject());
    return out;
}

}  // namespace rf
