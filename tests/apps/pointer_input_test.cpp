#include "apps/railfill/platform/pointer_input.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

TEST(ViewMapping, WindowPointsBecomeGamePixelsInsideTheLetterboxedPicture) {
    // A 600 x 800 window (points) on a display of two pixels per point: the 720 x 1280 game is
    // drawn 900 x 1600 pixels, centred between bars 150 pixels wide.
    ViewMapping v;
    v.viewX = 150;
    v.viewY = 0;
    v.viewW = 900;
    v.viewH = 1600;
    v.density = 2;
    struct Case {
        float x, y;
        bool clamp;
        std::optional<Vec2> game;
    };
    const Case cases[] = {
        {75, 0, false, Vec2{0, 0}},         // top left of the picture
        {300, 400, false, Vec2{360, 640}},  // the centre
        {524, 799, false, Vec2{718.4f, 1278.4f}},
        {10, 400, false, std::nullopt},  // on a bar
        {10, 400, true, Vec2{0, 640}},   // a drag held past the edge stays on it
        {590, -5, true, Vec2{719.2f, 0}},
    };
    for (const Case& c : cases) {
        auto got = v.ToGame(c.x, c.y, c.clamp);
        ASSERT_EQ(got.has_value(), c.game.has_value()) << c.x << "," << c.y;
        if (!got) continue;
        EXPECT_NEAR(got->x, c.game->x, 0.01f) << c.x << "," << c.y;
        EXPECT_NEAR(got->y, c.game->y, 0.01f) << c.x << "," << c.y;
    }
}

TEST(SwipePath, TravelsPastTheThresholdOnceAlongItsDirection) {
    const float threshold = 60;
    for (Direction d : {Direction::Top, Direction::Right, Direction::Bottom, Direction::Left}) {
        std::vector<Vec2> path = SwipePath({360, 640}, d, threshold);
        ASSERT_GE(path.size(), 3u);
        Vec2 travel = path.back() - path.front();
        // One move: past the threshold from the press, short of a second threshold after it.
        EXPECT_GT(travel.Magnitude(), threshold);
        EXPECT_LT(travel.Magnitude(), 2 * threshold);
        Vec2 expected = d == Direction::Top      ? Vec2{0, 1}
                        : d == Direction::Right  ? Vec2{1, 0}
                        : d == Direction::Bottom ? Vec2{0, -1}
                                                 : Vec2{-1, 0};
        EXPECT_NEAR(travel.x / travel.Magnitude(), expected.x, 1e-5f);
        EXPECT_NEAR(travel.y / travel.Magnitude(), expected.y, 1e-5f);
    }
}

}  // namespace
}  // namespace rf
