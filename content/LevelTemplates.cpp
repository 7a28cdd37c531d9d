#include <cmath>

#include "content/Content.h"
#include "content/look/models.h"
#include "content/look/themes.h"
#include "engine/animation/animation.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/scene3d/mesh_renderer.h"
#include "game/level/Arrow.h"
#include "game/level/GridPiece.h"
#include "game/level/SnakePiece.h"

namespace rf::content {

namespace {

SceneObject* BuildArrow(SceneObject* parent) {
    SceneObject* o = World::Current().CreateObject("Arrow", parent);
    o->SetActive(false);
    auto* arrow = o->AddComponent<Arrow>();
    look::ArrowModels models = look::BuildArrowModels(*o);
    arrow->arrowContainer.Reset(models.container);
    for (SceneObject* marker : models.arrows) arrow->arrows.emplace_back(marker);
    arrow->fx.Reset(models.fx);
    o->SetActive(true);
    return o;
}

SceneObject* BuildBridge(SceneObject* parent) { return look::BuildBridgeModel(parent); }

SceneObject* BuildGridPiece(SceneObject* parent) {
    SceneObject* o = World::Current().CreateObject("GridPiece", parent);
    o->SetActive(false);
    auto* piece = o->AddComponent<GridPiece>();
    piece->arrowTemplate.name = kArrowTemplate;
    piece->bridgeTemplate.name = kBridgeTemplate;
    look::PieceModels models = look::BuildPieceModels(*o);
    piece->body.Reset(models.body);
    piece->snakePiece.Reset(models.snakePiece);
    piece->door.Reset(models.door);
    piece->pinBall.Reset(models.pinBall);
    for (SceneObject* fx : models.fx) piece->fx.emplace_back(fx);
    o->SetActive(true);
    return o;
}

SceneObject* BuildCar(SceneObject* parent) {
    SceneObject* o = World::Current().CreateObject(kCarTemplate, parent);
    o->SetActive(false);
    auto* car = o->AddComponent<SnakePiece>();
    look::CarModel model = look::BuildCarModel(*o);
    car->body.Reset(model.body);
    car->bodyRenderer = model.renderer;
    car->connector.Reset(model.connector);
    car->shakeAnim = model.shake;
    car->skinMaterials = look::TrainSkinMaterials();
    o->SetActive(true);
    return o;
}

}  // namespace

void RegisterLevelTemplates() {
    Templates::Register(kGridPieceTemplate, BuildGridPiece);
    Templates::Register(kArrowTemplate, BuildArrow);
    Templates::Register(kBridgeTemplate, BuildBridge);
    Templates::Register(kCarTemplate, BuildCar);
    look::RegisterCarSkinTemplates();
}

}  // namespace rf::content
