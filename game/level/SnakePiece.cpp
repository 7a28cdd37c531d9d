/*
 * Poses one car of the train and plays its effects. Placement and turning act on the car's own
 * transform, while lift, tilt and the hop act on the body below it, so the two never overwrite
 * each other. Awake has to run first: it stores the body's rest position that SetOffsetZ builds
 * on, and registers the name that PlayAnim's delayed call uses.
 */
#include "game/level/SnakePiece.h"

#include "game/core/Game.h"
#include "game/player/SkinManager.h"

#include "engine/tween/transform_tweens.h"
#include "game/level/GamePlay.h"
#include "game/level/GridPiece.h"

namespace rf {

void SnakePiece::Awake() {
    if (body) m_pos = body->transform().localPosition;
    RegisterInvokable("PlayAnim1", [this] { PlayAnim1(); });
}

// The vector to the part in front, flattened to the board plane, serves as the up vector of the
// rotation, so the car's y axis points along the track.
void SnakePiece::Setup(int index, Vec3 prev) {
    Index = index;
    ResetSkin();
    Vec3 own = transform().localPosition;
    Vec3 v = prev - own;
    Vec3 flat{v.x, v.y, 0};
    const Quat facing = Quat::LookRotation(Vec3::Forward(), flat);
    transform().localRotation = facing;
    if (connector) {
        Transform& c = connector->transform();
        // The coupling sits halfway between the two parts and keeps its own depth.
        Vec3 mid = (own + prev) * 0.5f;
        c.localPosition = {mid.x, mid.y, c.localPosition.z};
        c.localRotation = facing;
    }
}

void SnakePiece::ResetSkin() {
    if (!bodyRenderer) return;
    const int look = Game::SkinManager().CurrentSkinId.Value();
    // Look 1 falls through to the theme colours, as does a look past the end of the list; look 2
    // takes carLookMaterials[1].
    if (look > 1 && static_cast<size_t>(look) <= carLookMaterials.size()) {
        bodyRenderer->SetSharedMaterial(carLookMaterials[static_cast<size_t>(look) - 1]);
        return;
    }
    // Neighbouring cars alternate within the theme's pair: in theme 1, car 0 gets 1 + 2 = 3 and
    // car 1 gets 0 + 2 = 2.
    size_t i = static_cast<size_t>((Index + 1) % 2 + 2 * GamePlay::CurrentThemeIndex());
    if (i < skinMaterials.size()) bodyRenderer->SetSharedMaterial(skinMaterials[i]);
}

void SnakePiece::SetOffsetZ(Vec3 offset) {
    // Adding to the rest position rather than the current one keeps repeated calls from piling up.
    if (body) body->transform().localPosition = m_pos + offset;
}

void SnakePiece::SetSlope(float angle) {
    if (body)
        body->transform().localRotation =
            angle == 0 ? Quat::Identity() : Quat::AngleAxis(angle, Vec3::Right());
}

void SnakePiece::EnterPiece(GridPiece* piece) {
    currentPiece.Reset(piece);
    if (piece) piece->OnEnter();
}

void SnakePiece::ExitPiece(GridPiece*) {
    currentPiece.Reset();
}

void SnakePiece::PlayAnim(int n) {
    Invoke("PlayAnim1", static_cast<float>(n) * 0.12f);
}

void SnakePiece::PlayAnim1() {
    // Counted before the guard, so the count rises even for a car without an animation.
    ++m_shakes;
    if (!shakeAnim || shakeAnim->States().empty()) return;
    AnimationState& first = *shakeAnim->States().front();
    shakeAnim->Rewind(first.name);
    shakeAnim->clip = first.clip;
    shakeAnim->Play(first.name);
}

void SnakePiece::PlayAnim2() {
    if (!shakeAnim || shakeAnim->States().empty()) return;
    shakeAnim->Rewind();
    AnimationState& last = *shakeAnim->States().back();
    shakeAnim->clip = last.clip;
    shakeAnim->Play(last.name);
}

void SnakePiece::PlaySuccAnim(int n, float interval) {
    if (!body) return;
    Transform& t = body->transform();
    // The depth is read at the call, not when the delay ends, so the hop returns to the height the
    // car had here. With n = 3 and interval 0.1 it starts after 0.3 seconds and lasts 0.12.
    float z = t.localPosition.z;
    Sequence s = Tweens::NewSequence();
    s.Append(DOLocalMoveZ(t, z - 0.8f, 0.06f)).Append(DOLocalMoveZ(t, z, 0.06f));
    s.SetTarget(&t).SetDelay(static_cast<float>(n) * interval);
}

}  // namespace rf
