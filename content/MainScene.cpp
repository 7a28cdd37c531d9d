/*
 * Assembles the main scene: camera, board, train, passenger, level layouts, screens and services.
 * BuildLevel makes the play objects and returns pointers to them, which the scene builder copies
 * into the game flow together with the layouts and the banner. The order of waking matters
 * throughout: objects that need wiring are made inactive, filled and then activated, with the flow
 * ahead of the screen manager and the manager ahead of the remaining services.
 */
#include "content/Content.h"
#include "content/ScreenCanvas.h"
#include "content/look/models.h"
#include "content/look/scene_look.h"
#include "content/look/siding.h"
#include "content/look/themes.h"
#include "engine/engine.h"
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
#include "game/level/LevelPackCodec.h"
#include "game/level/HintArrow.h"
#include "game/level/Snake.h"

namespace rf::content {

namespace {

// The active flag is applied before the caller can add a component. Pass false when a component
// needs its fields set before it wakes, and activate the object once they are.
SceneObject* Object(World& w, const std::string& name, SceneObject* parent = nullptr, bool active = true) {
    SceneObject* o = w.CreateObject(name, parent);
    o->SetActive(active);
    return o;
}

// The layout collection the scene hands to the game flow, read from "levels/LevelDatas": the
// compact form when the pack has it (`railfill levels check` keeps it equal to the JSON), else
// the JSON.
LevelDatas LoadLayouts() {
    // A failure in either form is logged and gives an empty collection, so the scene is still
    // built. The JSON is read only when no binary file is found; a binary that fails to parse does
    // not fall back to it.
    try {
        if (auto bin = Resources::FindFile("levels/LevelDatas.bin", {})) return LoadLevelDatasBinary(*bin);
        std::string label;
        Json json = Resources::LoadJson("levels/LevelDatas", &label);
        return ParseLevelDatas(json, label);
    } catch (const std::exception& e) {
        Log::Error(std::string("the level layouts could not be read: ") + e.what());
        return {};
    }
}

// Raw pointers that carry what BuildLevel made to the scene builder, used only while the scene is
// being put together.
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
    using look::Tuning;
    Level l{};
    // The play pose: the board across the view, the waiting train below it.
    SceneObject* cam = Object(w, "Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = Tuning::CameraPosition;
    cam->transform().SetLocalEulerAngles(Tuning::CameraEuler);
    l.camera = cam->AddComponent<Camera>();
    l.camera->fieldOfView = Tuning::CameraFov;
    l.camera->backgroundColor = look::Theme(0).sky;
    cam->AddComponent<look::PlayViewFraming>();

    // The passenger view, where the camera goes once a level is won.
    l.camPos2 = Object(w, "CamPos2");
    l.camPos2->transform().localPosition = Tuning::PassengerViewPosition;
    l.camPos2->transform().SetLocalEulerAngles(Tuning::PassengerViewEuler);

    l.background = look::BuildBackdrop(*l.camera);

    l.engine = Object(w, "Engine")->AddComponent<Engine>();
    l.engine->gridPieceTemplate.name = kGridPieceTemplate;

    // Grid and Snake point at each other, so both components are added before either link is set.
    // The snake's object stays inactive until its head, tail and hint arrow are in place, while
    // the grid's is active from the start.
    SceneObject* gridObj = Object(w, "Grid");
    SceneObject* snakeObj = Object(w, "Snake", nullptr, false);
    l.grid = gridObj->AddComponent<Grid>();
    l.snake = snakeObj->AddComponent<Snake>();
    l.grid->engine = l.engine;
    l.grid->snake = l.snake;
    l.snake->grid = l.grid;
    l.snake->MoveSpeed = Tuning::MoveSpeed;
    l.snake->snakePieceTemplate.name = kCarTemplate;
    l.snake->skinMaterials = TrainMaterials();
    l.snake->buildSiding = look::BuildSiding;
    SceneObject* head = Object(w, "Head", snakeObj);
    look::HeadModel loco = look::BuildLocomotive(*head);
    l.snake->snakeHead.Reset(head);
    // This renderer is the cab's roof trim, not the engine body. The body takes its colour from
    // its own EngineLook component, so a new material here recolours the trim alone.
    l.snake->HeadRenderer = loco.renderer;
    l.snake->tail.Reset(Object(w, "Tail", snakeObj, false));
    SceneObject* hintObj = Object(w, "HintArrow", snakeObj);
    auto* hint = hintObj->AddComponent<HintArrow>();
    hint->snake = l.snake;
    // The markers arrive hidden and in the same up, right, down, left order as a cell's arrows, so
    // one direction index fits both.
    for (SceneObject* marker : look::BuildHintArrowModels(*hintObj)) hint->markers.emplace_back(marker);
    snakeObj->SetActive(true);

    look::Passenger person = look::BuildPassenger(w);
    l.person = person.picture;
    l.personAnim = person.animator;
    l.succFx = look::BuildSuccessEffect(w);
    return l;
}

}  // namespace

void RegisterMainScene() {
    // Registering only hands over the builder. Each run of it makes new objects and reads the
    // layouts again, whereas the train materials are shared between runs.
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
        flow->BgMats = look::BackgroundMaterials();
        flow->Background = l.background;
        flow->SuccFxAnim = l.succFx;
        flow->Person = l.person;
        flow->PersonAnim = l.personAnim;
        flow->TouchDist = look::Tuning::TouchDist;

        // The canvas is built while the flow is still inactive, because the flow needs its banner
        // before waking. The screen manager comes back inactive too, which lets it wake after the
        // flow.
        ScreenCanvas ui = BuildScreenCanvas(w);
        flow->UIBanner = ui.banner;
        flowObj->SetActive(true);

        // The other single-instance services of the scene, in the order they wake.
        ui.managerObject->SetActive(true);
        // These objects are already active when their component is added, so moving a line changes
        // when that service wakes. One that needed fields set first would have to be made
        // inactive, as the flow is.
        Object(w, "GAWrapper")->AddComponent<GAWrapper>();
        Object(w, "Analysis")->AddComponent<Analysis>();
        Object(w, "Ads")->AddComponent<Ads>();
        Object(w, "BannerAd")->AddComponent<BannerAd>();
        Object(w, "AudioManager")->AddComponent<AudioManager>();
        Object(w, "VibratorAndroid")->AddComponent<VibratorAndroid>();
    });
}

void RegisterAll() {
    // Templates go in ahead of the scenes, so the names the main scene hands out, such as the
    // engine's grid piece and the snake's car, are known by the time a scene is built.
    RegisterLevelTemplates();
    RegisterStartupScene();
    RegisterMainScene();
}

}  // namespace rf::content
