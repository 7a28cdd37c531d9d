// A way out of every trap, in the built game: the trap is found on the level's own move graph
// (whatever the shipped pack makes of the level), driven into with real swipes, and then bumped
// against, hinted out of, and paid for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <map>
#include <sstream>

#include "apps/railfill/GameDump.h"
#include "apps/railfill/GameSession.h"
#include "engine/ui/ui_query.h"
#include "game/core/Game.h"
#include "game/level/GamePlay.h"
#include "game/level/Grid.h"
#include "game/level/HintArrow.h"
#include "game/ui/HintButton.h"
#include "game/level/Snake.h"
#include "game/player/Progress.h"
#include "game/player/User.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

class TrapE2E : public testing::Test {
protected:
    fs::path data = fs::temp_directory_path() / ("railfill-trap-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
    std::ostringstream err;

    void SetUp() override {
        fs::remove_all(data);
        SessionOptions options;
        options.data = data.string();
        options.seed = 3;
        session = GameSession::Start(options, err);
        session->Frames(2);
        for (const char* seen : {"GuideSeenSwipe", "GuideSeenBackingUp", "GuideSeenCars", "GuideSeenArrows",
                                 "GuideSeenBridges", "GuideSeenStackedStart"})
            Progress::MarkGuideSeen(seen);
    }
    void TearDown() override {
        session.reset();
        fs::remove_all(data);
    }
    GamePlay& Flow() { return *GamePlay::Instance; }
    const MoveGraph& Graph() { return Flow().Grid->Moves(); }
    int32_t Node() { return Graph().Find(Flow().Snake->State()); }

    // Plays `level` from its start, once its move graph is built.
    void Open(int level, int coins) {
        Progress::SetLevelNum(level);
        Game::User().Coins.SetValue(coins);
        Flow().Restart();
        session->Frames(2);
        session->Tap("BtnStart");
        for (int i = 0; i < 600 && !Flow().Grid->MovesReady(); ++i) session->Step();
        session->Seconds(0.5f);
        ASSERT_TRUE(Flow().Grid->MovesReady());
    }
    // The fewest forward swipes from the start into a trap that backing up gets out of.
    std::vector<Direction> WayIntoATrap() {
        TrapFinder traps(Graph());
        std::map<int32_t, std::pair<int32_t, Direction>> from;
        std::deque<int32_t> todo{MoveGraph::kStart};
        from[MoveGraph::kStart] = {MoveGraph::kNone, Direction::Top};
        while (!todo.empty()) {
            int32_t n = todo.front();
            todo.pop_front();
            if (traps.Trapped(n) && !traps.BackOut(n).empty()) {
                std::vector<Direction> way;
                for (int32_t at = n; from[at].first != MoveGraph::kNone; at = from[at].first)
                    way.insert(way.begin(), from[at].second);
                return way;
            }
            for (int d = 0; d < 4; ++d) {
                Direction dir = static_cast<Direction>(d);
                int32_t next = Graph().At(n).Next[static_cast<size_t>(d)];
                if (Graph().At(n).IsForward(dir) && !from.count(next)) {
                    from[next] = {n, dir};
                    todo.push_back(next);
                }
            }
        }
        return {};
    }
    // A swipe that moves nothing from where the train stands.
    std::optional<Direction> Blocked() {
        for (int d = 0; d < 4; ++d)
            if (Graph().At(Node()).Next[static_cast<size_t>(d)] == MoveGraph::kNone) return static_cast<Direction>(d);
        return std::nullopt;
    }
    Json Ui() { return play::DumpGame(session->world())["ui"]; }
    bool Pulsing(const std::string& name) {
        const Json ui = Ui();
        for (const Json& n : ui["pulsing"])
            if (n == name) return true;
        return false;
    }
    bool IntoTheTrap() {
        std::vector<Direction> way = WayIntoATrap();
        if (way.empty()) return false;
        for (Direction d : way) {
            session->Swipe(d);
            session->WaitForTrain();
        }
        return Flow().InTrap();
    }
};

TEST_F(TrapE2E, TheSecondBumpInATrapPulsesRestartAndShowsTheBackUpSwipe) {
    Open(5, 0);
    ASSERT_TRUE(IntoTheTrap()) << "level 5 should have a trap to learn backing up in";
    std::optional<Direction> blocked = Blocked();
    ASSERT_TRUE(blocked);
    EXPECT_TRUE(Flow().InTrap());
    session->Swipe(*blocked);
    session->WaitForTrain();
    EXPECT_TRUE(Flow().InTrap()) << "a bump leaves the train where it was";
    EXPECT_EQ(Ui()["guide"], "none") << "one bump may be a slip";
    EXPECT_FALSE(Pulsing("BtnResset"));
    session->Swipe(*blocked);
    session->WaitForTrain();
    EXPECT_TRUE(Pulsing("BtnResset"));
    EXPECT_EQ(Ui()["guide"], "swipe");
    ASSERT_TRUE(Flow().BackUpHand());
    const unsigned bit = 1u << static_cast<int>(*Flow().BackUpHand());
    EXPECT_EQ(Graph().At(Node()).BackwardMask & bit, bit) << "the hand shows backing up";

    // Backing up as shown ends the hand.
    session->Swipe(*Flow().BackUpHand());
    session->WaitForTrain();
    EXPECT_EQ(Ui()["guide"], "none");
    EXPECT_FALSE(Flow().BackUpHand());
}

TEST_F(TrapE2E, OneHintBacksATrappedTrainOutToItsLastDecisionAndFollowingHintsWins) {
    const int price = 20;
    Open(5, 10 * price);
    ASSERT_TRUE(IntoTheTrap());
    TrapFinder traps(Graph());
    const size_t backOut = traps.BackOut(Node()).size();
    ASSERT_GT(backOut, 0u);

    ASSERT_TRUE(session->Tap("BtnHint"));
    session->Seconds(3);
    EXPECT_EQ(Game::User().Coins.Value(), 9 * price) << "one hint for the whole way back";
    EXPECT_FALSE(Flow().InTrap());
    EXPECT_TRUE(traps.WinsForward(Node())) << "at the last decision: a forward run wins from here";
    ASSERT_NE(Ui()["hint"], "none") << "and the way on is shown";

    // From here on every hint is a forward swipe of a shortest way, each for its price.
    int presses = 1;
    for (int i = 0; i < 40 && Flow().GameState == GameState::Gaming; ++i) {
        if (Ui()["hint"] == "none") {
            ASSERT_TRUE(session->Tap("BtnHint"));
            ++presses;
        }
        Hint h = Graph().HintFor(Flow().Snake->State());
        ASSERT_TRUE(h.Swipe);
        session->Swipe(*h.Swipe);
        session->WaitForTrain();
    }
    EXPECT_EQ(Flow().GameState, GameState::Result);
    EXPECT_EQ(Game::User().Coins.Value(), (10 - presses) * price);
}

TEST_F(TrapE2E, AHintPressWithTooFewCoinsSaysSoAndCostsNothing) {
    Open(5, 19);
    ASSERT_TRUE(IntoTheTrap());
    const int32_t before = Node();
    ASSERT_TRUE(session->Tap("BtnHint")) << "it takes the press, to answer it";
    EXPECT_TRUE(FindUITarget(session->world(), "ShortOfCoins"));
    // 1.5 s, or 4 s with the coin video beside it when the sandbox already has one ready.
    session->Seconds(HintButton::CoinVideoSeconds + 0.5f);
    EXPECT_FALSE(FindUITarget(session->world(), "ShortOfCoins")) << "a short text";
    EXPECT_EQ(Game::User().Coins.Value(), 19);
    EXPECT_EQ(Node(), before);
    EXPECT_EQ(Ui()["hint"], "none");

    // Where a video can play (the sandbox's), the press also offers a hint's coins for one, over
    // the board: the camera stays where the level put it.
    const Camera& camera = *Flow().GameCamera;
    const Vec3 pose = camera.transform().position();
    const float fov = camera.fieldOfView;
    ASSERT_TRUE(session->Tap("BtnHint"));
    session->Seconds(1);
    ASSERT_TRUE(FindUITarget(session->world(), "BtnCoinVideo"));
    EXPECT_LT(Vec3::Distance(camera.transform().position(), pose), 1e-4f);
    EXPECT_NEAR(camera.fieldOfView, fov, 1e-4f);
    ASSERT_TRUE(session->Tap("BtnCoinVideo"));
    session->Seconds(6);  // the sandbox's video plays to its end
    EXPECT_EQ(Game::User().Coins.Value(), 19 + 20);
    EXPECT_FALSE(FindUITarget(session->world(), "BtnCoinVideo"));
}

}  // namespace
}  // namespace rf
