// Saying the goal and grading the win, in the built game: the first level's hand is followed by
// one line that says what a level asks for, shown once on a profile; the success popup puts the
// swipes made against the fewest that win.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "apps/railfill/GameDump.h"
#include "apps/railfill/GameSession.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/level/GamePlay.h"
#include "game/level/LevelPack.h"
#include "game/player/Progress.h"
#include "game/ui/LevelGuide.h"
#include "game/ui/SuccScreen.h"
#include "tests/e2e/ShippedPack.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

TEST(SwipesLine, GradesTheWinAgainstTheShortest) {
    struct Case {
        int swipes, shortest;
        std::string line;
    };
    for (const Case& c : {Case{3, 3, "3 swipes: the shortest way!"}, Case{7, 5, "7 swipes, shortest 5"},
                          Case{1, 1, "1 swipe: the shortest way!"}, Case{4, 0, "4 swipes"}})
        EXPECT_EQ(SuccScreen::SwipesLine(c.swipes, c.shortest), c.line);
}

TEST(GoalE2E, TheGoalFollowsTheFirstHandOnceAndTheWinIsGraded) {
    fs::path data = fs::temp_directory_path() / ("railfill-goal-" + std::to_string(::getpid()));
    fs::remove_all(data);
    SessionOptions options;
    options.data = data.string();
    options.seed = 3;
    std::ostringstream err;
    auto session = GameSession::Start(options, err);
    session->Frames(2);
    session->Tap("BtnStart");
    session->Seconds(0.5f);
    auto shown = [&](const char* name) { return FindUITarget(session->world(), name).has_value(); };
    EXPECT_TRUE(shown("Hand"));
    EXPECT_FALSE(shown("GoalLine")) << "the hand first";

    const auto& pack = e2e::Shipped();
    const auto& moves =
        pack.Solutions.at(static_cast<size_t>(SelectLevel(pack.Levels.Table, pack.Levels.Layouts, 1).LayoutIndex));
    session->Swipe(moves.front());
    session->WaitForTrain();
    EXPECT_TRUE(shown("GoalLine")) << "then the goal, in words";
    for (size_t i = 1; i < moves.size(); ++i) {
        session->Swipe(moves[i]);
        session->WaitForTrain();
    }
    session->Seconds(2);
    auto grade = FindUITarget(session->world(), "SwipesText");
    ASSERT_TRUE(grade);
    EXPECT_EQ(grade->object->GetComponent<Text>()->text,
              SuccScreen::SwipesLine(static_cast<int>(moves.size()), static_cast<int>(moves.size())));
    EXPECT_TRUE(Progress::GuideSeen(LevelGuide::GoalSeenKey));

    // Level 1 again on this profile: neither the hand nor the line.
    Progress::SetLevelNum(1);
    GamePlay::Instance->Restart();
    session->Seconds(0.5f);
    session->Swipe(moves.front());
    session->WaitForTrain();
    EXPECT_FALSE(shown("GoalLine"));
    session.reset();
    fs::remove_all(data);
}

// The start view says once what the passenger waits for: remembered when a level starts with the
// line in view, so the next run's start view shows the passenger alone.
TEST(PassengerLineE2E, TheStartViewSaysThePassengersWishOncePerProfile) {
    fs::path data = fs::temp_directory_path() / ("railfill-passenger-" + std::to_string(::getpid()));
    fs::remove_all(data);
    SessionOptions options;
    options.data = data.string();
    options.seed = 3;
    std::ostringstream err;
    for (bool firstRun : {true, false}) {
        auto session = GameSession::Start(options, err);
        auto shown = [&] { return FindUITarget(session->world(), "PassengerLine").has_value(); };
        session->Frames(2);
        EXPECT_EQ(shown(), firstRun) << (firstRun ? "first run" : "second run");
        EXPECT_EQ(Progress::GuideSeen(LevelGuide::PassengerSeenKey), !firstRun) << "not before the level starts";
        session->Tap("BtnStart");
        session->Seconds(0.5f);
        EXPECT_FALSE(shown()) << "the board in view";
        EXPECT_TRUE(Progress::GuideSeen(LevelGuide::PassengerSeenKey));
    }
    fs::remove_all(data);
}

// Sound starts off; after the run's first win the settings button (with the sound switch) pulses
// while a level is played, until the settings are opened.
TEST(SoundCueE2E, AfterTheFirstWinTheSettingsButtonPulsesUntilTheSettingsAreOpened) {
    fs::path data = fs::temp_directory_path() / ("railfill-cue-" + std::to_string(::getpid()));
    fs::remove_all(data);
    SessionOptions options;
    options.data = data.string();
    options.seed = 3;
    std::ostringstream err;
    auto session = GameSession::Start(options, err);
    auto pulsing = [&] {
        const Json ui = play::DumpGame(session->world())["ui"];
        for (const Json& n : ui["pulsing"])
            if (n == "BtnSetting") return true;
        return false;
    };
    session->Frames(2);
    session->Tap("BtnStart");
    session->Seconds(0.5f);
    EXPECT_FALSE(pulsing()) << "not before a win";
    const auto& pack = e2e::Shipped();
    for (Direction d :
         pack.Solutions.at(static_cast<size_t>(SelectLevel(pack.Levels.Table, pack.Levels.Layouts, 1).LayoutIndex))) {
        session->Swipe(d);
        session->WaitForTrain();
    }
    session->Seconds(2);
    EXPECT_FALSE(pulsing()) << "not over the success popup";
    ASSERT_TRUE(session->Tap("BtnNext"));
    session->Seconds(1);
    EXPECT_TRUE(pulsing());
    ASSERT_TRUE(session->Tap("BtnSetting"));
    session->Seconds(0.5f);
    ASSERT_TRUE(session->Tap("BtnClose"));
    session->Seconds(0.5f);
    EXPECT_FALSE(pulsing());
    session.reset();
    fs::remove_all(data);
}

}  // namespace
}  // namespace rf
