#include <cmath>

#include "content/Content.h"
#include "content/ScreenCanvas.h"
#include "content/Themes.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/scene3d/scene3d.h"
#include "game/ads/Ads.h"
#include "game/ads/BannerAd.h"
#include "game/ads/UIBanner.h"
#include "game/analytics/Analysis.h"
#include "game/analytics/GAWrapper.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/Vibrator.h"
#include "game/level/Engine.h"
#include "game/level/GamePlay.h"
#include "game/level/Grid.h"
#include "game/level/LevelPack.h"
#include "game/level/Snake.h"

namespace rf::content {

namespace {

SceneObject* Object(World& w, const std::string& name, SceneObject* parent = nullptr, bool active = true) {
    SceneObject* o = w.CreateObject(name, parent);
    o->SetActive(active);
    return o;
}

// The layout collection the scene hands to the game flow, read from "levels/LevelDatas".
LevelDatas LoadLayouts() {
    try {
        std::string label;
        Json json = Resources::LoadJson("levels/LevelDatas", &label);
        return ParseLevelDatas(json, label);
    } catch (const std::exception& e) {
        Log::Error(std::string("the level layouts could not be read: ") + e.what());
        return {};
    }
}

AnimationClipPtr PersonClip(const std::string& name, const std::string& sprite, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop ? WrapMode::Loop : WrapMode::Once);
    clip->sampler = [sprite, length, loop](SceneObject& target, float t) {
        if (auto* picture = target.GetComponent<PictureRenderer>()) picture->sprite = sprite;
        // Idle: a slow breath; smile: one happy bounce.
        float phase = t / length;
        float s = loop ? 1.f + 0.02f * std::sin(phase * 2.f * Mathf::PI)
                       : 1.f + 0.08f * std::sin(phase * Mathf::PI);
        target.transform().localScale = {s, s, 1};
    };
    return clip;
}

struct Level {
    Camera* camera;
    SceneObject* camPos2;
    Engine* engine;
    Grid* grid;
    Snake* snake;
    Renderer* background;
    PictureRenderer* person;
    Animator* personAnim;
    Animation* succFx;
};

Level BuildLevel(World& w) {
    Level l{};
    // The play pose looks straight at the board, with the waiting area below it in view.
    SceneObject* cam = Object(w, "Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, -2.5f, -19};
    l.camera = cam->AddComponent<Camera>();
    l.camera->fieldOfView = 60;
    l.camera->backgroundColor = Color::Rgb(0x7EC8E3);

    // The passenger view, where the camera goes once a level is won.
    l.camPos2 = Object(w, "CamPos2");
    l.camPos2->transform().localPosition = {0, 12, -10};

    SceneObject* bg = Object(w, "Background");
    bg->transform().localPosition = {0, 2, 40};
    auto* bgMesh = bg->AddComponent<MeshRenderer>(MeshKind::Quad, Vec3{120, 160, 1});
    bgMesh->sortingOrder = -100;
    bgMesh->SetSharedMaterial(BackgroundMaterials()[0]);
    l.background = bgMesh;

    l.engine = Object(w, "Engine")->AddComponent<Engine>();
    l.engine->gridPieceTemplate.name = kGridPieceTemplate;

    SceneObject* gridObj = Object(w, "Grid");
    SceneObject* snakeObj = Object(w, "Snake");
    snakeObj->SetActive(false);
    l.grid = gridObj->AddComponent<Grid>();
    l.snake = snakeObj->AddComponent<Snake>();
    l.grid->engine = l.engine;
    l.grid->snake = l.snake;
    l.snake->grid = l.grid;
    l.snake->MoveSpeed = 8;
    l.snake->snakePieceTemplate.name = kCarTemplate;
    l.snake->skinMaterials = TrainMaterials();
    SceneObject* head = Object(w, "Head", snakeObj);
    SceneObject* model = Object(w, "Model", head);
    model->transform().localPosition = {0, 0, -0.33f};
    const BoardMaterials& m = Board();
    auto* loco = model->AddComponent<MeshRenderer>(MeshKind::Locomotive, Vec3{0.76f, 0.94f, 0.66f});
    loco->SetSharedMaterials({TrainMaterials()[0], m.wheels, m.windows});
    l.snake->snakeHead.Reset(head);
    l.snake->HeadRenderer = loco;
    SceneObject* tail = Object(w, "Tail", snakeObj, false);
    tail->AddComponent<MeshRenderer>(MeshKind::Box, Vec3{0.3f, 0.3f, 0.3f}, m.connector);
    l.snake->tail.Reset(tail);
    snakeObj->SetActive(true);

    // The passengers above the board, seen from the passenger view.
    SceneObject* personObj = Object(w, "Person", nullptr, false);
    personObj->transform().localPosition = {0, 17, 2};
    l.person = personObj->AddComponent<PictureRenderer>("person_1", Vec2{8, 8});
    l.personAnim = personObj->AddComponent<Animator>();
    for (int k = 1; k <= 2; ++k) {
        std::string n = std::to_string(k);
        l.personAnim->AddState("Person" + n + "Idle",
                               PersonClip("Person" + n + "Idle", "person_" + n, 2.f, true));
        l.personAnim->AddState("Person" + n, PersonClip("Person" + n, "person_" + n + "_smile", 1.f, false),
                               0, "Person" + n + "Idle");
    }

    // The success effect: a flourish with confetti, above the risen board.
    SceneObject* fx = Object(w, "SuccFxAnim", nullptr, false);
    fx->transform().localPosition = {0, 10, -2};
    auto clip = std::make_shared<AnimationClip>("SuccFx", 1.0f);
    clip->sampler = [](SceneObject& target, float t) {
        float s = 0.5f + 0.5f * std::min(1.f, t * 3.f);
        target.transform().localScale = {s, s, s};
    };
    l.succFx = fx->AddComponent<Animation>();
    l.succFx->playAutomatically = false;
    l.succFx->AddClip(clip);
    SceneObject* confetti = Object(w, "Confetti", fx);
    auto* ps = confetti->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 1.5f;
    ps->main.startSpeed = 8;
    ps->main.startSize = 0.3f;
    ps->main.startColor = Color::Rgb(0xFFD166);
    ps->main.gravityModifier = 0.8f;
    ps->emission.rateOverTime = 0;
    ps->emission.SetBurst(60);
    ps->shape.angle = 40;
    confetti->AddComponent<ParticleSystemRenderer>();
    return l;
}

}  // namespace

void RegisterMainScene() {
    World::RegisterScene(kMainScene, [](World& w) {
        Level l = BuildLevel(w);

        // The game flow wakes first, with everything it reads at wake already wired.
        SceneObject* flowObj = Object(w, "GamePlay", nullptr, false);
        auto* flow = flowObj->AddComponent<GamePlay>();
        flow->GameCamera = l.camera;
        flow->CamPos2.Reset(l.camPos2);
        flow->Engine = l.engine;
        flow->Grid = l.grid;
        flow->Snake = l.snake;
        flow->LevelDatas = LoadLayouts();
        flow->BgMats = BackgroundMaterials();
        flow->Background = l.background;
        flow->SuccFxAnim = l.succFx;
        flow->Person = l.person;
        flow->PersonAnim = l.personAnim;
        flow->TouchDist = 100;

        ScreenCanvas ui = BuildScreenCanvas(w);
        flow->UIBanner = ui.banner;
        flowObj->SetActive(true);

        ui.managerObject->SetActive(true);
        Object(w, "GAWrapper")->AddComponent<GAWrapper>();
        Object(w, "Analysis")->AddComponent<Analysis>();
        Object(w, "Ads")->AddComponent<Ads>();
        Object(w, "BannerAd")->AddComponent<BannerAd>();
        Object(w, "AudioManager")->AddComponent<AudioManager>();
        Object(w, "VibratorAndroid")->AddComponent<VibratorAndroid>();
    });
}

void RegisterAll() {
    RegisterLevelTemplates();
    RegisterStartupScene();
    RegisterMainScene();
}

}  // namespace rf::content
