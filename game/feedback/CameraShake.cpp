/*
 * One routine, Shake, does the work, reading the public fields afresh each frame, so a ShakeCamera
 * call made during a shake changes those fields and the running loop picks them up. Strength and
 * remaining duration shrink together until the duration reaches 0.01. ShakeIt relies on the
 * defaults that Start captures, so it needs Start to have run.
 */
#include "game/feedback/CameraShake.h"

#include "engine/scene3d/scene_tweens.h"

namespace rf {
namespace {
Quat Nlerp(Quat a, Quat b, float t) {
    // A quaternion and its negation are the same rotation; flipping b keeps the blend on the
    // shorter arc.
    if (Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
}
}  // namespace

void CameraShake::Start() {
    if (debugMode) ShakeCamera();
    defaultShake = shakeAmount;
    defaultDuration = shakeDuration;
    cameraXRot = transform().eulerAngles().x;
}

void CameraShake::ShakeIt() {
    // The overload called below adds to both fields, so zeroing them first makes repeated calls
    // restart the default shake instead of building up.
    shakeAmount = 0;
    shakeDuration = 0;
    ShakeCamera(defaultShake, defaultDuration);
}

void CameraShake::ShakeCamera(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration += duration;
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    if (!isRunning) StartRoutine(Shake());
}

void CameraShake::ShakeCamera() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    if (!isRunning) StartRoutine(Shake());
}

void CameraShake::SetFlashActive(bool active) {
    if (Flash) Flash->gameObject().SetActive(active);
}

Routine CameraShake::Shake() {
    isRunning = true;
    if (Flash) {
        SetFlashActive(true);
        Flash->color = Color{1, 1, 1, 1};
        // The callback holds its own reference and tests it, since the picture may be gone when
        // the fade ends.
        Ref<PictureRenderer> flash = Flash;
        Tweens::NewSequence()
            .Append(DOColor(*Flash, Color{1, 1, 1, 0.5f}, 0.6f))
            .AppendCallback([flash] {
                if (flash) flash->gameObject().SetActive(false);
            })
            .SetUpdate(true)
            .SetTarget(Flash.Get());
    }
    while (shakeDuration > 0.01f) {
        float a = Random::insideUnitSphere().y * shakeAmount;
        shakePercentage = startDuration > 0 ? shakeDuration / startDuration : 0;
        // Computed from the starting strength, not from the last value, so it falls in step with
        // the duration: start strength 2 with half the duration left gives 1.
        shakeAmount = shakePercentage * startAmount;
        // Removes a share of what is left, about 9% a frame at 60 frames a second. A duration of 1
        // thus passes 0.01 after roughly 0.8 seconds; the small threshold ends the long tail.
        shakeDuration = Mathf::Lerp(shakeDuration, 0, Mathf::Clamp01(Time::deltaTime * 5.5f));
        Quat target = Quat::Euler(cameraXRot, a, 0);
        if (smooth)
            transform().localRotation =
                Nlerp(transform().localRotation, target, Mathf::Clamp01(Time::deltaTime * smoothAmount));
        else
            transform().localRotation = target;
        co_await NextFrame{};
    }
    SetFlashActive(false);
    isRunning = false;
}

}  // namespace rf
