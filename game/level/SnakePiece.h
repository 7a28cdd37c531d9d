#pragma once
// One car of the train. The train places, moves and turns the car object; the car lifts and
// tilts its body on ramps and bridges, wears the theme's material and plays its shake (when it
// joins) and hop (when the level is won).
#include <span>

#include "engine/animation/animation.h"
#include "engine/engine.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/renderer.h"
#include "game/level/Coord.h"

namespace rf {

class GridPiece;
class Snake;

class SnakePiece : public Component {
public:
    Ref<Snake> snake;
    Ref<SceneObject> body;  // the model; lifted and tilted relative to the car object
    Ref<Renderer> bodyRenderer;
    // Two per theme, as the train's: a view of the list the train keeps for the whole run, not a
    // copy per car.
    std::span<const MaterialPtr> skinMaterials;
    // The body of each car look of the shop, by skin id - 1. The first look is the train's own
    // colours; any other one, picked in the shop (CurrentSkinId), dresses every car.
    std::span<const MaterialPtr> carLookMaterials;
    Ref<Animation> shakeAnim;
    Ref<SceneObject> connector;  // the coupling toward the part in front
    Ref<GridPiece> currentPiece;
    rf::Coord Coord;
    int Index = 0;      // 0 for the car behind the head
    int pathIndex = 0;  // entry of the train's path list

    // Index and first pose; prev is the position of the part in front, in the train's space.
    void Setup(int index, Vec3 prev);
    void ResetSkin();
    void SetOffsetZ(Vec3 offset);
    void SetSlope(float angle);
    void EnterPiece(GridPiece* piece);
    void ExitPiece(GridPiece* piece);
    // Shakes after n x 0.12 seconds.
    void PlayAnim(int n);
    void PlayAnim1();
    void PlayAnim2();
    // The success hop, starting after n x interval seconds.
    void PlaySuccAnim(int n, float interval);

    // How many shakes have started (the runner and tests read it).
    int ShakeCount() const { return m_shakes; }
    Vec3 RestPosition() const { return m_pos; }

    void Awake() override;

private:
    Vec3 m_pos;
    int m_shakes = 0;
};

}  // namespace rf
