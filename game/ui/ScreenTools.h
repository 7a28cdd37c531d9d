#pragma once
// Small operations the screens share.
#include <string>

#include "engine/engine.h"

namespace rf {

class Animation;

namespace screens {

// Shows or hides an object; nothing when it is gone.
inline void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
inline bool IsShown(const Ref<SceneObject>& object) {
    return object && object->activeSelf();
}

// Restarts the player's default clip from its first frame.
void PlayFromStart(Animation& animation);
// Stops and rewinds the player and disables it.
void StopAtStart(Animation& animation);

}  // namespace screens
}  // namespace rf
