// The swipe storm: on every shipped level, random swipes, taps and drags go through the real
// pointer input of the running game. After each one the train must still be whole: no board cell
// held by two parts except a bridge, no part on a blocked cell, and its length the start length
// plus the cars collected. Then the level is restarted and must still be won by its stored
// solution. RAILFILL_STORM_ACTIONS (default 8) sets the actions per level for longer runs and
// RAILFILL_STORM_SEED (default 1) the random draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "apps/railfill/GameSession.h"
#include "engine/device.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "game/level/GamePlay.h"
#include "game/level/Grid.h"
#include "game/level/LevelPack.h"
#include "tests/e2e/ShippedPack.h"
#include "game/level/Snake.h"
#include "game/core/Game.h"
#include "game/player/User.h"
#include "game/ui/UIManager.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

constexpr int kLevelsPerTest = 10;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

using e2e::Shipped;

// What is wrong with the standing train, or an empty text.
std::string TrainProblem(const Board& board, const TrainState& st) {
    if (st.Length != board.StartLength() + st.EatenCount)
        return "length " + std::to_string(st.Length) + " is not the start " + std::to_string(board.StartLength()) +
               " plus " + std::to_string(st.EatenCount) + " collected";
    if (st.Path.size() < static_cast<size_t>(st.Length)) return "the path is shorter than the train";
    std::map<std::pair<int, int>, int> held;
    for (int i = 0; i < st.Length; ++i) {
        Coord c = st.Path[static_cast<size_t>(i)];
        if (!board.Contains(c) || c.Height != 0) continue;  // still waiting below the board or in the stack
        const BoardCell& cell = *board.At(c);
        if (cell.IsBlocked()) return "part " + std::to_string(i) + " stands on the blocked cell " + c.ToString();
        int n = ++held[{c.Row, c.Col}];
        if (n > (cell.IsBridge() ? 2 : 1)) return "the cell " + c.ToString() + " is held " + std::to_string(n) + " times";
    }
    return "";
}

class SwipeStorm : public ::testing::TestWithParam<int> {
protected:
    std::unique_ptr<GameSession> session;
    std::mt19937 random;

    void SetUp() override {
        SessionOptions options;
        fs::path data = fs::temp_directory_path() /
                        ("railfill_storm_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
        fs::remove_all(data);
        options.data = data.string();
        options.seed = 1;
        std::ostringstream err;
        session = GameSession::Start(options, err);
        ASSERT_TRUE(session) << err.str();
        session->Frames(2);
        session->Tap("BtnStart");
        session->Seconds(0.5f);
    }
    void TearDown() override {
        std::string data = session ? session->DataFolder() : "";
        session.reset();
        std::error_code ec;
        if (!data.empty()) fs::remove_all(data, ec);
    }

    GamePlay& Flow() { return *GamePlay::Instance; }

    void StartLevel(int level) {
        // A win plays out its success sequence (which moves the stored level on) before the next start.
        // The player leaves its screens the way they offer: next level, no thanks, restart.
        for (int i = 0; i < 40 && Flow().GameState == GameState::Result && UIManager::Instance->OpenPopupNames().empty(); ++i)
            session->Seconds(0.5f);
        for (int i = 0; i < 6 && !UIManager::Instance->OpenPopupNames().empty(); ++i) {
            for (const char* button : {"BtnNext", "BtnCancel", "BtnNoThanks", "BtnRestart", "BtnClose"})
                if (session->Tap(button)) break;
            session->Seconds(3);
        }
        Game::User().SetLevelNum(level);
        Flow().Restart();
        session->Frames(2);
    }

    // A point of the touch surface: what a finger on the board would press.
    Vec2 PadPoint() {
        std::uniform_real_distribution<float> x(0, static_cast<float>(Screen::width()));
        std::uniform_real_distribution<float> y(0, static_cast<float>(Screen::height()));
        for (int i = 0; i < 50; ++i) {
            Vec2 p{x(random), y(random)};
            SceneObject* hit = EventSystem::Current()->RaycastTopmost(p);
            if (hit && hit->name == "TouchPad") return p;
        }
        return {Screen::width() * 0.5f, Screen::height() * 0.45f};
    }

    void RandomAction() {
        EventSystem& es = *EventSystem::Current();
        switch (random() % 3) {
            case 0:
                session->Swipe(static_cast<Direction>(random() % 4));
                break;
            case 1: {  // a tap: press and release in place
                Vec2 p = PadPoint();
                es.InjectPointerDown(p);
                session->Frames(1 + static_cast<int>(random() % 3));
                es.InjectPointerUp(p);
                session->Frames(1);
                break;
            }
            default: {  // a drag that wanders, turns and may cover several thresholds
                Vec2 p = PadPoint();
                es.InjectPointerDown(p);
                session->Frames(1);
                std::uniform_real_distribution<float> step(-90, 90);
                int moves = 2 + static_cast<int>(random() % 10);
                for (int i = 0; i < moves; ++i) {
                    p = p + Vec2{step(random), step(random)};
                    es.InjectPointerMove(p);
                    session->Frames(1);
                }
                es.InjectPointerUp(p);
                session->Frames(1);
            }
        }
        session->WaitForTrain(10);
    }
};

TEST_P(SwipeStorm, RandomInputKeepsTheTrainWholeAndTheLevelWinnable) {
    const auto& records = Shipped().Levels.Table.LevelDatas;
    const int first = GetParam();
    const int end = std::min(first + kLevelsPerTest, static_cast<int>(records.size()));
    const int actions = EnvInt("RAILFILL_STORM_ACTIONS", 8);
    const int startFrame = Time::frameCount;
    for (int record = first; record < end; ++record) {
        const int level = record + 1;
        SCOPED_TRACE("level " + std::to_string(level));
        random.seed(static_cast<unsigned>(EnvInt("RAILFILL_STORM_SEED", 1) * 100003 + level));
        StartLevel(level);
        ASSERT_TRUE(Flow().IsStageReady()) << Flow().LoadError();
        for (int a = 0; a < actions; ++a) {
            if (Flow().GameState != GameState::Gaming) StartLevel(level);  // won or lost: again
            RandomAction();
            std::string problem = TrainProblem(Flow().Grid->GetBoard(), Flow().Snake->State());
            ASSERT_EQ(problem, "") << "after action " << a;
        }

        StartLevel(level);
        const auto& moves = Shipped().Solutions.at(static_cast<size_t>(records[static_cast<size_t>(record)].Index));
        for (Direction d : moves) {
            session->Swipe(d);
            session->WaitForTrain(10);
        }
        std::string popups;
        for (const auto& n : UIManager::Instance->OpenPopupNames()) popups += n + " ";
        EXPECT_EQ(Flow().GameState, GameState::Result) << "popups: " << popups << " length " << Flow().Snake->State().Length;
        EXPECT_EQ(Flow().Snake->State().Length, Flow().Snake->State().TargetLength);
    }
    std::printf("swipe storm: levels %d-%d, %d actions each, %d frames\n", first + 1, end, actions,
                Time::frameCount - startFrame);
}

std::vector<int> Batches() {
    std::vector<int> starts;
    for (int i = 0; i < static_cast<int>(Shipped().Levels.Table.LevelDatas.size()); i += kLevelsPerTest)
        starts.push_back(i);
    return starts;
}

INSTANTIATE_TEST_SUITE_P(Levels, SwipeStorm, ::testing::ValuesIn(Batches()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "From" + std::to_string(info.param + 1);
                         });

}  // namespace
