#pragma once
// Jolts the camera's yaw for a short, decaying time and flashes a white overlay.
#include "engine/engine.h"
#include "engine/scene3d/picture_renderer.h"

namespace rf {

class CameraShake : public Component {
public:
    Ref<PictureRenderer> Flash;
    bool debugMode = false;
    float shakeAmount = 0;
    float shakeDuration = 0;  // decays every frame; not a count of seconds
    float shakePercentage = 0;
    float startAmount = 0;
    float startDuration = 0;
    bool isRunning = false;
    bool smooth = false;
    float smoothAmount = 5;
    float defaultShake = 0;
    float defaultDuration = 0;
    float cameraXRot = 0;

    void ShakeIt();
    void ShakeCamera(float amount, float duration);

    void Start() override;

private:
    void ShakeCamera();
    Routine Shake();
    void SetFlashActive(bool active);
};

}  // namespace rf
