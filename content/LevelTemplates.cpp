/*
 * Builds a level's grid pieces, arrows and cars in code and registers each builder under the name
 * by which the game refers to it. The builders here make an inactive root, add the gameplay
 * component, fill its fields with models from content/look and activate the root last. A grid
 * piece starts with its tile alone; its other models are attached on request through a callback,
 * and their parts are made when they are first shown. The material lists are built once and shared
 * from then on.
 */
#include "content/Content.h"
#include "content/look/car_skins.h"
#include "content/look/models.h"
#include "content/look/themes.h"
#include "engine/engine.h"
#include "game/level/Arrow.h"
#include "game/level/GridPiece.h"
#include "game/level/SnakePiece.h"

namespace rf::content {

namespace {

// Components are wired while their objects are inactive, so they wake with their fields set.
SceneObject* NewInactive(const std::string& name, SceneObject* parent) {
    SceneObject* o = World::Current().CreateObject(name, parent);
    o->SetActive(false);
    return o;
}

// The arrows and raised lists both keep the order up, right, down, left in which the models are
// made, so index 1 is the right-hand marker in either list. The markers arrive inactive, so a new
// arrow shows no direction until one is switched on.
SceneObject* BuildArrow(SceneObject* parent) {
    SceneObject* o = NewInactive(kArrowTemplate, parent);
    auto* arrow = o->AddComponent<Arrow>();
    look::ArrowModels m = look::BuildArrowModels(*o);
    arrow->arrowContainer.Reset(m.container);
    for (SceneObject* marker : m.arrows) arrow->arrows.emplace_back(marker);
    for (SceneObject* marker : m.raised) arrow->raised.emplace_back(marker);
    arrow->fx.Reset(m.fx);
    o->SetActive(true);
    return o;
}

// A hidden model of a cell, standing where it goes, its parts built when it is first shown.
SceneObject* HiddenModel(SceneObject& piece, const char* name, Vec3 position, void (*build)(SceneObject&)) {
    SceneObject* o = NewInactive(name, &piece);
    o->transform().localPosition = position;
    // This must come while the object is still inactive: the build runs when the object is
    // enabled, and on an active one the parts would be wanted at once.
    o->BuildWhenShown(build);
    return o;
}

// The cell's models other than its tile, each made only when the piece first needs it.
void BuildPieceModel(GridPiece& piece, GridPiece::Model model) {
    SceneObject& o = piece.gameObject();
    switch (model) {
        case GridPiece::Model::Body:
            piece.body.Reset(HiddenModel(o, "Body", look::kBlockPosition, look::BuildBlockParts));
            break;
        case GridPiece::Model::SnakePiece:
            piece.snakePiece.Reset(HiddenModel(o, "SnakePiece", {}, look::BuildCollectCarParts));
            break;
        case GridPiece::Model::Door:
            piece.door.Reset(HiddenModel(o, "Door", {}, look::BuildDoorParts));
            break;
        case GridPiece::Model::PinBall:
            piece.pinBall.Reset(HiddenModel(o, "PinBall", {}, look::BuildPinBallParts));
            break;
        case GridPiece::Model::Fx:
            // One case fills two entries. Clearing first keeps the dust at index 0 and the taken
            // burst at index 1 even if the case runs twice for a piece.
            piece.fx.clear();
            piece.fx.reserve(2);
            piece.fx.emplace_back(HiddenModel(o, "FxDust", look::kDustPosition, look::BuildDustParts));
            piece.fx.emplace_back(HiddenModel(o, "FxTaken", look::kTakenPosition, look::BuildTakenParts));
            break;
    }
}

SceneObject* BuildGridPiece(SceneObject* parent) {
    SceneObject* o = NewInactive(kGridPieceTemplate, parent);
    auto* piece = o->AddComponent<GridPiece>();
    piece->arrowTemplate.name = kArrowTemplate;
    piece->bridgeTemplate.name = kBridgeTemplate;
    // Through this callback the piece asks for a model by kind and finds it in its own field
    // afterwards, parented to the piece and still hidden.
    piece->buildModel = BuildPieceModel;
    SceneObject* tile = World::Current().CreateObject("Tile", o);
    tile->transform().localPosition = look::kTilePosition;
    look::BuildTileParts(*tile);
    o->SetActive(true);
    return o;
}

SceneObject* BuildCar(SceneObject* parent) {
    SceneObject* o = NewInactive(kCarTemplate, parent);
    auto* car = o->AddComponent<SnakePiece>();
    look::CarModel m = look::BuildCarModel(*o);
    car->body.Reset(m.body);
    car->bodyRenderer = m.renderer;
    car->connector.Reset(m.connector);
    car->shakeAnim = m.shake;
    car->skinMaterials = TrainMaterials();
    car->carLookMaterials = CarLookMaterials();
    o->SetActive(true);
    return o;
}

}  // namespace

const std::vector<MaterialPtr>& CarLookMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> out;
        // The loop counts from 1 because CarSkin does, so skin 1 becomes CarLook1 at index 0 and
        // skin 18 becomes CarLook18 at index 17.
        for (int i = 1; i <= look::kCarSkinCount; ++i)
            out.push_back(Material::Create("CarLook" + std::to_string(i), look::CarSkin(i).body));
        return out;
    }();
    return materials;
}

const std::vector<MaterialPtr>& TrainMaterials() {
    static const std::vector<MaterialPtr> materials = look::TrainSkinMaterials();
    return materials;
}

void RegisterLevelTemplates() {
    Templates::Register(kGridPieceTemplate, BuildGridPiece);
    Templates::Register(kArrowTemplate, BuildArrow);
    // The bridge gets no gameplay component here, so its model builder is registered directly. The
    // car skins further down add one template each, from cars/Car01 to cars/Car18.
    Templates::Register(kBridgeTemplate, look::BuildBridgeModel);
    Templates::Register(kCarTemplate, BuildCar);
    look::RegisterCarSkinTemplates();
}

}  // namespace rf::content
