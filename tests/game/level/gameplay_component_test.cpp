/*
 * Plays levels through GamePlay in a simulated scene. Build sets up a pack and starts the stored
 * level, pointer events or direct swipes move the train, and stepped frames let moves, camera and
 * the success sequence run. Results are read from the flow, the train, the popups and the logged
 * events, sounds and haptics. A level starts from stored values such as LevelNum and Points, so
 * tests set these before Build, or change the level on the user and call Restart. Drags become
 * moves when they pass a distance threshold while the train is free.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "flow_rig.h"
#include "game/level/CustomGravity.h"
#include "game/level/TouchPad.h"
#include "game/level/tools/Ascii.h"

using namespace rf;
using rf::test::FlowTest;

namespace {
// Up, right, down takes the train over the four cells and wins, which is what the success tests
// play.
const std::vector<std::string> kTwoByTwo = {"..", ".."};
constexpr auto U = Direction::Top;
constexpr auto R = Direction::Right;
constexpr auto D = Direction::Bottom;

PointerEventData At(Vec2 p, int pointer = 0) {
    PointerEventData e;
    e.pointerId = pointer;
    e.position = p;
    return e;
}
void PressAt(GamePlay& flow, Vec2 p, int pointer = 0) {
    // The polled pointer state is set before the handler runs, so it agrees with the event the
    // handler receives.
    Input::SetPointer(pointer, p, true);
    PointerEventData e = At(p, pointer);
    flow.OnPointerDown(e);
}
bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
void DragTo(GamePlay& flow, Vec2 p, int pointer = 0) {
    // The position is absolute and the pointer stays held; how far the drag has gone is for the
    // flow to work out.
    Input::SetPointer(pointer, p, true);
    PointerEventData e = At(p, pointer);
    flow.OnDrag(e);
}
void ReleaseAt(GamePlay& flow, Vec2 p, int pointer = 0) {
    // Marks the pointer as no longer held before the flow hears of the release.
    Input::SetPointer(pointer, p, false);
    PointerEventData e = At(p, pointer);
    flow.OnPointerUp(e);
}
}  // namespace

TEST_F(FlowTest, StartPlaysTheStoredLevel) {
    Prefs::SetInt("LevelNum", 37);
    // Forty records share two layouts, so record and layout numbers differ.
    Build({kTwoByTwo, {"....", "....", "....", "...."}}, 40);
    EXPECT_EQ(flow->CurrentLevel(), 37);
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    EXPECT_TRUE(flow->IsStageReady());
    EXPECT_EQ(flow->LevelData.cols, 2);  // record 36 plays layout 36 mod 2 = 0
    EXPECT_EQ(ui->ActiveScreenNames(), (std::vector<std::string>{"GameScreen"}));
    EXPECT_EQ(Progressions("Start").size(), 1u);
    EXPECT_EQ(Game::User().CurrentPlayCount, 1);
    EXPECT_EQ(Count("OnGameStart"), 0);  // one frame after the level is built
    Frames(1);
    EXPECT_EQ(Count("OnGameStart"), 1);
    // Level 41 of a 40-record table plays record 0 again.
    Game::User().SetLevelNum(41);
    flow->Restart();
    // Level 41 is record (41 - 1) mod 40 = 0, and LevelID counts from 1.
    EXPECT_EQ(flow->LevelConfigData.LevelID, 1);
}

TEST_F(FlowTest, PointsStepsByLevelAndStopAtAHundred) {
    // The levels sit on both sides of each change: 5 and 6, 11 and 12, 18 and 19.
    for (auto [level, step] :
         {std::pair{1, 20}, {5, 20}, {6, 17}, {11, 17}, {12, 15}, {18, 15}, {19, 8}, {80, 8}})
        EXPECT_EQ(GamePlay::PointsStep(level), step) << level;
    Prefs::SetInt("LevelNum", 3);
    Prefs::SetInt("Points", 90);
    Build({kTwoByTwo});
    // Level 3 adds 20 to the stored 90, which would be 110 without the cap.
    EXPECT_EQ(flow->GetCurrentPoints(), 100);
}

TEST_F(FlowTest, DragThresholdOnA720PixelScreen) {
    struct Case {
        Vec2 drag;
        bool moves;
        Direction dir;
    };
    // More than 100 pixels along one axis is needed: (100, 100) is 141 long and still does not
    // move. On a tie the vertical axis wins, so (120, 120) goes up, while 120 against 119 goes
    // sideways.
    for (const Case& c : {Case{{101, 30}, true, Direction::Right}, Case{{-50, -101}, true, Direction::Bottom},
                          Case{{100, 100}, false, Direction::Top}, Case{{120, 120}, true, Direction::Top},
                          Case{{-120, 119}, true, Direction::Left}}) {
        // A fresh level for each drag, so no direction or movement is left over from the one
        // before.
        Build({kTwoByTwo});
        SCOPED_TRACE(std::to_string(c.drag.x) + "," + std::to_string(c.drag.y));
        PressAt(*flow, {300, 300});
        DragTo(*flow, Vec2{300, 300} + c.drag);
        EXPECT_EQ(snake->MoveDir() != Vec3{}, c.moves);
        if (c.moves) {
            EXPECT_EQ(snake->startDirection, c.dir);
        }
    }
}

TEST_F(FlowTest, ALongDragMovesOncePerThresholdIfTheTrainIsFree) {
    // Up the first column: two cells, then a second swipe up finds nothing to do.
    for (bool slow : {true, false}) {
        SCOPED_TRACE(slow ? "still moving: dropped" : "finished: taken");
        Build({{"..", ".."}});
        // Eleven frames lie between the two thresholds. At speed 1 the train is still under way at
        // the second; at 60 it has arrived.
        snake->MoveSpeed = slow ? 1 : 60;
        PressAt(*flow, {0, 0});
        int moves = 0;
        for (int y = 10; y <= 250; y += 10) {
            DragTo(*flow, {0, static_cast<float>(y)});
            // The first threshold is passed at 110, the first step above 100. Distance is then
            // measured from there, so the next is passed at 220.
            if (y == 110 || y == 220) {
                EXPECT_EQ(snake->Plan().Dir, U);
            }
            if (y == 110) {
                EXPECT_TRUE(snake->IsMoving);
                ++moves;
            }
            Frames(1);
        }
        // The second move found no step (the head is at the top edge) only when it was made.
        EXPECT_EQ(snake->Plan().Moved, slow);
        (void)moves;
    }
}

TEST_F(FlowTest, InputIsIgnoredWhileTheStageIsNotReady) {
    // Level 1 loads from layout 0, so the stage is ready until the restart asks for layout 5 of a
    // pack that has one.
    Build({kTwoByTwo}, 2, {0, 5});  // record 1 points past the layouts
    Game::User().SetLevelNum(2);
    flow->Restart();
    EXPECT_FALSE(flow->IsStageReady());
    EXPECT_NE(flow->LoadError().find("Index"), std::string::npos) << flow->LoadError();
    Vec3 before = snake->MoveDir();
    PressAt(*flow, {0, 0});
    // Far beyond the drag threshold, so a stage that was ready would move the train.
    DragTo(*flow, {0, 400});
    EXPECT_EQ(snake->MoveDir(), before);
    EXPECT_EQ(flow->GameState, GameState::Gaming);
}

TEST_F(FlowTest, SwipeOnTheStartViewStartsPlayAndMovesNothingUntilTheNextPress) {
    Build({kTwoByTwo});
    flow->SetStartState();
    EXPECT_FALSE(flow->IsBoardInView());
    PressAt(*flow, {300, 300});
    DragTo(*flow, {300, 350});  // short of the threshold: still waiting
    EXPECT_EQ(Count("OnClickStart"), 0);
    // Now 150 pixels from the press, which starts play. The swipe is used up by that, so the train
    // stays where it is.
    DragTo(*flow, {300, 450});
    EXPECT_EQ(Count("OnClickStart"), 1);
    EXPECT_TRUE(flow->IsBoardInView());
    EXPECT_EQ(snake->MoveDir(), Vec3{});
    // The rest of that drag is spent, however far it goes.
    DragTo(*flow, {300, 800});
    Frames(30);
    EXPECT_EQ(snake->MoveDir(), Vec3{});
    EXPECT_EQ(Count("OnClickStart"), 1);
    // A new swipe drives the train on the board now in view.
    PressAt(*flow, {300, 300});
    DragTo(*flow, {300, 450});
    EXPECT_EQ(snake->startDirection, Direction::Top);
    EXPECT_NE(snake->MoveDir(), Vec3{});
}

TEST_F(FlowTest, TouchPadPassesPointerEventsToTheFlow) {
    Build({kTwoByTwo});
    SceneObject* canvasObj = world->CreateObject("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>()->Refresh();
    RectTransform* pad = CreateUIObject(*world, "TouchPad", canvasObj);
    // Anchors at opposite corners with no size delta stretch the pad over the whole canvas, so the
    // positions injected below land on it.
    pad->SetAnchors({0, 0}, {1, 1});
    pad->SetSizeDelta({0, 0});
    // Alpha 0 makes the image invisible, yet the pad still receives the pointer.
    pad->gameObject().AddComponent<Image>()->color = Color(1, 1, 1, 0);
    pad->gameObject().AddComponent<TouchPad>();
    EventSystem& es = *EventSystem::Current();
    // The event system is reached through a global, so pointer state is cleared before the test
    // and again at its end.
    es.Reset();
    es.InjectPointerDown({360, 400});
    // The distance from the press first exceeds 100 pixels at y = 520.
    for (float y = 420; y <= 560; y += 20) es.InjectPointerMove({360, y});
    es.InjectPointerUp({360, 560});
    EXPECT_TRUE(snake->IsMoving);
    EXPECT_EQ(snake->startDirection, U);
    es.Reset();
}

TEST_F(FlowTest, SuccessRunsItsStepsInOrder) {
    Prefs::SetInt("LevelNum", 7);
    Build({kTwoByTwo});
    Swipe(U);
    Swipe(R);
    // The winning move, down, is started directly so that the loop below watches it from its first
    // frame.
    snake->MoveSnake(false, -1);
    // Frame by frame: when does each step of the sequence first show?
    std::map<std::string, int> first;
    // Notes the first frame at which a condition holds and ignores later ones, so a state that
    // comes and goes is timed by its start.
    auto mark = [&](const std::string& what, bool now, int frame) {
        if (now && !first.count(what)) first[what] = frame;
    };
    Vec3 pose = camera->transform().position();
    GridPiece* piece = grid->PieceAt(Coord(0, 0));
    for (int f = 0; f < 400; ++f) {
        world->Step(1 / 60.f);
        mark("result", flow->GameState == GameState::Result, f);
        mark("person hidden", !flow->Person->gameObject().activeSelf(), f);
        mark("blocks sink", piece->body->activeSelf(), f);
        mark("sound", Contains(Audio::Played(), "level_complete"), f);
        mark("screen hidden", Count("Hide") > 0, f);
        mark("camera moves", Vec3::Distance(camera->transform().position(), pose) > 0.01f, f);
        // The passenger is visible before the sequence too, so coming back counts once the hiding
        // has been seen.
        mark("person back", first.count("person hidden") && flow->Person->gameObject().activeSelf(), f);
        mark("level up", Game::User().LevelNum() == 8, f);
        mark("popup", !ui->OpenPopupNames().empty(), f);
        mark("complete", !Progressions("Complete").empty(), f);
    }
    // The won level is stored as the winning move sets off, before the sequence begins.
    const std::vector<std::string> order = {"level up",      "result",       "person hidden", "blocks sink",
                                            "sound",         "screen hidden", "camera moves",  "person back",
                                            "popup",         "complete"};
    // Asserted before the comparison below, because indexing the map with a missing step would
    // insert frame 0 and could pass unnoticed.
    for (size_t i = 0; i < order.size(); ++i) ASSERT_TRUE(first.count(order[i])) << order[i];
    // Steps may share a frame, so equal numbers are accepted.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LE(first[order[i - 1]], first[order[i]]) << order[i];
    int start = first["result"];
    // Game seconds of the sequence, played at its pace.
    auto frames = [](float gameSeconds) { return gameSeconds * 60 / GamePlay::SuccessPace; };
    // Offsets from the result state add up: 0.2, then 0.7, 1.0, 1.5 and 2.7 game seconds. Two
    // frames of slack cover steps that land on the next frame.
    EXPECT_NEAR(first["blocks sink"] - start, frames(0.2f), 2);
    EXPECT_NEAR(first["sound"] - start, frames(0.7f), 2);  // then 0.5 s
    // Then the longer of the wave (0.28 s) and the effect (0.3 s).
    EXPECT_NEAR(first["screen hidden"] - start, frames(1.f), 2);
    EXPECT_NEAR(first["person back"] - start, frames(1.5f), 2);  // then 0.5 s
    EXPECT_NEAR(first["popup"] - start, frames(2.7f), 2);  // then 1.2 s
    EXPECT_EQ(Time::timeScale, 1) << "the popup at the game's own pace";
    EXPECT_EQ(Count("ShowOnSuccess"), 1);
    EXPECT_EQ(flow->PersonAnim->GetCurrentStateName(), "Person1");  // level 7: the smile of passenger 1
    EXPECT_EQ(ui->OpenPopupNames(), (std::vector<std::string>{"SuccScreen"}));
    // The three moves set off with their own sound; the win adds its one.
    EXPECT_EQ(Audio::Played(), (std::vector<std::string>{"move_start", "move_start", "move_start", "level_complete"}));
    EXPECT_NEAR(Vec3::Distance(camera->transform().position(), camPos2->transform().position()), 0, 1e-3f);
    // The board and the train end up high and at the passenger view's scale.
    EXPECT_NEAR(grid->transform().position().y, 9, 1e-3f);
    // Nine over two columns.
    EXPECT_NEAR(snake->transform().localScale.x, 4.5f, 1e-3f);
}

TEST_F(FlowTest, ATapDuringTheSuccessSequenceHurriesItToThePopup) {
    struct Case {
        const char* name;
        int tapAtFrame;  // -1: no tap
    };
    // The calm run has to come first, because its length is the measure for the hurried one.
    int calm = 0;
    for (const Case& c : {Case{"no tap", -1}, Case{"a tap as the blocks sink", 4}}) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt("LevelNum", 7);
        Build({kTwoByTwo});
        Swipe(U);
        Swipe(R);
        snake->MoveSnake(false, -1);
        while (flow->GameState != GameState::Result) world->Step(1 / 60.f);
        int f = 0;
        // The limit of 400 frames turns a sequence that hangs into a failed check instead of an
        // endless loop.
        for (; f < 400 && ui->OpenPopupNames().empty(); ++f) {
            if (f == c.tapAtFrame) flow->HurrySuccess();
            world->Step(1 / 60.f);
        }
        ASSERT_EQ(ui->OpenPopupNames(), (std::vector<std::string>{"SuccScreen"}));
        // The hurried run must take less than half the calm one's frames, so a small gain would
        // not pass.
        if (c.tapAtFrame < 0) calm = f;
        else EXPECT_LT(f, calm / 2) << "calm: " << calm;
        EXPECT_EQ(Time::timeScale, 1);
        EXPECT_EQ(Game::User().LevelNum(), 8) << "the same sequence, only quicker";
    }
}

TEST_F(FlowTest, SuccessBranchesByPointsLookAndAdPacing) {
    struct Case {
        const char* name;
        int points, train;
        bool useA, adAllowed;
        std::string popup;
        bool asksAd;
    };
    // At level 3 a win adds 20, so 90 points fill the bar and 0 do not. A full bar leads to a
    // reward while a further look exists; look 4 is the last, so that case falls through to the ad
    // question.
    for (const Case& c :
         {Case{"progress full, look 3: reward", 90, 3, false, true, "SkinReward", false},
          Case{"progress full, last look: ad then success", 90, 4, false, true, "SuccScreen", true},
          Case{"variant A: no ad here", 0, 0, true, true, "SuccScreen", false},
          Case{"pacing says no", 0, 0, false, false, "SuccScreen", false}}) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt("LevelNum", 3);
        Prefs::SetInt("Points", c.points);
        Prefs::SetInt("CurrentTrain", c.train);
        Prefs::SetInt("AB_UseALevel", c.useA ? 1 : 0);
        // Level and interval stay the same in every case, which leaves showAd to decide the
        // pacing.
        adsEnv->level = 3;
        adsEnv->showAd = c.adAllowed;
        adsEnv->interval = 0;
        // Done after the settings are stored, so the profile is loaded again from them.
        Game::Reset();
        EventLog::Clear();
        Build({kTwoByTwo});
        Win();
        Seconds(3.5f);
        ASSERT_EQ(Game::User().LevelNum(), 4);
        // The network pointer may be null, so it is tested before its list is read.
        bool asked = network && !network->shownAt.empty();
        EXPECT_EQ(asked, c.asksAd);
        if (asked) {
            // The success screen waits for the answer.
            EXPECT_TRUE(ui->OpenPopupNames().empty());
            Seconds(2);
            EXPECT_TRUE(ui->OpenPopupNames().empty());
            // The test answers for the ad network; the success screen opens within a few frames of
            // this call.
            network->task->OnAdCompletedSuccess(Advertiser::AdMob);
            Frames(3);
        }
        EXPECT_EQ(ui->OpenPopupNames(), (std::vector<std::string>{c.popup}));
        // The level and the restart count, and the shown interstitial's own event.
        EXPECT_EQ(Progressions("Complete").size(), asked ? 3u : 2u);
    }
}

TEST_F(FlowTest, ResultStateIsEnteredOnceAndRestartsAreCountedTillAWin) {
    Build({kTwoByTwo});
    // The count is raised by hand and ends up in the second Complete event as "continuePage2".
    flow->ResetCount = 2;  // two restarts of level 1 before it was skipped
    Win();
    EXPECT_EQ(flow->GameState, GameState::Result);
    // The win has already entered the result state. These two calls must change nothing: a second
    // sequence would hide the skip button and report the win twice.
    flow->GameSuccess();
    flow->EnterResultState();
    Seconds(4);
    EXPECT_EQ(Game::User().LevelNum(), 2);
    // Cleared by the win, after the report has used its value.
    EXPECT_EQ(flow->ResetCount, 0);
    EXPECT_EQ(Count("HideSkipButton"), 1);
    auto complete = Progressions("Complete");
    ASSERT_EQ(complete.size(), 2u);
    EXPECT_EQ(complete[1].value("p1", ""), "continuePage2");
    // The next level starts from the success screen's next.
    flow->NextLevel();
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    EXPECT_EQ(flow->CurrentLevel(), 2);
    EXPECT_TRUE(ui->OpenPopupNames().empty());
}

TEST_F(FlowTest, PassengerStatesFollowTheLevel) {
    // Neighbouring levels show different passengers, so the state name is shown to depend on the
    // level.
    for (auto [level, k] : {std::pair{7, 1}, {8, 2}}) {
        Prefs::SetInt("LevelNum", level);
        // Makes the profile take up the level number just stored.
        Game::Reset();
        Build({kTwoByTwo});
        flow->SetStartState();
        EXPECT_EQ(flow->PersonAnim->GetCurrentStateName(), "Person" + std::to_string(k) + "Idle");
        EXPECT_FLOAT_EQ(camera->fieldOfView, 100);
        // In the start view the board is parked 100 units down, out of the camera's view.
        EXPECT_FLOAT_EQ(grid->transform().localPosition.y, -100);
        flow->PlayPeopleSmileAnim();
        EXPECT_EQ(flow->PersonAnim->GetCurrentStateName(), "Person" + std::to_string(k));
        // Starting the level puts the camera and the board back.
        flow->Play();
        EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
        EXPECT_FLOAT_EQ(grid->transform().localPosition.y, 0);
    }
}

TEST_F(FlowTest, BoardShrinksToNineOverColumnsAtTheEnd) {
    Build({{"........", "........"}});
    // Ten over eight columns during play; the success sequence brings it to 9 / 8 = 1.125.
    EXPECT_FLOAT_EQ(grid->transform().localScale.x, 1.25f);
    flow->GameSuccess();
    Seconds(5);
    EXPECT_NEAR(grid->transform().localScale.x, 1.125f, 1e-4f);
    EXPECT_NEAR(snake->transform().localScale.y, 1.125f, 1e-4f);
}

TEST_F(FlowTest, DeadEndsAndArrowsShakeTheCamera) {
    // The last string is row 0. On the first layout, up stops at row 2 below the block, and right
    // then takes one step to column 1, where blocks lie above, below and ahead. On the second, the
    // arrow sits in row 2 of the first column, so up stops at row 1.
    Build({{"##..", "..#.", ".#..", "...."}, {"....", ">...", "....", "...."}}, 2);
    Vec3 pose = camera->transform().position();
    Swipe(U);
    Swipe(R);  // into the pocket: a dead end
    EXPECT_EQ(snake->LastOutcome().Result, MoveResult::NoWay);
    EXPECT_EQ(Haptics::PatternNames().back(), "warning");
    // Looks at the camera while the shake is still running; the 0.3 s below let it end.
    Frames(3);
    EXPECT_GT(Vec3::Distance(camera->transform().position(), pose), 1e-3f);
    Seconds(0.3f);
    EXPECT_LT(Vec3::Distance(camera->transform().position(), pose), 1e-4f);

    Game::User().SetLevelNum(2);
    flow->Restart();
    Swipe(U);  // stopped by the arrow
    EXPECT_EQ(snake->LastOutcome().Result, MoveResult::Arrow);
    Frames(3);
    // Leaves only what the second hit asks for in the list.
    Haptics::Clear();
    snake->MoveSnake(false, 1);  // against the arrow again, no step: a second hit restarts the shake
    ASSERT_EQ(Haptics::PatternNames(), (std::vector<std::string>{"continuous", "heavy"}));
    EXPECT_FLOAT_EQ(Haptics::Requests().front().duration, 0.3f);
    Frames(3);
    EXPECT_GT(Vec3::Distance(camera->transform().position(), pose), 1e-3f);
    Seconds(0.35f);
    // Compared with the pose from before the first shake, so a restarted shake that took a
    // displaced camera as its resting place would show up here.
    EXPECT_EQ(camera->transform().position(), pose);
}

// Each kind of swipe gets its own sound and feel; only a swipe that moved nothing bumps the head.
TEST_F(FlowTest, EverySwipeIsAnsweredBySoundAndFeel) {
    struct Case {
        const char* name;
        std::vector<std::string> layout;
        // Swipes that bring the train into position; their sounds and haptics are cleared before
        // the swipe under test.
        std::vector<Direction> before;
        Direction swipe;
        std::string sound, haptic;
        bool bumps;
    };
    // In the block case the first up runs to the top row and the next two find nothing to do.
    // Right then stops at column 1, before the block at column 2, so a second right is refused.
    const std::vector<Case> cases{
        {"a move sets off", kTwoByTwo, {}, U, "move_start", "soft", false},
        {"a swipe into the edge", kTwoByTwo, {U}, U, "blocked", "light", true},
        {"a swipe sideways into the edge", kTwoByTwo, {U}, Direction::Left, "blocked", "light", true},
        {"a swipe into a block", {"..#.", "....", "....", "...."}, {U, U, U, R}, R, "blocked", "light", true},
        {"a wrong-way arrow", {"....", "<...", "....", "...."}, {}, U, "arrow_hit", "continuous", false},
        {"a car to collect", {"..", "c."}, {}, U, "car_collect", "soft", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({c.layout});
        for (Direction d : c.before) Swipe(d);
        Audio::ClearPlayed();
        Haptics::Clear();
        // The head's resting pose, taken before the swipe, to measure the bump and its return
        // against.
        Vec3 rest = snake->snakeHead->transform().localPosition;
        Quat facing = snake->snakeHead->transform().localRotation;
        auto [h, sign] = test::LevelRig::Axis(c.swipe);
        snake->MoveSnake(h, sign);
        // Four frames in, a bump is still visible; it is over within the 0.3 s waited below.
        Frames(4);
        Vec3 push = snake->snakeHead->transform().localPosition - rest;
        // Bounded, so a train that does not stop leads to failed checks and not to a hang.
        for (int i = 0; i < 300 && snake->IsMoving; ++i) Frames(1);
        const auto& sounds = Audio::Played();
        // Looked up in the list and not compared whole, as one swipe can set off several sounds.
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), c.sound), sounds.end()) << ::testing::PrintToString(sounds);
        auto haptics = Haptics::PatternNames();
        EXPECT_NE(std::find(haptics.begin(), haptics.end(), c.haptic), haptics.end())
            << ::testing::PrintToString(haptics);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "blocked"), c.bumps ? 1 : 0);
        if (c.bumps) {
            Vec3 toward = DirectionVector(c.swipe);
            // The dot product with the swipe's direction is positive when the head was pushed that
            // way, whichever axis it was.
            EXPECT_GT(push.x * toward.x + push.y * toward.y, 0.01f) << "pushed toward the swipe";
            Seconds(0.3f);
            EXPECT_LT(Vec3::Distance(snake->snakeHead->transform().localPosition, rest), 1e-4f) << "and back";
            Quat now = snake->snakeHead->transform().localRotation;
            // A quaternion and its negative are the same rotation, so the absolute value is
            // compared with 1.
            EXPECT_NEAR(std::fabs(Quat::Dot(now, facing)), 1, 1e-4f) << "facing its way again";
        }
    }
}

TEST_F(FlowTest, ResetButtonPulsesAfterADeadEndUntilTheNextMove) {
    std::vector<bool> pulses;
    PlayLinks::Get().GameScreenPulseReset = [&](bool on) { pulses.push_back(on); };
    Build({{"##..", "..#.", ".#..", "...."}});
    Swipe(U);
    // Either the button was not touched yet or the latest word was off; both mean no pulse.
    EXPECT_TRUE(pulses.empty() || !pulses.back());
    Swipe(R);  // into the pocket: a dead end
    ASSERT_FALSE(pulses.empty());
    EXPECT_TRUE(pulses.back());
    Swipe(Direction::Left);  // backing out is a move: the pulse stops
    EXPECT_FALSE(pulses.back());
}

TEST_F(FlowTest, ThemeFollowsTheTrainLook) {
    Prefs::SetInt("CurrentTrain", 7);
    Build({kTwoByTwo});
    EXPECT_EQ(flow->GetThemeIndex(), 4);  // beyond the last look: the last one
    EXPECT_EQ(background->sharedMaterial()->name, "bg4");
    Frames(1);
    // Changing the look during a level swaps the background at once, with no new Build.
    Game::SkinManager().CurrentTrain.SetValue(2);
    EXPECT_EQ(background->sharedMaterial()->name, "bg2");
}

TEST_F(FlowTest, GameFailVibratesAndReportsAFrameLater) {
    Build({kTwoByTwo});
    int before = Device::VibrateCount();
    flow->GameFail();
    EXPECT_EQ(Device::VibrateCount(), before + 1);
    EXPECT_EQ(Count("HideSkipButton"), 1);
    // The vibration and the hidden skip button come at once, the Fail event a frame later, and the
    // state stays Gaming.
    EXPECT_TRUE(Progressions("Fail").empty());
    Frames(1);
    EXPECT_EQ(Progressions("Fail").size(), 1u);
    EXPECT_EQ(flow->GameState, GameState::Gaming);
}

TEST(CustomGravityComponent, AppliesItsOwnScaledGravity) {
    World w;
    SceneObject* o = w.CreateObject("Body");
    auto* rb = o->AddComponent<Rigidbody>();
    auto* g = o->AddComponent<CustomGravity>();
    g->gravityScale = 2;
    w.StepSeconds(1.f);
    EXPECT_FALSE(rb->useGravity);
    // 2 x 9.81 over one second gives 19.62. The body's built-in gravity must be off, or it would
    // add another 9.81 and miss the range.
    EXPECT_NEAR(rb->velocity.y, -19.62f, 0.5f);
}

// Every finger swipes from its own positions: a resting finger is no drag, fingers do not add
// up, a lifted finger swipes no more and two fingers swiping in the same frame make one move.
TEST_F(FlowTest, EachFingerSwipesOnItsOwn) {
    enum Act { Down, Move, Up };
    struct Event {
        // Counted from the start of the case. Events must be listed in ascending order, because
        // the loop below only steps forward.
        int frame;
        int pointer;
        Act act;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        Coord head;  // where the train stands in the end
    };
    // The train starts below row 0 of the first column, hence row -1.
    const Coord start(-1, 0), top(3, 0), topRight(3, 3);
    // With two fingers in one frame, the first sets the train moving and the second finds it busy,
    // so the head ends at the top left. With a new press, two drags of 70 pixels do not add up to
    // 140. With three fingers, one swipes up at frame 1, one right at frame 30, and the last moves
    // 10 pixels, too little to count.
    const Case cases[] = {
        {"a resting second finger leaves a short drag short",
         {{0, 0, Down, {300, 300}}, {0, 1, Down, {300, 600}}, {1, 0, Move, {300, 288}}, {2, 0, Move, {300, 280}}},
         start},
        {"the dragging finger swipes beside a resting one",
         {{0, 1, Down, {500, 500}}, {0, 0, Down, {300, 300}}, {1, 0, Move, {300, 420}}},
         top},
        {"two fingers swiping in one frame make one move",
         {{0, 0, Down, {300, 300}}, {0, 1, Down, {400, 300}}, {1, 0, Move, {300, 420}}, {1, 1, Move, {520, 300}}},
         top},
        {"a finger lifted mid-drag swipes no more; the other goes on",
         {{0, 0, Down, {300, 300}}, {0, 1, Down, {500, 300}}, {1, 0, Move, {300, 350}}, {2, 0, Up, {300, 350}},
          {3, 0, Move, {300, 700}}, {4, 1, Move, {500, 420}}, {30, 1, Move, {620, 420}}},
         topRight},
        {"a new press measures afresh",
         {{0, 0, Down, {300, 300}}, {1, 0, Move, {300, 370}}, {2, 0, Up, {300, 370}}, {3, 0, Down, {300, 370}},
          {4, 0, Move, {300, 440}}},
         start},
        {"three fingers: each takes its own turn",
         {{0, 0, Down, {100, 100}}, {0, 1, Down, {300, 300}}, {0, 2, Down, {500, 500}}, {1, 2, Move, {500, 620}},
          {30, 1, Move, {420, 300}}, {60, 0, Move, {100, 110}}},
         topRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({{"....", "....", "....", "...."}});
        // Fast enough for a move to be over before the events 30 frames later.
        snake->MoveSpeed = 60;
        int frame = 0;
        for (const Event& e : c.events) {
            // Events with the same frame number are delivered with no step between them.
            for (; frame < e.frame; ++frame) Frames(1);
            if (e.act == Down) PressAt(*flow, e.at, e.pointer);
            if (e.act == Move) DragTo(*flow, e.at, e.pointer);
            if (e.act == Up) ReleaseAt(*flow, e.at, e.pointer);
        }
        // Lets the last move finish before the head is read.
        Frames(60);
        EXPECT_EQ(snake->HeadCoord, c.head);
    }
}

// Undo is the swipe toward the first car: the same move, refused where that swipe is, and its
// button is offered from the level's first move until the level starts again.
TEST_F(FlowTest, UndoBacksUpAsTheSwipeTowardTheFirstCar) {
    const std::vector<std::string> board = {"....", "..#.", "....", "...."};
    std::vector<bool> shown;
    Build({board});
    // Installed after Build, so the list starts with what the button is told from here on.
    PlayLinks::Get().GameScreenShowUndo = [&](bool on) { shown.push_back(on); };
    snake->MoveSpeed = 60;

    flow->Undo();  // nothing to back into before the first move
    Frames(2);
    EXPECT_EQ(snake->HeadCoord, Coord(-1, 0));
    // A refused undo leaves no entry in the list of moves.
    EXPECT_TRUE(flow->Session().Moves().empty());

    Swipe(U);
    EXPECT_EQ(shown, std::vector<bool>{true});
    Swipe(R);
    Swipe(D);
    // Read before the undo, which changes where the first car lies. Three swipes have been made,
    // so there is a direction to dereference.
    Direction toward = *flow->Session().BackUpDirection();
    flow->Undo();
    EXPECT_TRUE(snake->IsMoving);
    // The report marks the move as an undo, although it runs like a swipe.
    EXPECT_TRUE(snake->Report().Undo);
    for (int i = 0; i < 200 && snake->IsMoving; ++i) Frames(1);
    // Down had taken the head from row 3 to row 0 in the last column; backing up returns it to the
    // corner.
    EXPECT_EQ(snake->HeadCoord, Coord(3, 3));
    EXPECT_EQ(flow->Session().MovesText(), "up right down " + std::string(MoveName(toward)));

    // The same as swiping that way on a twin level.
    LevelSession twin = LevelSession::Start(LevelSource::PackLevel(1), LevelFromAscii(board));
    // The twin plays the same four directions with a plain swipe in place of the undo, on rules
    // alone and without a scene.
    for (Direction d : {U, R, D, toward}) twin.Swipe(d);
    EXPECT_EQ(twin.Train().Path, snake->pathCoords());

    // Ignored while the train runs; a restart hides the button again.
    snake->MoveSpeed = 1;
    snake->MoveSnake(false, -1);
    ASSERT_TRUE(snake->IsMoving);
    // Taken after the move has begun, so the running move is already counted and a further entry
    // could come only from the undo.
    const size_t moves = flow->Session().Moves().size();
    flow->Undo();
    EXPECT_EQ(flow->Session().Moves().size(), moves);
    flow->Restart();
    EXPECT_EQ(shown.back(), false);
}
