#pragma once
// Tween shortcuts on a Transform, the ones the game uses. Each one targets the transform, so
// Tweens::Kill(&transform) stops it and it dies quietly with its object.
// Move and rotate without "Local" work in world space.
#include "engine/math.h"
#include "engine/tween/tween.h"

namespace rf {

class Transform;

enum class RotateMode {
    Fast,           // each angle the short way round (never more than 180°)
    FastBeyond360,  // from the current angles to the given ones as written (720 spins twice)
};

Tween DOMove(Transform& t, Vec3 to, float duration);
Tween DOMoveX(Transform& t, float to, float duration);
Tween DOMoveY(Transform& t, float to, float duration);
Tween DOLocalMoveY(Transform& t, float to, float duration);  // the frame benchmark's tween
Tween DOLocalMoveZ(Transform& t, float to, float duration);

// Euler angles in degrees. With SetRelative the angles are added to the current ones.
Tween DORotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);

// Local scale.
Tween DOScale(Transform& t, float to, float duration);
Tween DOScale(Transform& t, Vec3 to, float duration);

// Shakes around the local position at the start and back to it exactly at the end. vibrato: shakes per
// second; randomness 0..180: how far each shake may turn from the opposite of
// the last one (0 swings back and forth on one line); fadeOut: the strength
// dies down linearly. Directions come from the shared rf::Random, drawn when
// the tween is made. Linear by default.
Tween DOShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);

// A push toward value + punch that springs back, overshooting by elasticity
// (0..1) on the way, and ends exactly where it started.
Tween DOPunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1,
                      bool snapping = false);

}  // namespace rf
