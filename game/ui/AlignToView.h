#pragma once
// A billboard: every frame the object takes the rotation of its camera.
#include "engine/engine.h"
#include "engine/scene3d/camera.h"

namespace rf {

class AlignToView : public Component {
public:
    // When unset, the scene's main camera, remembered from then on.
    Ref<Camera> AlignToCamera;

    void Update() override;
};

}  // namespace rf
