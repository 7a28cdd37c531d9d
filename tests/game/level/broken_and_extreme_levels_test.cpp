// Levels a damaged pack or profile can produce: a layout with no place for the train, and stored
// level numbers at the ends of int. None may strand the player or overflow.
#include <gtest/gtest.h>

#include <climits>

#include "engine/notice.h"
#include "flow_rig.h"
#include "game/ui/SuccScreen.h"

using namespace rf;
using rf::test::FlowTest;

namespace {
const std::vector<std::string> kTwoByTwo = {"..", ".."};
const std::vector<std::string> kNoTrain = {"..", "##"};  // row 0 closed and no LongCat
}  // namespace

TEST_F(FlowTest, ALayoutWithNoTrainStartIsRefusedAndPlayMovesOn) {
    Prefs::SetInt("LevelNum", 2);
    Build({kTwoByTwo, kNoTrain}, 4);
    EXPECT_FALSE(flow->IsStageReady());
    EXPECT_NE(flow->LoadError().find("layout 1: no passable cell in row 0 and no LongCat piece"), std::string::npos)
        << flow->LoadError();
    Frames(3);
    EXPECT_TRUE(flow->IsStageReady());
    EXPECT_EQ(flow->CurrentLevel(), 3);
    EXPECT_EQ(Prefs::GetInt("LevelNum"), 2) << "passing a broken level over stores nothing";
    EXPECT_EQ(snake->Length(), 4);
    // A restart plays the same level; the win of the level played is what moves progress on.
    flow->Restart();
    Frames(3);
    EXPECT_EQ(flow->CurrentLevel(), 3);
    Win();
    Frames(400);
    EXPECT_EQ(Prefs::GetInt("LevelNum"), 4);
}

TEST_F(FlowTest, APackWithNoPlayableLevelStopsAfterOneRound) {
    Build({kNoTrain}, 3);
    Frames(20);
    EXPECT_FALSE(flow->IsStageReady());
    EXPECT_EQ(flow->CurrentLevel(), 3);  // levels 1 and 2 were skipped, level 3 is the last try
    EXPECT_EQ(Prefs::GetInt("LevelNum"), 1) << "the stored level does not run away";
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    EXPECT_EQ(PlayerNotice::Lines(), std::vector<std::string>{"No level can be loaded: the level files are damaged"});
}

TEST_F(FlowTest, WinsAtTheEndsOfTheLevelRangeSaturate) {
    struct Case {
        int stored, after;
    } cases[] = {{INT_MAX, INT_MAX}, {INT_MAX - 1, INT_MAX},
                 {INT_MIN, 2}};  // the profile loads a level number below 1 as level 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetInt("LevelNum", c.stored);
        Prefs::SetInt("Points", INT_MAX);
        Game::Reset();
        Build({kTwoByTwo});
        ASSERT_TRUE(flow->IsStageReady());
        Win();
        Frames(400);
        EXPECT_EQ(Game::User().LevelNum(), c.after);
        EXPECT_EQ(Prefs::GetInt("LevelNum", 0), c.after);
    }
}

TEST(SuccScreen, CoinRewardStopsAtItsCapForAnyLevel) {
    for (int level : {1, 429496729, 429496730, INT_MAX})
        EXPECT_EQ(SuccScreen::CoinReward(level), std::min(static_cast<long long>(SuccScreen::CoinsPerLevel) * level,
                                                          static_cast<long long>(SuccScreen::MaxCoins)))
            << level;
}
