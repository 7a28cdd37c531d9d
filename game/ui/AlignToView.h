#pragma once
// A billboard: every frame the object takes the rotation of its camera.
#include "engine/engine.h"

namespace rf {

class AlignToView : public Component {
public:
    // The camera's object; when unset, the scene's main camera (the first
    // active object tagged "MainCamera"), remembered from then on.
    Ref<SceneObject> AlignToCamera;

    void Update() override;
};

}  // namespace rf
