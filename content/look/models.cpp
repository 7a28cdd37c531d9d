#include "content/look/models.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "content/look/car_skins.h"
#include "content/look/palette.h"
#include "content/look/themes.h"
#include "engine/particles/particle_system.h"
#include "engine/scene3d/picture_renderer.h"
#include "game/level/GamePlay.h"

namespace rf::look {

const CarSkinLook& CarSkin(int skinNumber) {
    static const auto C = [](int hex) { return Color::Rgb(hex); };
    static const CarSkinLook skins[kCarSkinCount] = {
        {C(0xE63B3B), C(0xFFFFFF), 0, 0}, {C(0x3C8DF0), C(0xFFFFFF), 1, 0}, {C(0x4CC46A), C(0xFFE066), 2, 1},
        {C(0xFFC531), C(0x2F3550), 3, 0}, {C(0x9B5DE5), C(0xFFD6FF), 4, 2}, {C(0xFF7FB0), C(0xFFFFFF), 5, 1},
        {C(0x2F3550), C(0xFF8A2A), 6, 2}, {C(0x00B8A9), C(0xFFFFFF), 7, 0}, {C(0xFF9F2E), C(0x7A3E00), 1, 1},
        {C(0xFFFFFF), C(0xE63B3B), 2, 0}, {C(0x6B4CE0), C(0x6FE3FF), 6, 2}, {C(0x8BC34A), C(0x33691E), 3, 1},
        {C(0xD7263D), C(0xFFC531), 4, 0}, {C(0x1B998B), C(0xF2F2F2), 5, 2}, {C(0x5C6BC0), C(0xFFEB3B), 7, 1},
        {C(0x3A3A3A), C(0xC0C0C0), 1, 2}, {C(0xFF5E5B), C(0xFFFFEA), 2, 1}, {C(0xF4D35E), C(0x0D3B66), 6, 0},
    };
    return skins[std::clamp(skinNumber, 1, kCarSkinCount) - 1];
}

namespace {

MaterialPtr M(const char* name, Color c) {
    return Material::Create(name, c);
}

MaterialPtr Unlit(const char* name, Color c) {
    auto m = Material::Create(name, c);
    m->shader = "Unlit/Color";
    return m;
}

SceneObject* Child(SceneObject& parent, const char* name, Vec3 pos = {}) {
    SceneObject* o = parent.world().CreateObject(name, &parent);
    o->transform().localPosition = pos;
    return o;
}

MeshRenderer* Mesh(SceneObject& o, const char* kind, Vec3 size,
                   std::initializer_list<MaterialPtr> materials) {
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = kind;
    r->size = size;
    r->SetSharedMaterials(materials);
    return r;
}

// Board scenery: painted from a kept layer until some of it, or the camera, moves.
MeshRenderer* Still(MeshRenderer* r) {
    r->isStatic = true;
    return r;
}

// A flat picture lying on the board, facing the viewer.
// Painted in depth order with the meshes, so whatever stands on it covers it.
PictureRenderer* Decal(SceneObject& o, const char* sprite, Vec2 size, Color color, int order = 0) {
    auto* p = o.AddComponent<PictureRenderer>();
    p->sprite = sprite;
    p->size = size;
    p->color = color;
    p->sortingOrder = order;
    return p;
}

// A one-shot burst that plays each time its object is shown.
ParticleSystem* Burst(SceneObject& o, const char* sprite, int count, Color color, float speed, float size,
                      float lifetime) {
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->main.duration = lifetime;
    ps->main.loop = false;
    ps->main.startLifetime = lifetime;
    ps->main.startSpeed = speed;
    ps->main.startSize = size;
    ps->main.startColor = color;
    ps->main.gravityModifier = 0;
    ps->emission.rateOverTime = 0;
    ps->emission.SetBurst(count);
    ps->shape.shape = ParticleSystem::ShapeModule::Shape::Sphere;
    ps->shape.radius = 0.2f;
    ps->overLifetime.endSizeScale = 0.2f;
    ps->overLifetime.endColor = {1, 1, 1, 0};
    auto* r = o.AddComponent<ParticleSystemRenderer>();
    r->sprite = sprite;
    r->sortingOrder = 5;
    return ps;
}

Quat Facing(Vec3 dir) {
    return Quat::LookRotation(Vec3::Forward(), dir);
}

}  // namespace

const BoardMaterials& Board() {
    static const BoardMaterials m = [] {
        BoardMaterials b;
        b.tileSide = M("TileSide", palette::TileSide);
        b.tileTop = M("TileTop", palette::TileTop);
        b.tileBase = M("TileBase", palette::BoardBase);
        b.blockSide = M("BlockSide", palette::BlockSide);
        b.blockTop = M("BlockTop", palette::BlockTop);
        b.bridgeDeck = M("BridgeDeck", palette::BridgeDeck);
        b.bridgePost = M("BridgePost", palette::BridgePost);
        b.arrow = M("Arrow", palette::ArrowMark);
        b.arrowLit = Unlit("ArrowLit", palette::ArrowLit);
        b.collectBody = M("CollectCar", palette::CollectCar);
        b.collectRoof = M("CollectRoof", palette::CollectRoof);
        b.glass = M("Glass", Color::Rgb(0x3A5A80));
        b.wheel = M("Wheel", palette::Wheel);
        b.roof = M("Roof", palette::Roof);
        b.doorFrame = M("DoorFrame", palette::DoorFrame);
        b.doorPanel = M("DoorPanel", palette::DoorPanel);
        b.pinBall = M("PinBall", palette::PinBall);
        b.pinCup = M("PinCup", palette::PinCup);
        b.connector = M("Connector", Color::Rgb(0x3A3A44));
        return b;
    }();
    return m;
}

void BuildTileParts(SceneObject& tile) {
    const BoardMaterials& m = Board();
    // A bevelled floor tile over a darker base: neighbouring tiles read as one board with seams.
    Still(Mesh(tile, MeshKind::Tile, {0.98f, 0.98f, 0.32f}, {m.tileSide, m.tileTop}));
    // The base rides on the tile's own object: a board has thousands of tiles.
    Still(Mesh(tile, MeshKind::Box, {1.02f, 1.02f, 0.2f}, {m.tileBase}))->offset = {0, 0, 0.26f};
}

void BuildBlockParts(SceneObject& body) {
    const BoardMaterials& m = Board();
    Still(Mesh(body, MeshKind::Tile, {0.94f, 0.94f, 0.72f}, {m.blockSide, m.blockTop}));
}

void BuildCollectCarParts(SceneObject& snakePiece) {
    const BoardMaterials& m = Board();
    // The car waiting to be collected: a white car seen from above (wheels out at the sides,
    // a windscreen and a rear window on its roof), with a gold star on the roof, on a gold ring,
    // so it reads as "a car, not yet part of the train" in every look.
    SceneObject* halo = Child(snakePiece, "Halo", {0, 0, -0.01f});
    Decal(*halo, "fx/ring", {0.96f, 0.96f}, Color::Rgb(0xFFD23F, 0.9f));
    SceneObject* waiting = Child(snakePiece, "Car", {0, 0, kCarRestZ + 0.03f});
    Mesh(*waiting, MeshKind::Car, {0.7f, 0.8f, 0.56f}, {m.collectBody, m.wheel, m.collectRoof});
    const float roofZ = kCarRestZ + 0.03f - 0.29f;
    for (auto [name, y, depth] :
         {std::tuple{"Windscreen", 0.23f, 0.12f}, std::tuple{"RearWindow", -0.25f, 0.08f}}) {
        SceneObject* glass = Child(snakePiece, name, {0, y, roofZ});
        Mesh(*glass, MeshKind::Box, {0.5f, depth, 0.02f}, {m.glass});
    }
    SceneObject* star = Child(snakePiece, "Star", {0, -0.01f, roofZ - 0.02f});
    Decal(*star, "fx/star", {0.32f, 0.32f}, Color::Rgb(0xFFC531));
}

void BuildDoorParts(SceneObject& door) {
    const BoardMaterials& m = Board();
    // Scenery on open track, not a gate: a low planter with a bush in one corner of the cell,
    // clear of the middle where the train runs, and nothing standing across the way.
    SceneObject* box = Child(door, "Planter", {0.3f, 0.3f, -0.08f});
    Mesh(*box, MeshKind::Box, {0.26f, 0.26f, 0.16f}, {m.doorFrame});
    SceneObject* bush = Child(door, "Bush", {0.3f, 0.3f, -0.22f});
    Mesh(*bush, MeshKind::Sphere, {0.26f, 0.26f, 0.2f}, {m.doorPanel});
}

void BuildPinBallParts(SceneObject& pinBall) {
    const BoardMaterials& m = Board();
    // Scenery on open track, not a button: two small flowers at the edge of the cell, lying
    // low, away from the middle where the train runs.
    for (auto [x, y] : {std::pair{-0.32f, -0.28f}, std::pair{-0.2f, -0.36f}}) {
        SceneObject* flower = Child(pinBall, "Flower", {x, y, -0.05f});
        Mesh(*flower, MeshKind::Sphere, {0.12f, 0.12f, 0.08f}, {m.pinBall});
        SceneObject* leaf = Child(pinBall, "Leaf", {x + 0.04f, y + 0.04f, -0.02f});
        Mesh(*leaf, MeshKind::Box, {0.1f, 0.05f, 0.02f}, {m.doorPanel});
    }
}

void BuildDustParts(SceneObject& fx) {
    Burst(fx, "fx/puff", 6, Color::Rgb(0xFFFFFF, 0.7f), 0.8f, 0.35f, 0.4f);
}

void BuildTakenParts(SceneObject& fx) {
    Burst(fx, "fx/star", 14, Color::Rgb(0xFFD84A), 2.2f, 0.28f, 0.6f);
}

SceneObject* BuildBridgeModel(SceneObject* parent) {
    const BoardMaterials& m = Board();
    SceneObject* root =
        parent ? parent->world().CreateObject("Bridge", parent) : World::Current().CreateObject("Bridge");
    // The deck's top is one cell above the board, where a car crossing over rides.
    SceneObject* deck = Child(*root, "Deck", {0, 0, -0.5f});
    Still(Mesh(*deck, MeshKind::Bridge, {3.0f, 0.86f, 1.0f}, {m.bridgeDeck, m.bridgePost}));
    // Planks across the span and a rail along each side, so it reads as a bridge from above.
    for (int i = 0; i < 5; ++i) {
        SceneObject* plank = Child(*root, "Plank", {-0.4f + i * 0.2f, 0, -1.01f});
        Still(Mesh(*plank, MeshKind::Box, {0.03f, 0.84f, 0.02f}, {m.bridgePost}));
    }
    for (float y : {-0.42f, 0.42f}) {
        SceneObject* rail = Child(*root, "Rail", {0, y, -1.1f});
        Still(Mesh(*rail, MeshKind::Box, {1.0f, 0.05f, 0.2f}, {m.bridgePost}));
    }
    return root;
}

ArrowModels BuildArrowModels(SceneObject& arrowRoot) {
    const BoardMaterials& m = Board();
    ArrowModels out;
    out.container = Child(arrowRoot, "Arrows");
    const Vec3 dirs[4] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
    const char* names[4] = {"Top", "Right", "Bottom", "Left"};
    for (int i = 0; i < 4; ++i) {
        SceneObject* marker = Child(*out.container, names[i], {0, 0, -0.03f});
        marker->transform().localRotation = Facing(dirs[i]);
        Still(Mesh(*marker, MeshKind::Arrow, {0.66f, 0.72f, 0.05f}, {m.arrow}));
        marker->SetActive(false);
        out.arrows.push_back(marker);
    }
    // Over the roof of a car on the cell (the car is about 0.56 tall): the arrow stays in sight,
    // and a back-up it refuses flashes it.
    SceneObject* raised = Child(arrowRoot, "Raised", {0, 0, kCarRestZ - 0.5f});
    for (int i = 0; i < 4; ++i) {
        SceneObject* marker = Child(*raised, names[i], {0, 0, 0});
        marker->transform().localRotation = Facing(dirs[i]);
        Still(Mesh(*marker, MeshKind::Arrow, {0.5f, 0.56f, 0.05f}, {m.arrowLit}));
        marker->SetActive(false);
        out.raised.push_back(marker);
    }
    out.fx = Child(arrowRoot, "FxPassed", {0, 0, -0.06f});
    Decal(*out.fx, "ui/glow", {1.1f, 1.1f}, Color::Rgb(0xFFE066, 0.8f));
    SceneObject* sparks = Child(*out.fx, "Sparks", {0, 0, -0.2f});
    Burst(*sparks, "fx/spark", 8, Color::Rgb(0xFFF3B0), 1.5f, 0.3f, 0.45f);
    out.fx->SetActive(false);
    return out;
}

std::vector<SceneObject*> BuildHintArrowModels(SceneObject& hintRoot) {
    static const MaterialPtr glow = Unlit("HintArrow", Color::Rgb(0xFFD23F));
    const Vec3 dirs[4] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
    const char* names[4] = {"Top", "Right", "Bottom", "Left"};
    std::vector<SceneObject*> out;
    for (int i = 0; i < 4; ++i) {
        SceneObject* marker = Child(hintRoot, names[i]);
        marker->transform().localRotation = Facing(dirs[i]);
        Mesh(*marker, MeshKind::Arrow, {0.8f, 0.9f, 0.08f}, {glow});
        marker->SetActive(false);
        out.push_back(marker);
    }
    return out;
}

HeadModel BuildLocomotive(SceneObject& head) {
    const BoardMaterials& m = Board();
    HeadModel out;
    // Larger than a car and in the look's engine colour, which no car of that look has.
    out.model = Child(head, "Locomotive", {0, 0.02f, -0.38f});
    auto* body = Mesh(*out.model, MeshKind::Locomotive, {0.86f, 0.96f, 0.78f},
                      {EngineMaterials()[0], m.wheel, EngineMaterials()[0]});
    out.model->AddComponent<EngineLook>()->body = body;
    // The cab's roof trim carries the look's train colour, so the engine belongs to its cars.
    SceneObject* roof = Child(*out.model, "Roof", {0, -0.29f, -0.4f});
    out.renderer = Mesh(*roof, MeshKind::Box, {0.78f, 0.36f, 0.06f}, {TrainSkinMaterials()[0]});
    // The lamp at the front makes the heading plain from any side.
    SceneObject* lamp = Child(*out.model, "Lamp", {0, 0.5f, -0.05f});
    Mesh(*lamp, MeshKind::Sphere, {0.18f, 0.07f, 0.18f}, {Unlit("Lamp", Color::Rgb(0xFFF2A8))});
    return out;
}

void EngineLook::LateUpdate() {
    const int theme = GamePlay::CurrentThemeIndex();
    if (theme == m_theme || !body) return;
    m_theme = theme;
    const auto& engines = EngineMaterials();
    const MaterialPtr& m =
        engines[static_cast<size_t>(std::clamp(theme, 0, static_cast<int>(engines.size()) - 1))];
    std::vector<MaterialPtr> slots = body->sharedMaterials();
    slots[0] = m;
    if (slots.size() > 2) slots[2] = m;
    body->SetSharedMaterials(std::move(slots));
}

void CouplingKeeper::LateUpdate() {
    transform().localPosition = localPosition;
    transform().localRotation = Quat::Identity();
}

CarModel BuildCarModel(SceneObject& car) {
    const BoardMaterials& m = Board();
    // Shared by every car: the train puts the look's material in the first slot at once, and
    // the shake only reads the car it plays on.
    static const MaterialPtr carMaterial = TrainSkinMaterials()[1];
    static const AnimationClipPtr shakeClip = [] {
        // The joining shake: a quick swell and settle of the body.
        auto clip = AnimationClip::Create("Shake", 0.32f);
        clip->sampler = [](SceneObject& o, float t) {
            SceneObject* body = o.FindDescendant("Body");
            if (!body) return;
            float k = t / 0.32f;
            float s = 1 + 0.28f * std::sin(k * Mathf::PI) * (1 - k * 0.5f);
            body->transform().localScale = {s, 1 + (s - 1) * 0.4f, s};
        };
        return clip;
    }();
    CarModel out;
    out.body = Child(car, "Body", {0, 0, kCarRestZ});
    // Two slots: the roof takes the body's colour, so the look shows from above.
    out.renderer = Mesh(*out.body, MeshKind::Car, {0.8f, 0.84f, 0.6f}, {carMaterial, m.wheel});
    out.connector = Child(car, "Connector", {0, 0.5f, -0.14f});
    Mesh(*out.connector, MeshKind::Box, {0.14f, 0.3f, 0.08f}, {m.connector});
    out.connector->AddComponent<CouplingKeeper>();

    out.shake = car.AddComponent<Animation>();
    out.shake->playAutomatically = false;
    out.shake->AddClip(shakeClip);
    return out;
}

SceneObject* BuildCarSkinModel(SceneObject* parent, int skinNumber) {
    const CarSkinLook& look = CarSkin(skinNumber);
    char name[16];
    std::snprintf(name, sizeof name, "Car%02d", std::clamp(skinNumber, 1, kCarSkinCount));
    SceneObject* root =
        parent ? parent->world().CreateObject(name, parent) : World::Current().CreateObject(name);
    SceneObject* body = Child(*root, "Body", {0, 0, kCarRestZ});
    // A van is taller, a racer lower and longer.
    Vec3 size = look.shape == 1   ? Vec3{0.8f, 0.9f, 0.7f}
                : look.shape == 2 ? Vec3{0.78f, 1.0f, 0.5f}
                                  : Vec3{0.8f, 0.9f, 0.6f};
    Mesh(*body, MeshKind::Car, size,
         {Material::Create(std::string(name) + "Body", look.body), Board().wheel,
          Material::Create(std::string(name) + "Trim", look.trim)});
    return root;
}

void RegisterCarSkinTemplates() {
    for (int i = 1; i <= kCarSkinCount; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "cars/Car%02d", i);
        Templates::Register(name, [i](SceneObject* parent) { return BuildCarSkinModel(parent, i); });
    }
}

}  // namespace rf::look
