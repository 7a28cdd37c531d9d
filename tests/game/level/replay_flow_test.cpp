#include "game/core/Game.h"
#include "game/player/PlayerRecords.h"
#include "tests/game/level/flow_rig.h"

namespace rf::test {
namespace {
const std::vector<std::string> kTwoByTwo = {"..", ".."};
}  // namespace

// A replay plays a won level again: its win keeps the level number, leaves a record, and counts
// for the interstitial pacing as one more level won.
TEST_F(FlowTest, AReplayKeepsTheLevelNumberAndCountsForThePacing) {
    Prefs::SetInt("LevelNum", 4);
    Build({kTwoByTwo});
    EXPECT_EQ(flow->PacingLevel(), 4);

    flow->PlayReplay(2);
    Frames(2);
    EXPECT_EQ(flow->CurrentLevel(), 2);
    EXPECT_EQ(flow->Playing(), GamePlay::PlayKind::Replay);
    EXPECT_EQ(flow->PacingLevel(), 3);  // the levels won so far
    Win();
    Seconds(3.5f);
    EXPECT_EQ(Game::User().LevelNum(), 4);
    EXPECT_EQ(flow->PacingLevel(), 4);  // and the replay
    ASSERT_NE(Game::Records().RecordOf(2), nullptr);
    EXPECT_EQ(Game::Records().RecordOf(2)->Stars, 3);
    EXPECT_EQ(Game::Records().RecordOf(2)->Swipes, 3);

    // Its success popup's next goes back to the level to play, one further on for the pacing.
    flow->NextLevel();
    Frames(2);
    EXPECT_EQ(flow->CurrentLevel(), 4);
    EXPECT_EQ(flow->Playing(), GamePlay::PlayKind::Next);
    EXPECT_EQ(flow->PacingLevel(), 5);
}

}  // namespace rf::test
