// The game's look as the real scene uses it: every picture it names is one the painter knows,
// the train looks are told apart, and tall boards are framed below the top bar.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "apps/railfill/GameSession.h"
#include "content/look/scene_look.h"
#include "content/look/sprites.h"
#include "content/look/themes.h"
#include "engine/particles/particle_system.h"
#include "engine/scene3d/scene3d.h"
#include "engine/ui/image.h"
#include "game/core/Game.h"
#include "game/level/GamePlay.h"
#include "game/level/Snake.h"
#include "game/level/SnakePiece.h"
#include "game/player/SkinManager.h"
#include "game/ui/PopupByName.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("railfill-app-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

void CollectSprites(const SceneObject& o, std::set<std::string>& out) {
    for (const auto& c : o.Components()) {
        if (auto* image = dynamic_cast<const Image*>(c.get()); image && !image->sprite.empty())
            out.insert(image->sprite);
        if (auto* picture = dynamic_cast<const PictureRenderer*>(c.get());
            picture && !picture->sprite.empty())
            out.insert(picture->sprite);
        if (auto* particles = dynamic_cast<const ParticleSystemRenderer*>(c.get());
            particles && !particles->sprite.empty())
            out.insert(particles->sprite);
        if (auto* renderer = dynamic_cast<const Renderer*>(c.get()))
            for (const MaterialPtr& m : renderer->sharedMaterials())
                if (m && !m->mainTexture.empty()) out.insert(m->mainTexture);
    }
    for (const auto& child : o.Children()) CollectSprites(*child, out);
}

TEST(Look, EveryPictureTheSceneAndItsPopupsNameIsPainted) {
    SessionOptions options;
    options.data = FreshFolder("sprites").string();
    std::ostringstream err;
    auto session = GameSession::Start(options, err);
    session->Seconds(1);
    std::set<std::string> used;
    // Each popup is opened and walked on its own: some close the others.
    for (const std::string& popup : PopupNames()) {
        std::string why;
        EXPECT_TRUE(OpenPopupByName(popup, &why)) << popup << ": " << why;
        session->Frames(30);
        for (const auto& root : session->world().Roots()) CollectSprites(*root, used);
    }
    for (const CarSkinInfo& skin : Game::SkinManager().SkinList) used.insert(skin.GetIconprite());
    for (const MaterialPtr& m : look::BackgroundMaterials()) used.insert(m->mainTexture);
    for (int look = 0; look < look::kThemeCount; ++look) used.insert(look::TrainLookSprite(look));

    ASSERT_GT(used.size(), 20u);
    for (const std::string& name : used) {
        SpriteImage image;
        EXPECT_TRUE(look::PaintSprite(name, image)) << "no picture is painted for \"" << name << "\"";
        EXPECT_GT(image.width, 0) << name;
    }
}

TEST(Look, TrainLooksAreToldApartAndIndexedTheWayTheTrainReadsThem) {
    const auto& themes = look::Themes();
    const auto& skins = look::TrainSkinMaterials();
    ASSERT_EQ(static_cast<int>(themes.size()), look::kThemeCount);
    ASSERT_EQ(skins.size(), themes.size() * 2);
    ASSERT_EQ(look::BackgroundMaterials().size(), themes.size());
    auto distance = [](Color a, Color b) {
        return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
    };
    for (size_t t = 0; t < themes.size(); ++t) {
        EXPECT_EQ(skins[2 * t]->color, themes[t].primary);
        EXPECT_EQ(skins[2 * t + 1]->color, themes[t].secondary);
        // The two colours of one train alternate along it, so they must differ at a glance.
        EXPECT_GT(distance(themes[t].primary, themes[t].secondary), 0.3f) << themes[t].name;
        for (size_t u = t + 1; u < themes.size(); ++u) {
            EXPECT_GT(distance(themes[t].primary, themes[u].primary), 0.25f)
                << themes[t].name << " " << themes[u].name;
            EXPECT_NE(themes[t].background, themes[u].background);
        }
    }
}

TEST(PlayViewFraming, TallBoardsWidenTheViewJustEnoughToClearTheTopBar) {
    World world;
    SceneObject* o = world.CreateObject("Camera");
    o->transform().localPosition = look::Tuning::CameraPosition;
    o->transform().localRotation = Quat::Euler(look::Tuning::CameraEuler);
    auto* camera = o->AddComponent<Camera>();
    camera->fieldOfView = look::Tuning::CameraFov;
    const float base = look::Tuning::CameraFov, margin = 0.13f;
    // The top edge's place on the screen (0 bottom, 1 top) at a field of view.
    auto topAt = [&](float fov, int rows, int cols) {
        camera->fieldOfView = fov;
        return camera->WorldToViewportPoint({0, 10.f * rows / cols * 0.5f, 0}).y;
    };
    struct Case {
        int rows, cols;
        bool widened;
    };
    const Case cases[] = {{6, 6, false}, {8, 8, false}, {8, 6, false}, {6, 4, true}, {4, 2, true}};
    for (const Case& c : cases) {
        float fov = look::PlayViewFraming::FovFor(*camera, base, 10, c.rows, c.cols, margin, 80);
        if (!c.widened) {
            EXPECT_EQ(fov, base) << c.rows << "x" << c.cols;
            EXPECT_LE(topAt(base, c.rows, c.cols), 1 - margin) << c.rows << "x" << c.cols;
        } else {
            EXPECT_GT(fov, base) << c.rows << "x" << c.cols;
            EXPECT_NEAR(topAt(fov, c.rows, c.cols), 1 - margin, 0.002f) << c.rows << "x" << c.cols;
        }
    }
    // A board that cannot be made to fit gets the widest view allowed, no more.
    EXPECT_EQ(look::PlayViewFraming::FovFor(*camera, base, 10, 40, 2, margin, 80), 80);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

float ColourDistance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// In every train look the locomotive's body has a colour of its own, far from both car colours,
// and the scene paints it so as the look changes.
TEST(Look, TheEngineStandsOutFromItsCarsInEveryLook) {
    for (const look::TrainTheme& t : look::Themes()) {
        EXPECT_GT(ColourDistance(t.engine, t.primary), 0.3f) << t.name;
        EXPECT_GT(ColourDistance(t.engine, t.secondary), 0.3f) << t.name;
    }
    SessionOptions options;
    options.data = FreshFolder("engine").string();
    std::ostringstream err;
    auto session = GameSession::Start(options, err);
    session->Seconds(0.5f);
    GamePlay& flow = *GamePlay::Instance;
    SceneObject* loco = flow.Snake->snakeHead->FindDescendant("Locomotive");
    ASSERT_TRUE(loco);
    for (int look = 0; look < look::kThemeCount; ++look) {
        Game::SkinManager().CurrentTrain.SetValue(look);
        session->Frames(2);
        const Color engine = loco->GetComponent<MeshRenderer>()->sharedMaterials().front()->color;
        EXPECT_EQ(engine, look::Theme(look).engine) << look;
        ASSERT_FALSE(flow.Snake->SnakePieces().empty());
        for (const auto& car : flow.Snake->SnakePieces())
            EXPECT_GT(ColourDistance(engine, car->bodyRenderer->sharedMaterials().front()->color), 0.3f)
                << look;
    }
}

}  // namespace
}  // namespace rf
