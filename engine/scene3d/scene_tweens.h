#pragma once
// Tween shortcuts for cameras, pictures and materials.
#include "engine/scene3d/camera.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/picture_renderer.h"
#include "engine/tween/tween.h"

namespace rf {

Tween DOFieldOfView(Camera& camera, float to, float duration);
Tween DOColor(PictureRenderer& picture, Color to, float duration);
Tween DOFade(PictureRenderer& picture, float alpha, float duration);
// Material tweens keep the material alive while they run; the id is the material.
Tween DOColor(const MaterialPtr& material, Color to, float duration);
Tween DOFade(const MaterialPtr& material, float alpha, float duration);

}  // namespace rf
