// The play view as a player sees it: on every level of the pack, on a 9:16 and a 9:19.5 phone
// upright with the banner up and on its side without one, the whole board and the waiting train (the head,
// every car in sight on the siding, the shed and its count, or the first cars of a stacked
// start) are on screen and under none of the controls or the banner.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/railfill/GameSession.h"
#include "content/look/ad_view.h"
#include "content/look/siding.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_query.h"
#include "game/core/Game.h"
#include "game/ui/AboveBanner.h"
#include "game/level/GamePlay.h"
#include "game/level/Grid.h"
#include "game/level/Snake.h"
#include "game/level/SnakePiece.h"
#include "game/player/User.h"
#include "game/ui/UIManager.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

struct Named {
    std::string name;
    Rect rect;  // screen pixels
};

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// What lies over the play view: the in-game screen's buttons and pictures, and the banner.
std::vector<Named> Covers(World& world) {
    std::vector<Named> out;
    std::vector<SceneObject*> stack{&UIManager::Instance->GameScreen_->gameObject()};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (o->name == "ShedCount") continue;  // the shed's count stands on the board's side
        auto* image = o->GetComponent<Image>();
        if (o->GetComponent<Button>() || (image && image->color.a > 0))
            out.push_back({o->name, DescribeUITarget(*o).screenRect});
        for (const auto& child : o->Children()) stack.push_back(child.get());
    }
    if (auto banner = FindUITarget(world, look::AdOverlayView::kBannerName))
        out.push_back({"banner", DescribeUITarget(*banner->object).screenRect});
    return out;
}

// A box of the board's space (one unit per cell) from the surface up to `height`, on screen.
Rect OnScreen(const Camera& camera, const Transform& space, Vec3 lo, Vec3 hi, float height) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float z : {0.f, -height})
        for (Vec3 p : {Vec3{lo.x, lo.y, z}, Vec3{hi.x, lo.y, z}, Vec3{lo.x, hi.y, z}, Vec3{hi.x, hi.y, z}}) {
            Vec3 s = camera.WorldToScreenPoint(space.TransformPoint(p));
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
    return Rect::MinMax(x0, y0, x1, y1);
}

