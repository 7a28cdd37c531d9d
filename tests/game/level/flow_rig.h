/*
 * Resets the process-wide stores and services before a test, assembles a scene in code and steps
 * it by hand. SetUp touches global state alone, so a test can still change prefs or the ads
 * environment before it calls Build, which writes the pack, creates and wires the objects and runs
 * one frame. From then on the swipe and time helpers move the world, and tests read the component
 * pointers, the journal and the event log. TearDown destroys the world first and removes the
 * services and the pack after it.
 */
#pragma once
// The main scene's game flow in a test world: camera and passenger view, the level objects,
// the screen switchboard with test popups, the analytics facade, an ad manager with a network
// that answers when the test says so, and a level table written to a temporary pack.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/device.h"
#include "engine/resources/resources.h"
#include "engine/scene3d/scene3d.h"
#include "engine/ui/input.h"
#include "game/analytics/GAWrapper.h"
#include "game/feedback/AudioManager.h"
#include "game/level/LevelPack.h"
#include "game/player/SkinManager.h"
#include "game/player/User.h"
#include "game/ui/UIManager.h"
#include "level_rig.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/GameAnalytics.h"
#include "sdk/haptics/Haptics.h"
#include "tests/game/ads/ads_fixture.h"

namespace rf::test {

class FlowTest : public ::testing::Test {
protected:
    // Chosen in SetUp from the process id and the test name, so test processes running side by
    // side do not share a pack.
    std::filesystem::path pack;
    // The component pointers below refer to objects of this world. A second Build replaces the
    // world and sets them anew, so copies kept from before it are stale.
    std::unique_ptr<World> world;
    Engine* engine = nullptr;
    Grid* grid = nullptr;
    Snake* snake = nullptr;
    GamePlay* flow = nullptr;
    Camera* camera = nullptr;
    SceneObject* camPos2 = nullptr;
    UIManager* ui = nullptr;
    // Set inside the adapter factory that Build hands to the ads component, so it is null until
    // that factory first runs. The adapter itself belongs to whoever called the factory.
    ScriptedAd* network = nullptr;
    // Set in SetUp, so a test can change the ad pacing before Build as well as after it.
    FakeAdsEnvironment* adsEnv = nullptr;
    std::vector<ScriptedAd*> networks;
    // Build does not clear this: a test that builds several times counts the calls of all its
    // worlds.
    std::vector<std::string> journal;  // the in-game screen's calls

