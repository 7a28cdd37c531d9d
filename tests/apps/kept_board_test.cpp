// The real game drawn through a renderer, as the browser draws it: with the board kept as a
// texture and the scene painted again around the moving train, and with only the changes
// painted over the previous frame's pixels, every frame of a move on the largest board is the
// picture that painting every triangle gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/railfill/GameSession.h"
#include "game/core/Game.h"
#include "game/player/User.h"
#include "game/level/GamePlay.h"
#include "game/level/Snake.h"
#include "render/frame.h"
#include "render/sdl/offscreen.h"
#include "render/sdl/sdl_backend.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

TEST(KeptBoard, MovesOnTheLargestBoardPaintAsTheWholeScene) {
    fs::path data = fs::temp_directory_path() / ("railfill-kept-board-" + std::to_string(::getpid()));
    fs::remove_all(data);
    SessionOptions options;
    options.data = data.string();
    options.seed = 5;
    options.screenWidth = 720;  // a 390 × 844 phone
    options.screenHeight = 1558;
    std::ostringstream err;
    auto session = GameSession::Start(options, err);
    session->Seconds(1);
    // The first level of the largest board in the pack, as the web benchmark takes it.
    const GamePlay& flow = *GamePlay::Instance;
    int largest = 0, level = 1;
    for (size_t i = 0; i < flow.LevelDatasA.LevelDatas.size(); ++i) {
        const int index = flow.LevelDatasA.LevelDatas[i].Index;
        if (index < 0 || static_cast<size_t>(index) >= flow.LevelDatas.Datas.size()) continue;
        const LevelData& layout = flow.LevelDatas.Datas[static_cast<size_t>(index)];
        if (layout.cols * layout.rows > largest) {
            largest = layout.cols * layout.rows;
            level = static_cast<int>(i) + 1;
        }
    }
    Game::User().SetLevelNum(level);
    ASSERT_TRUE(session->Tap("BtnStart"));
    session->WaitForTrain();

    constexpr int kWidth = 780, kHeight = 1688;  // its drawing buffer at 2 pixels a point
    OffscreenTarget kept(kWidth, kHeight), whole(kWidth, kHeight), changed(kWidth, kHeight);
    SdlBackend keptBackend(kept.Renderer()), wholeBackend(whole.Renderer()), changedBackend(changed.Renderer());
    wholeBackend.SetKeepBoard(false);
    FrameBuilder builder;
    DrawList list, shown;
    // A software renderer paints a frame whole where a rectangle would cut a texture: such
    // frames are compared, but not counted as chances for the kept board.
    int frames = 0, fromTexture = 0, changesOnly = 0, texturesMoved = 0;
    auto drawAndCompare = [&](const std::string& when) {
        builder.Build(session->world(), kWidth, kHeight, list);
        keptBackend.Draw(list);
        wholeBackend.Draw(list);
        if (!(frames > 0 && changedBackend.DrawChanges(shown, list, {0, 0, kWidth, kHeight}))) changedBackend.Draw(list);
        shown = list;
        ++frames;
        texturesMoved += keptBackend.LastSceneStats().texturesMoved;
        fromTexture += keptBackend.LastSceneStats().boardFromTexture;
        changesOnly += changedBackend.LastSceneStats().changesOnly;
        int differ = 0, differChanged = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                differ += !(kept.PixelAt(x, y) == whole.PixelAt(x, y));
                differChanged += !(changed.PixelAt(x, y) == whole.PixelAt(x, y));
            }
        EXPECT_EQ(differ, 0) << when;
        EXPECT_EQ(differChanged, 0) << "changes only, " << when;
    };
    Snake* snake = GamePlay::Instance->Snake.Get();
    for (Direction d : {Direction::Top, Direction::Right, Direction::Top, Direction::Left}) {
        session->Swipe(d);
        for (int f = 0; f < 40 && snake->IsMoving; f += 4) {
            drawAndCompare(std::string("move ") + std::to_string(static_cast<int>(d)) + " frame " + std::to_string(f));
            drawAndCompare("next frame");
            session->Frames(4);
        }
        session->WaitForTrain();
    }
    drawAndCompare("still");
    drawAndCompare("still again");
    const int chances = frames - texturesMoved;
    EXPECT_GE(chances, 8) << "of " << frames << " frames, on level " << level;
    EXPECT_GE(fromTexture, chances / 3) << "of " << chances << " frames, on level " << level;
    EXPECT_GE(changesOnly, 1) << "of " << chances << " frames, on level " << level;
    fs::remove_all(data);
}

}  // namespace
}  // namespace rf
