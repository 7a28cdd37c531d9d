// The game's look as the real scene uses it: every picture it names is one the painter knows,
// the train looks are told apart, and tall boards are framed below the top bar.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <tuple>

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

// Empties the folder before handing it over, so a session starts with no saved data from an
// earlier run. The caller's name keeps the tests of one process apart.
fs::path FreshFolder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("railfill-app-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Walks the object and then its children, depth first, and gathers names into one set, so a
// picture used twice counts once. The four checks are independent: a component that matches more
// than one type gives names for each. Empty names are skipped.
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
    // Skins, backgrounds and train looks that are not in use need not appear in the running scene,
    // so their names come from the lists instead.
    for (const CarSkinInfo& skin : Game::SkinManager().SkinList) used.insert(skin.GetIconprite());
    for (const MaterialPtr& m : look::BackgroundMaterials()) used.insert(m->mainTexture);
    for (int look = 0; look < look::kThemeCount; ++look) used.insert(look::TrainLookSprite(look));

    // Guards the loop below, which would pass without checking anything if no names had been
    // gathered.
    ASSERT_GT(used.size(), 20u);
    for (const std::string& name : used) {
        SpriteImage image;
        EXPECT_TRUE(look::PaintSprite(name, image)) << "no picture is painted for \"" << name << "\"";
        EXPECT_GT(image.width, 0) << name;
    }
}

// Painting ahead in bands must give the very pixels of one whole paint, whatever the band's
// height: every kind of shape, gradients, erasing and a picture taller than wide.
TEST(Look, PicturesPaintedInBandsMatchOneWholePaint) {
    const std::tuple<const char*, int> cases[] = {
        {"bg/meadow", 7},        {"bg/night", 64},      {"person/1_idle", 1},    {"ui/icon_vibrate_on", 5},
        {"ui/emoji_2", 13},      {"ui/switch_on", 80},  {"ui/train_look_3", 9},  {"ad/test_card", 33},
        {"CarSkinIcon/CarIcon06", 11}, {"fx/spark", 2},
    };
    for (const auto& [name, rows] : cases) {
        SpriteImage whole;
        ASSERT_TRUE(look::PaintSprite(name, whole)) << name;
        look::BandPainter painter(name);
        while (!painter.Done()) painter.PaintRows(rows);
        EXPECT_EQ(painter.Image().width, whole.width) << name;
        EXPECT_EQ(painter.Image().height, whole.height) << name;
        // Compared inside EXPECT_TRUE so that a mismatch prints the name and band height and not
        // two whole pixel buffers.
        EXPECT_TRUE(painter.Image().rgba == whole.rgba) << name << " in bands of " << rows << " rows";
    }
    // An unknown picture is done from the start, so a loop like the one above ends at once.
    EXPECT_TRUE(look::BandPainter("ui/no_such_picture").Done());
}

