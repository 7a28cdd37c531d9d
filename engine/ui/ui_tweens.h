#pragma once
// Tween shortcuts for the UI. Each targets the component it animates, so
// Tweens::Kill(&component) stops it and it ends quietly with its object.
#include "engine/math.h"
#include "engine/tween/tween.h"

namespace rf {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

Tween DOFade(CanvasGroup& group, float alpha, float duration);
// Images and texts fade through their colour's alpha.
Tween DOFade(Graphic& graphic, float alpha, float duration);
Tween DOColor(Graphic& graphic, Color to, float duration);
Tween DOFillAmount(Image& image, float to, float duration);
Tween DOAnchorPosX(RectTransform& rect, float to, float duration);

}  // namespace rf
