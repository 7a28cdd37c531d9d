#pragma once
// The models of the board and the train, built from the renderer's mesh kinds
// and the look's materials. Everything is measured in cells: one cell is one
// unit, the board's surface is at depth 0 and negative depth rises toward the
// viewer. Each builder puts its parts under the object it is given and returns
// them, so a template can wire them into its component's fields.
#include <vector>

#include "engine/animation/animation.h"
#include "engine/engine.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh_renderer.h"

namespace rf::look {

// The materials the board's models share.
struct BoardMaterials {
    MaterialPtr tileSide, tileTop, tileBase;
    MaterialPtr blockSide, blockTop;
    MaterialPtr bridgeDeck, bridgePost;
    MaterialPtr arrow, arrowLit;
    MaterialPtr collectBody, collectRoof, wheel, roof, glass;
    MaterialPtr doorFrame, doorPanel;
    MaterialPtr pinBall, pinCup;
    MaterialPtr connector;
};
const BoardMaterials& Board();

// Depth of a car body's centre when it stands on the board.
inline constexpr float kCarRestZ = -0.29f;

// The parts of each piece model, built under an object that already stands where the model
// goes (the positions below), so that a template may build the hidden ones only once shown.
inline constexpr Vec3 kBlockPosition{0, 0, -0.36f};
inline constexpr Vec3 kDustPosition{0, 0, -0.2f};
inline constexpr Vec3 kTakenPosition{0, 0, -0.4f};
inline constexpr Vec3 kTilePosition{0, 0, 0.16f};
void BuildTileParts(SceneObject& tile);
void BuildBlockParts(SceneObject& body);
void BuildCollectCarParts(SceneObject& snakePiece);
void BuildDoorParts(SceneObject& door);
void BuildPinBallParts(SceneObject& pinBall);
void BuildDustParts(SceneObject& fx);
void BuildTakenParts(SceneObject& fx);

// The bridge over three cells along x (its own cell in the middle). The root
// carries no rotation, so the grid may turn it for a vertical bridge.
SceneObject* BuildBridgeModel(SceneObject* parent);

// The four markers of a one-way piece, indexed Top, Right, Bottom, Left, and
// the glow shown once the train has passed. All hidden.
struct ArrowModels {
    SceneObject* container = nullptr;
    std::vector<SceneObject*> arrows;
    SceneObject* fx = nullptr;
    // The same markers raised over a car's roof, lit, for while a car stands on the cell.
    std::vector<SceneObject*> raised;
};
ArrowModels BuildArrowModels(SceneObject& arrowRoot);
// The hint's arrow over the board: one marker per direction, none shown.
std::vector<SceneObject*> BuildHintArrowModels(SceneObject& hintRoot);

// The locomotive under the train's head object: its own model, in the look's engine colour.
// `renderer` is its roof trim, whose first slot is the look's head material.
struct HeadModel {
    SceneObject* model = nullptr;
    MeshRenderer* renderer = nullptr;
};
HeadModel BuildLocomotive(SceneObject& head);

// Keeps the locomotive's body in the engine colour of the train look in use.
class EngineLook : public Component {
public:
    MeshRenderer* body = nullptr;  // a part of the same object tree
    void LateUpdate() override;

private:
    int m_theme = -1;
};

// One car: the body (lifted and tilted on ramps), its renderer (first slot is
// the look's car material), the coupling toward the part in front and the
// shake played when the car joins (its first clip, "Shake").
struct CarModel {
    SceneObject* body = nullptr;
    MeshRenderer* renderer = nullptr;
    SceneObject* connector = nullptr;
    Animation* shake = nullptr;
};
CarModel BuildCarModel(SceneObject& car);

// Keeps the coupling at the front of its car: the train lays couplings out in
// its own space when a car is placed, and the car then moves on.
class CouplingKeeper : public Component {
public:
    Vec3 localPosition{0, 0.5f, -0.14f};
    void LateUpdate() override;
};

// A car of one of the shop's skins (1 to 18), one cell long, standing on depth 0.
SceneObject* BuildCarSkinModel(SceneObject* parent, int skinNumber);
// Registers the shop's car templates "cars/Car01" … "cars/Car18".
void RegisterCarSkinTemplates();

}  // namespace rf::look
