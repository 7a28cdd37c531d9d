// The swipe hand on level 1 drags from the train's head along the first swipe of the stored
// solution (up, out of the waiting area onto the board), over and over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "apps/railfill/GameSession.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/level/GamePlay.h"
#include "game/level/Snake.h"
#include "game/ui/GuideScreen.h"

namespace rf {
namespace {

TEST(GuideHand, DragsFromTheHeadAlongTheFirstSwipeAndRepeats) {
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("railfill-hand-" + std::to_string(::getpid()));
    fs::remove_all(data);
    SessionOptions options;
    options.data = data.string();
    std::ostringstream err;
    auto session = GameSession::Start(options, err);
    session->Seconds(1);
    ASSERT_TRUE(session->Tap("BtnStart"));
    session->Frames(2);
    GuideScreen* guide = GuideScreen::Instance.Get();
    ASSERT_TRUE(guide);
    ASSERT_EQ(guide->Shown(), GuideKind::SwipeHand);
    RectTransform& hand = *GetRect(*guide->Guide);

    // Where the head is, in the hand's coordinates (canvas units from the lower-left corner).
    GamePlay& flow = *GamePlay::Instance;
    Vec3 head = flow.GameCamera->WorldToScreenPoint(flow.Snake->snakeHead->transform().position());
    Vec2 headOnCanvas = Canvas::RootCanvasOf(hand.gameObject())->ScreenToCanvas({head.x, head.y});

    std::vector<Vec2> path;
    for (int frame = 0; frame < 90; ++frame) {  // one cycle of 1.5 s
        path.push_back(hand.anchoredPosition());
        session->Step();
    }
    auto lowest = std::min_element(path.begin(), path.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    auto highest = std::max_element(path.begin(), path.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    EXPECT_NEAR(lowest->x, headOnCanvas.x, 1);
    EXPECT_NEAR(lowest->y, headOnCanvas.y, 1);
    EXPECT_GT(highest->y - lowest->y, 100);  // a long drag upward
    // Straight up, but for the board's perspective.
    EXPECT_LT(std::abs(highest->x - lowest->x), 0.1f * (highest->y - lowest->y));
    EXPECT_NEAR(path.back().y, path.front().y, 30);  // and back to the start for the next pass
}

}  // namespace
}  // namespace rf