void ExpectEveryLevelFramed(int width, int height, bool banner = true) {
    fs::path data = fs::temp_directory_path() /
                    ("railfill-framing-" + std::to_string(height) + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    look::AdOverlayView adView;
    AdSandbox::SetView(&adView);
    SessionOptions options;
    options.data = data.string();
    options.seed = 2;
    options.screenWidth = width;
    options.screenHeight = height;
    options.adsOff = !banner;
    std::ostringstream err;
    auto session = GameSession::Start(options, err);
    session->Seconds(4.5f);  // the banner comes three seconds after start
    ASSERT_EQ(FindUITarget(session->world(), look::AdOverlayView::kBannerName).has_value(), banner);
    ASSERT_TRUE(session->Tap("BtnStart"));
    session->Frames(2);

    GamePlay& flow = *GamePlay::Instance;
    const int levels = static_cast<int>(flow.LevelDatasA.LevelDatas.size());
    ASSERT_GT(levels, 0);
    const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (int level = 1; level <= levels; ++level) {
        Game::User().SetLevelNum(level);
        flow.ResetGame();
        flow.EnterGameState();
        session->Frames(3);
        ASSERT_EQ(flow.CurrentLevel(), level);
        const Camera& camera = *flow.GameCamera;
        const Grid& grid = *flow.Grid;
        const Transform& space = grid.transform();
        const float cols = static_cast<float>(grid.LevelData.cols),
                    rows = static_cast<float>(grid.LevelData.rows);
        std::vector<Named> parts{
            {"board", OnScreen(camera, space, {-cols / 2, -rows / 2, 0}, {cols / 2, rows / 2, 0}, 0.7f)}};
        const Snake& train = *flow.Snake;
        const Transform& trainSpace = train.transform();
        const Vec3 half{0.5f, 0.5f, 0};
        if (train.SidingCells().Cells.empty()) {
            // Stacked: the head and the first cars on their cell.
            const std::vector<Coord>& path = train.pathCoords();
            for (size_t i = 0; i < path.size() && i < 4; ++i) {
                Vec3 c = grid.Coord2Pos(path[i]);
                parts.push_back({i == 0 ? "head" : "car " + std::to_string(i - 1),
                                 OnScreen(camera, space, c - half, c + half, 0.6f)});
            }
        } else {
            // The whole waiting train as shown: the head, every car in sight, the shed and its count.
            const Vec3 head = train.snakeHead->transform().localPosition;
            parts.push_back({"head", OnScreen(camera, trainSpace, head - half, head + half, 0.6f)});
            for (int i = 0; i < train.CarCount(); ++i) {
                const SnakePiece& car = *train.Car(i);
                if (!car.body->activeSelf()) continue;
                const Vec3 at = car.transform().localPosition;
                parts.push_back({"car " + std::to_string(i), OnScreen(camera, trainSpace, at - half, at + half, 0.6f)});
            }
            if (train.CarsInShed() > 0) {
                const Vec3 shed = train.SidingCells().ShedAt();
                parts.push_back({"shed", OnScreen(camera, trainSpace, shed - half, shed + half, look::kShedHeight)});
                auto count = FindUITarget(session->world(), "ShedCount");
                EXPECT_TRUE(count && count->object->activeInHierarchy()) << "level " << level << ": no count";
                if (count) parts.push_back({"count", DescribeUITarget(*count->object).screenRect});
            }
        }
        const std::vector<Named> covers = Covers(session->world());
        for (const Named& part : parts) {
            EXPECT_TRUE(part.rect.x >= screen.x && part.rect.xMax() <= screen.xMax() && part.rect.y >= 0 &&
                        part.rect.yMax() <= screen.yMax())
                << "level " << level << " at " << width << "x" << height << ": the " << part.name
                << " leaves the screen";
            for (const Named& cover : covers)
                EXPECT_FALSE(Overlaps(part.rect, cover.rect))
                    << "level " << level << " at " << width << "x" << height << ": the " << part.name
                    << " is under " << cover.name;
        }
    }
    AdSandbox::SetView(nullptr);
}

TEST(PlayViewFraming, EveryLevelShowsItsBoardAndStartClearOfTheControlsAndTheBanner) {
    ExpectEveryLevelFramed(720, 1280);  // 9:16
    ExpectEveryLevelFramed(720, 1560);  // 9:19.5
    // On its side, as the web ships (ads off).
    ExpectEveryLevelFramed(1732, 800, false);  // 19.5:9
}

// The first level is started before the banner comes (it is asked for three seconds after
// start) and the first move made: the camera keeps its pose through the banner's arrival,
// because the banner's space was kept from the level's start.
TEST(PlayViewFraming, TheCameraSettlesOncePerLevelWhenTheBannerArrivesAfterTheFirstMove) {
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{720, 1560}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        fs::path data = fs::temp_directory_path() / ("railfill-settle-" + std::to_string(height) + "-" +
                                                     std::to_string(::getpid()));
        fs::remove_all(data);
        look::AdOverlayView adView;
        AdSandbox::SetView(&adView);
        SessionOptions options;
        options.data = data.string();
        options.seed = 2;
        options.screenWidth = width;
        options.screenHeight = height;
        std::ostringstream err;
        auto session = GameSession::Start(options, err);
        session->Seconds(0.5f);
        ASSERT_TRUE(session->Tap("BtnStart"));
        session->Seconds(1.f);
        ASSERT_EQ(AboveBanner::BannerInset(), 0) << "the banner came before the first move";
        const Camera& camera = *GamePlay::Instance->GameCamera;
        const Vec3 before = camera.transform().position();
        const float fovBefore = camera.fieldOfView;

        for (Direction d : {Direction::Top, Direction::Right, Direction::Bottom, Direction::Left}) {
            if (GamePlay::Instance->SwipesMade() > 0) break;
            session->Swipe(d);
            session->WaitForTrain();
        }
        ASSERT_GT(GamePlay::Instance->SwipesMade(), 0);
        session->Seconds(3.5f);
        ASSERT_GT(AboveBanner::BannerInset(), 0) << "no banner came";
        ASSERT_EQ(GamePlay::Instance->CurrentLevel(), 1);
        const Vec3 after = camera.transform().position();
        EXPECT_NEAR(after.x, before.x, 1e-4f);
        EXPECT_NEAR(after.y, before.y, 1e-4f);
        EXPECT_NEAR(after.z, before.z, 1e-4f);
        EXPECT_NEAR(camera.fieldOfView, fovBefore, 1e-4f);
        session.reset();
        AdSandbox::SetView(nullptr);
    }
}

}  // namespace
}  // namespace rf
