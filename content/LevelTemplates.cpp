#include <cmath>

#include "content/Content.h"
#include "content/Themes.h"
#include "engine/animation/animation.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/scene3d/mesh_renderer.h"
#include "game/level/Arrow.h"
#include "game/level/GridPiece.h"
#include "game/level/SnakePiece.h"

namespace rf::content {

namespace {

SceneObject* Part(SceneObject* parent, const std::string& name, bool active = true) {
    SceneObject* o = World::Current().CreateObject(name, parent);
    o->SetActive(active);
    return o;
}

MeshRenderer* Mesh(SceneObject* o, const char* kind, Vec3 size, std::vector<MaterialPtr> materials) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = kind;
    r->size = size;
    r->SetSharedMaterials(std::move(materials));
    return r;
}

// A short burst of sparks, played whenever its object is shown.
SceneObject* Sparks(SceneObject* parent, const std::string& name, Color colour) {
    SceneObject* o = Part(parent, name, false);
    o->transform().localPosition = {0, 0, -0.4f};
    auto* p = o->AddComponent<ParticleSystem>();
    p->main.loop = false;
    p->main.duration = 0.6f;
    p->main.startLifetime = 0.5f;
    p->main.startSpeed = 2.5f;
    p->main.startSize = 0.12f;
    p->main.startColor = colour;
    p->emission.rateOverTime = 0;
    p->emission.SetBurst(12);
    p->shape.shape = ParticleSystem::ShapeModule::Shape::Hemisphere;
    p->shape.radius = 0.2f;
    p->overLifetime.endSizeScale = 0.2f;
    o->AddComponent<ParticleSystemRenderer>();
    return o;
}

SceneObject* BuildArrow(SceneObject* parent) {
    const BoardMaterials& m = Board();
    SceneObject* o = World::Current().CreateObject("Arrow", parent);
    o->SetActive(false);
    auto* arrow = o->AddComponent<Arrow>();
    SceneObject* markers = Part(o, "Markers");
    arrow->arrowContainer.Reset(markers);
    // The arrow mesh points along +y (Top); the others are turned about the depth axis.
    const char* names[4] = {"Top", "Right", "Bottom", "Left"};
    const float turns[4] = {0, -90, 180, 90};
    for (int d = 0; d < 4; ++d) {
        SceneObject* marker = Part(markers, names[d], false);
        marker->transform().localPosition = {0, 0, -0.03f};
        marker->transform().localRotation = Quat::AngleAxis(turns[d], Vec3::Forward());
        Mesh(marker, MeshKind::Arrow, {0.6f, 0.6f, 0.05f}, {m.arrow});
        arrow->arrows.emplace_back(marker);
    }
    arrow->fx.Reset(Sparks(o, "Fx", Color::Rgb(0xFFB347)));
    o->SetActive(true);
    return o;
}

SceneObject* BuildBridge(SceneObject* parent) {
    const BoardMaterials& m = Board();
    SceneObject* o = World::Current().CreateObject("Bridge", parent);
    // Three cells along x: a ramp over each neighbour and the deck over this cell, one unit
    // high, so that a car on the deck rides at depth -1.
    SceneObject* model = Part(o, "Model");
    model->transform().localPosition = {0, 0, -0.5f};
    Mesh(model, MeshKind::Bridge, {3, 0.8f, 1}, {m.bridgeDeck, m.bridgePost});
    return o;
}

SceneObject* BuildGridPiece(SceneObject* parent) {
    const BoardMaterials& m = Board();
    SceneObject* o = World::Current().CreateObject("GridPiece", parent);
    o->SetActive(false);
    auto* piece = o->AddComponent<GridPiece>();
    piece->arrowTemplate.name = kArrowTemplate;
    piece->bridgeTemplate.name = kBridgeTemplate;

    SceneObject* tile = Part(o, "Tile");
    tile->transform().localPosition = {0, 0, 0.1f};
    Mesh(tile, MeshKind::Tile, {0.96f, 0.96f, 0.2f}, {m.tileSide, m.tileTop});

    SceneObject* body = Part(o, "Body", false);
    body->transform().localPosition = {0, 0, -0.4f};
    Mesh(body, MeshKind::Box, {0.96f, 0.96f, 0.8f}, {m.block});
    piece->body.Reset(body);

    SceneObject* prize = Part(o, "SnakePiece", false);
    prize->transform().localPosition = {0, 0, -0.28f};
    Mesh(prize, MeshKind::Car, {0.62f, 0.8f, 0.5f}, {m.prize, m.wheels, m.windows});
    piece->snakePiece.Reset(prize);

    SceneObject* door = Part(o, "Door", false);
    door->transform().localPosition = {0, 0, -0.45f};
    Mesh(door, MeshKind::Box, {0.9f, 0.15f, 0.9f}, {m.door});
    piece->door.Reset(door);

    SceneObject* ball = Part(o, "PinBall", false);
    ball->transform().localPosition = {0, 0, -0.25f};
    Mesh(ball, MeshKind::Sphere, {0.5f, 0.5f, 0.5f}, {m.pinBall});
    piece->pinBall.Reset(ball);

    // Only the second effect is ever played (when the car to collect is taken).
    piece->fx = {Ref<SceneObject>(Part(o, "Fx0", false)),
                 Ref<SceneObject>(Sparks(o, "Fx1", Color::Rgb(0xF2C14E)))};
    o->SetActive(true);
    return o;
}

// The shake when a car joins: a quick swell of the whole car. One clip serves every car.
const AnimationClipPtr& ShakeClip() {
    static const AnimationClipPtr clip = [] {
        auto c = std::make_shared<AnimationClip>("Shake", 0.3f);
        c->sampler = [](SceneObject& target, float t) {
            float s = 1.f + 0.18f * std::sin(t / 0.3f * Mathf::PI) * std::cos(t / 0.3f * 3.f * Mathf::PI);
            target.transform().localScale = {s, s, s};
        };
        return c;
    }();
    return clip;
}

SceneObject* BuildCar(SceneObject* parent) {
    const BoardMaterials& m = Board();
    const auto& skins = TrainMaterials();
    SceneObject* o = World::Current().CreateObject(kCarTemplate, parent);
    o->SetActive(false);
    auto* car = o->AddComponent<SnakePiece>();
    SceneObject* body = Part(o, "Body");
    body->transform().localPosition = {0, 0, -0.3f};
    car->bodyRenderer = Mesh(body, MeshKind::Car, {0.7f, 0.86f, 0.55f}, {skins[1], m.wheels, m.windows});
    car->body.Reset(body);
    car->skinMaterials = skins;
    // The coupling toward the part in front; it turns with the car, so it always points there.
    SceneObject* coupling = Part(o, "Coupling");
    coupling->transform().localPosition = {0, 0.5f, -0.15f};
    Mesh(coupling, MeshKind::Box, {0.12f, 0.3f, 0.08f}, {m.connector});

    auto* anim = o->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(ShakeClip());
    car->shakeAnim = anim;
    o->SetActive(true);
    return o;
}

}  // namespace

void RegisterLevelTemplates() {
    Templates::Register(kGridPieceTemplate, BuildGridPiece);
    Templates::Register(kArrowTemplate, BuildArrow);
    Templates::Register(kBridgeTemplate, BuildBridge);
    Templates::Register(kCarTemplate, BuildCar);
}

}  // namespace rf::content