    void SetUp() override {
        Prefs::Use(std::make_unique<MemorySettingsStore>());
        Game::Reset();
        Vibrator::Reset();
        PlayLinks::Clear();
        Haptics::Clear();
        Audio::ClearPlayed();
        GameAnalytics::Reset();
        EventLog::Clear();
        Device::Reset();
        // The drag tests depend on this width: with 720 pixels a drag of 100 is too short and one
        // of 101 counts.
        Device::Profile().screenWidth = 720;
        Device::Profile().screenHeight = 1280;
        Input::Reset();
        WallClock::SetSimulated(DateTime{2024, 5, 1, 12, 0, 0, 250}.ToUnixMs());
        Log::SetEchoLevel(LogLevel::Error);
        auto env = std::make_unique<FakeAdsEnvironment>();
        // The raw pointer has to be taken before the move below empties env.
        adsEnv = env.get();
        adsEnv->startLevel = 0;
        AdsEnvironment::Set(std::move(env));
        pack = std::filesystem::temp_directory_path() /
               ("railfill_flow_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        RegisterLevelTestTemplates();
        // Registered before a world exists, so the factory asks for the current world when it runs
        // instead of capturing one.
        Templates::Register("test/SuccScreen", [](SceneObject* parent) {
            return World::Current().CreateObject("SuccScreen", parent);
        });
        Templates::Register("test/SkinReward", [](SceneObject* parent) {
            return World::Current().CreateObject("SkinReward", parent);
        });
    }
    void TearDown() override {
        // The world goes first, while the services its components use are still installed.
        world.reset();
        AdsEnvironment::Set(nullptr);
        Resources::Reset();
        PlayLinks::Clear();
        Vibrator::Reset();
        Game::Reset();
        WallClock::UseHostClock();
        Log::SetEchoLevel(LogLevel::Info);
        std::error_code ec;
        // The error_code overload reports failure without throwing, and a test that never built a
        // pack has nothing to remove.
        std::filesystem::remove_all(pack, ec);
    }

    // Layouts as text; the table has `records` levels cycling through them (or the given indexes).
    void Build(const std::vector<std::vector<std::string>>& layouts, int records = 20,
               std::vector<int> indexes = {}) {
        LevelPack p;
        for (auto& rows : layouts) p.Layouts.Datas.push_back(LevelFromAscii(rows));
        for (int i = 0; i < records; ++i) {
            GameTable::LevelData r;
            r.LevelID = i + 1;
            r.Name = std::to_string(i + 1);
            // With two layouts, record 36 gets 36 % 2 = 0. Given indexes must number at least
            // `records`; they are stored as they are, so a test can point a record past the
            // layouts.
            r.Index =
                indexes.empty() ? i % static_cast<int>(layouts.size()) : indexes[static_cast<size_t>(i)];
            p.Table.LevelDatas.push_back(r);
        }
        SaveLevelPack(pack.string(), p);
        Resources::SetOverride("Table", pack.string());

        world = std::make_unique<World>();
        World& w = *world;
        SceneObject* cam = w.CreateObject("Camera");
        cam->transform().localPosition = {0, -2, -19};
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 60;
        camPos2 = w.CreateObject("CamPos2");
        // The pose the camera has reached once the success sequence is over.
        camPos2->transform().localPosition = {0, 12, -10};
        camPos2->transform().localRotation = Quat::Euler(-20, 0, 0);

        engine = w.CreateObject("Engine")->AddComponent<Engine>();
        engine->gridPieceTemplate.name = "test/GridPiece";
        grid = w.CreateObject("Grid")->AddComponent<Grid>();
        snake = w.CreateObject("Snake")->AddComponent<Snake>();
        // Grid and train refer to each other, so both must exist before either link is set.
        grid->engine = engine;
        grid->snake = snake;
        snake->grid = grid;
        snake->snakePieceTemplate.name = "test/Car";
        snake->snakeHead.Reset(w.CreateObject("Head", &snake->gameObject()));
        snake->MoveSpeed = 6;

        SceneObject* person = w.CreateObject("Person");
        auto* picture = person->AddComponent<PictureRenderer>();
        auto* anim = person->AddComponent<Animator>();
        for (const char* s : {"Person1Idle", "Person1", "Person2Idle", "Person2"})
            anim->AddState(s, std::make_shared<AnimationClip>(s, 1.f));
        SceneObject* fx = w.CreateObject("SuccFx");
        auto* fxAnim = fx->AddComponent<Animation>();
        // The effect waits for the flow to play it. Its 0.3 s outlasts the block wave of a 2 x 2
        // board (0.28 s) and so sets the length of that step.
        fxAnim->playAutomatically = false;
        fxAnim->AddClip(std::make_shared<AnimationClip>("SuccFx", 0.3f));
        background = w.CreateObject("Background")->AddComponent<Renderer>();

        SceneObject* uiObj = w.CreateObject("UIManager");
        // Kept inactive while the fields are filled, so the component first becomes active with
        // all of them set. The GamePlay object below is handled the same way.
        uiObj->SetActive(false);
        ui = uiObj->AddComponent<UIManager>();
        ui->Popup.Reset(w.CreateObject("Popup"));
        ui->Top.Reset(w.CreateObject("Top"));
        ui->GameScreen_ = w.CreateObject("GameScreen")->AddComponent<UIScreen>();
        ui->SuccScreenTemplate.name = "test/SuccScreen";
        ui->SkinRewardTemplate.name = "test/SkinReward";
        uiObj->SetActive(true);

        w.CreateObject("GAWrapper")->AddComponent<GAWrapper>();
        w.CreateObject("AudioManager")->AddComponent<AudioManager>();
        Ads::Setup setup;
        setup.makeAdapters = [this] {
            std::vector<std::unique_ptr<AdBase>> made;
            auto a = std::make_unique<ScriptedAd>(Advertiser::AdMob);
            network = a.get();
            made.push_back(std::move(a));
            return made;
        };
        adsEnv->interstitialOrder = "a1";
        w.CreateObject("Ads")->AddComponent<Ads>(std::move(setup));

        auto& links = PlayLinks::Get();
        links.GameScreenOnGameStart = [this] { journal.push_back("OnGameStart"); };
        links.GameScreenHide = [this] { journal.push_back("Hide"); };
        links.GameScreenShowOnSuccess = [this] { journal.push_back("ShowOnSuccess"); };
        links.HideSkipButton = [this] { journal.push_back("HideSkipButton"); };
        // Answers a start swipe by putting the flow into play. The lambda reads `flow` when it is
        // called, so it can be installed before the component is created.
        links.GameScreenOnClickStart = [this] {
            journal.push_back("OnClickStart");
            flow->ResetGame();
            flow->EnterGameState();
        };

        SceneObject* flowObj = w.CreateObject("GamePlay");
        flowObj->SetActive(false);
        flow = flowObj->AddComponent<GamePlay>();
        flow->GameCamera = camera;
        flow->CamPos2.Reset(camPos2);
        flow->Engine = engine;
        flow->Grid = grid;
        flow->Snake = snake;
        // The layouts are handed over in memory; the level table goes through the pack on disk.
        flow->LevelDatas = p.Layouts;
        flow->BgMats = {Material::Create("bg0"), Material::Create("bg1"), Material::Create("bg2"),
                        Material::Create("bg3"), Material::Create("bg4")};
        flow->Background = background;
        flow->SuccFxAnim = fxAnim;
        flow->Person = picture;
        flow->PersonAnim = anim;
        flowObj->SetActive(true);
        w.Step(1 / 60.f);  // Start: the first level is built and play begins
    }

    void Frames(int n) { world->StepFrames(n); }
    void Seconds(float s) { world->StepSeconds(s); }
    void Swipe(Direction d) {
        // Turns the direction into the axis flag and sign that MoveSnake takes. The loop returns
        // once the train rests, or after 2000 frames (about 33 s) so that a train that never stops
        // cannot hang the test. If no motion starts, no frame passes.
        auto [h, s] = LevelRig::Axis(d);
        snake->MoveSnake(h, s);
        for (int i = 0; i < 2000 && snake->IsMoving; ++i) world->Step(1 / 60.f);
    }
    // Wins the 2 x 2 layout.
    void Win() {
        // Up takes the two cells of the first column, right and down the two of the second, so all
        // four are covered.
        Swipe(Direction::Top);
        Swipe(Direction::Right);
        Swipe(Direction::Bottom);
    }
    std::vector<Json> Progressions(const std::string& status) const {
        std::vector<Json> out;
        // A line without these keys reads as an empty string and does not match. Matches keep the
        // order of the log.
        for (const Json& e : EventLog::Lines())
            if (e.value("kind", "") == "progression" && e.value("status", "") == status) out.push_back(e);
        return out;
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    Renderer* background = nullptr;
};

}  // namespace rf::test