TEST(Look, TrainLooksAreToldApartAndIndexedTheWayTheTrainReadsThem) {
    const auto& themes = look::Themes();
    const auto& skins = look::TrainSkinMaterials();
    ASSERT_EQ(static_cast<int>(themes.size()), look::kThemeCount);
    ASSERT_EQ(skins.size(), themes.size() * 2);
    ASSERT_EQ(look::BackgroundMaterials().size(), themes.size());
    // Straight-line distance over red, green and blue, with alpha left out: pure red to pure green
    // is the square root of 2, about 1.41.
    auto distance = [](Color a, Color b) {
        return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
    };
    for (size_t t = 0; t < themes.size(); ++t) {
        // A theme's two materials sit side by side, primary first: theme 3 has entries 6 and 7.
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
    // The cut lies between these shapes: 8 by 6 is 1.33 times as tall as wide and still fits, 6 by
    // 4 is 1.5 times and does not.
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

// The search skips poses it can tell will not fit; it must still land where trying every pose in
// order lands: the first that fits, or else the first that clears the most regions.
TEST(PlayViewFraming, SolveLandsWhereTryingEveryPoseInOrderLands) {
    using Frame = look::PlayViewFraming::Frame;
    using Region = look::PlayViewFraming::Region;
    World world;
    SceneObject* o = world.CreateObject("Camera");
    o->transform().localPosition = look::Tuning::CameraPosition;
    o->transform().localRotation = Quat::Euler(look::Tuning::CameraEuler);
    auto* camera = o->AddComponent<Camera>();
    // Pins the shape of a 720 by 1280 portrait screen, 0.5625, so the projection does not depend
    // on a window.
    camera->aspectOverride = 720.f / 1280;
    const float base = look::Tuning::CameraFov;
    const Rect bounds = Rect::MinMax(0.015f, 0, 0.985f, 1);
    // A region here is the eight corners of a box, four at depth 0 and four at -0.72.
    auto box = [](float x0, float y0, float x1, float y1) {
        Region r;
        for (float z : {0.f, -0.72f})
            for (Vec3 p : {Vec3{x0, y0, z}, Vec3{x1, y0, z}, Vec3{x0, y1, z}, Vec3{x1, y1, z}})
                r.push_back(p);
        return r;
    };
    // A region is clear when every corner is in front of the camera and within the bounds, and the
    // rectangle around the projected corners overlaps no blocked one. The overlap comparisons are
    // strict, so rectangles that only share an edge do not collide.
    auto clear = [&](const Region& region, const std::vector<Rect>& blocked) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec3& p : region) {
            Vec3 v = camera->WorldToViewportPoint(p);
            if (v.z <= 0 || v.x < bounds.x || v.y < bounds.y || v.x > bounds.xMax() || v.y > bounds.yMax())
                return false;
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
        const Rect b = Rect::MinMax(x0, y0, x1, y1);
        for (const Rect& r : blocked)
            if (b.x < r.xMax() && r.x < b.xMax() && b.y < r.yMax() && r.y < b.yMax()) return false;
        return true;
    };
    // The plain reference search: it tries the zooms in order, and at each zoom the lifts, until a
    // pose frees every region. It moves the real camera and puts it back at the end, so that Solve
    // starts from the same pose.
    auto everyPose = [&](const std::vector<Region>& regions, const std::vector<Rect>& blocked,
                         const look::PlayViewFraming::Limits& limits) {
        Transform& t = o->transform();
        const Vec3 from = t.position(), back = t.rotation() * Vec3{0, 0, -1};
        std::vector<std::pair<float, float>> zooms;
        // Backing away comes first, at the base field of view; widening starts only at the full
        // pull. A maxPull of 2 gives the nine pulls 0, 0.25 and on to 2. The added 0.001 keeps the
        // last step from being lost to rounding.
        for (float pull = 0; pull <= limits.maxPull + 0.001f; pull += 0.25f) zooms.push_back({pull, base});
        for (float fov = base + 0.5f; fov <= limits.maxFov + 0.001f; fov += 0.5f)
            zooms.push_back({limits.maxPull, fov});
        Frame best;
        // One more than the number of regions, so the first pose tried always replaces the empty
        // `best`, even if it frees nothing.
        int fewest = static_cast<int>(regions.size()) + 1;
        for (const auto& [pull, fov] : zooms)
            for (int i = 0; i <= 2 * static_cast<int>(limits.maxLift / 0.1f) && fewest > 0; ++i) {
                // Lifts go outward from zero, up before down: i = 0, 1, 2, 3, 4 gives 0, 0.1,
                // -0.1, 0.2, -0.2. At one zoom the smaller move thus wins a tie.
                float lift = static_cast<float>((i + 1) / 2) * 0.1f * (i % 2 == 1 ? 1.f : -1.f);
                camera->fieldOfView = fov;
                t.SetPosition(from + back * pull + Vec3{0, lift, 0});
                int bad = 0;
                for (const Region& r : regions) bad += clear(r, blocked) ? 0 : 1;
                // Strictly fewer, so among equal poses the earliest stays. Once `fewest` is 0 the
                // inner loop's condition stops all further tries.
                if (bad < fewest) fewest = bad, best = {fov, lift, pull, bad == 0};
            }
        t.SetPosition(from);
        camera->fieldOfView = base;
        return best;
    };
    // At the starting pose a 6 x 6 board spans 0.32-0.79 of the height and the start box
    // 0.07-0.16 across, 0.22-0.27 up.
    const Rect topBar = Rect::MinMax(0, 0.82f, 1, 1), controls = Rect::MinMax(0.05f, 0, 0.95f, 0.25f),
               overStart = Rect::MinMax(0.05f, 0.18f, 0.25f, 0.28f), middle = Rect::MinMax(0, 0.3f, 1, 0.7f);
    struct Case {
        const char* what;
        float rows, cols;
        std::vector<Rect> blocked;
        look::PlayViewFraming::Limits limits;
    };
    const Case cases[] = {
        {"fits as it stands", 6, 6, {}, {30, 80, 6}},
        {"backs away and rises between the bars", 8, 6, {topBar, controls}, {30, 80, 6}},
        {"moves the start out from under a control", 6, 6, {overStart}, {30, 80, 6}},
        {"widens once it may back away no further", 10, 5, {topBar}, {2, 80, 6}},
        {"never fits, but frees the start", 6, 6, {middle, overStart}, {3, 64, 2}},
    };
    for (const Case& c : cases) {
        const float w = 10, h = 10 * c.rows / c.cols;
        // The second region is a 1 by 1 box at the left, one unit below the board. For 6 by 6 the
        // board spans -5 to 5 both ways, and the box -5 to -4 across and -7 to -6 up.
        const std::vector<Region> regions{box(-w / 2, -h / 2, w / 2, h / 2),
                                          box(-w / 2, -h / 2 - 2, -w / 2 + 1, -h / 2 - 1)};
        const Frame want = everyPose(regions, c.blocked, c.limits);
        const Frame got = look::PlayViewFraming::Solve(*camera, base, regions, c.blocked, bounds, c.limits);
        // Floats are compared exactly, so Solve has to arrive at the very same values and not just
        // land near them.
        EXPECT_EQ(std::tuple(got.pull, got.fov, got.lift, got.fits),
                  std::tuple(want.pull, want.fov, want.lift, want.fits))
            << c.what;
    }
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
        // Setting the value is all the test does to change the look; the two frames let the scene
        // repaint before the colours are read.
        Game::SkinManager().CurrentTrain.SetValue(look);
        session->Frames(2);
        const Color engine = loco->GetComponent<MeshRenderer>()->sharedMaterials().front()->color;
        EXPECT_EQ(engine, look::Theme(look).engine) << look;
        // Without a car the loop below would check nothing and pass.
        ASSERT_FALSE(flow.Snake->SnakePieces().empty());
        // Whichever colour a car shows, the engine must stand clear of it.
        for (const auto& car : flow.Snake->SnakePieces())
            EXPECT_GT(ColourDistance(engine, car->bodyRenderer->sharedMaterials().front()->color), 0.3f)
                << look;
    }
}

}  // namespace
}  // namespace rf
