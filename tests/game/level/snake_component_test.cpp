#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween.h"
#include "game/player/SkinManager.h"
#include "level_rig.h"

using namespace rf;
using rf::test::LevelRig;

namespace {

constexpr auto U = Direction::Top;
constexpr auto R = Direction::Right;
constexpr auto D = Direction::Bottom;
constexpr auto L = Direction::Left;
using Res = MoveResult;

bool Near(Vec3 a, Vec3 b, float eps = 1e-3f) {
    return Vec3::Distance(a, b) < eps;
}

// Every part stands where its bookkeeping says: head at entry 0, car i at entry i + 1, each
// where its cell is shown (the board's centre, the siding's place; stacked cars at their depth), bodies
// back at rest unless on a ramp or bridge.
void ExpectStanding(const LevelRig& rig) {
    const Snake& s = *rig.snake;
    const auto& path = s.pathCoords();
    ASSERT_FALSE(s.IsMoving);
    EXPECT_EQ(s.HeadCoord, path[0]);
    EXPECT_TRUE(Near(s.snakeHead->transform().localPosition, s.PartPosition(s.HeadCoord)));
    ASSERT_EQ(s.CarCount(), s.Length() - 1);
    for (int i = 0; i < s.CarCount(); ++i) {
        const SnakePiece& car = *s.Car(i);
        EXPECT_EQ(car.Index, i);
        EXPECT_EQ(car.pathIndex, i + 1) << "car " << i;
        EXPECT_EQ(car.Coord, path[static_cast<size_t>(i) + 1]) << "car " << i;
        EXPECT_TRUE(Near(car.transform().localPosition, s.PartPosition(car.Coord))) << "car " << i;
    }
}

struct Step {
    Direction dir;
    Res result;
    Coord head;
    int length = -1;  // -1: not checked
};

struct Scenario {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Step> steps;
};

}  // namespace

// Scripted swipes through the real components: each move is run frame by frame and must end
// where the rule core's own bookkeeping of the same swipe ends.
TEST(SnakeComponent, SwipeScriptsEndWhereTheRulesSay) {
    const std::vector<Scenario> scenarios = {
        {"sideways and down at the start do nothing; up runs to the edge",
         {"....", "....", "....", "...."},
         {{L, Res::NotMoved, {-1, 0}},
          {D, Res::NotMoved, {-1, 0}},
          {R, Res::NotMoved, {-1, 0}},
          {U, Res::Stopped, {3, 0}, 16}}},
        {"a spiral fills the board; the own trail stops a move",
         {"....", "....", "....", "...."},
         {{U, Res::Stopped, {3, 0}},
          {R, Res::Stopped, {3, 3}},
          {D, Res::Stopped, {0, 3}},
          {L, Res::Stopped, {0, 1}},  // stops before the entry cell, already crossed
          {U, Res::Stopped, {2, 1}},
          {R, Res::Stopped, {2, 2}},
          {D, Res::Success, {1, 2}, 16}}},
        {"blocked first cell and a dead end, then backing out and re-entering",
         {"##..", "..#.", ".#..", "...."},
         {{U, Res::Stopped, {2, 0}},
          {R, Res::NoWay, {2, 1}},
          {U, Res::NotMoved, {2, 1}},   // blocked above
          {L, Res::Stopped, {2, 0}},    // toward the first car: backs up one cell
          {D, Res::Stopped, {-1, 0}},   // backs out of the grid to the start cell
          {U, Res::Stopped, {2, 0}}}},  // the cells given back can be entered again
        {"a wrong-way arrow stops the head before it and reports",
         {"....", ">...", "....", "...."},
         {{U, Res::Arrow, {1, 0}},
          {U, Res::Arrow, {1, 0}},  // no step at all: only the report
          {R, Res::Stopped, {1, 3}}}},
        {"an arrow lets a move in its own direction pass; a wrong-way entry arrow keeps the train out",
         {"....", "....", "^...", "...."},
         {{U, Res::Stopped, {3, 0}}, {R, Res::Stopped, {3, 3}}}},
        {"an entry arrow pointing elsewhere", {"....", "....", "....", ">..."}, {{U, Res::Arrow, {-1, 0}}}},
        {"an arrow under the first car refuses backing up",
         {"....", "^...", "....", "...."},
         {{U, Res::Stopped, {3, 0}}, {D, Res::Arrow, {3, 0}}}},
        {"a bridge is crossed twice: once over, once under",
         {"....", "....", ".=..", "...."},
         {{U, Res::Stopped, {3, 0}},
          {R, Res::Stopped, {3, 3}},
          {D, Res::Stopped, {0, 3}},
          {L, Res::Stopped, {0, 1}},
          {U, Res::Stopped, {2, 1}},  // under the bridge along its column
          {R, Res::Stopped, {2, 2}},
          // The bridge beside the head holds a car, so this counts as a dead end although
          // the head may still cross it.
          {D, Res::NoWay, {1, 2}},
          {L, Res::Success, {1, 1}, 17}}},  // over it along its row
        {"collected cars join and the train grows",
         {"....", "c...", "c...", "...."},
         {{U, Res::Stopped, {3, 0}, 16}, {R, Res::Stopped, {3, 3}, 16}}},
        {"backing up further than the trail reaches stops at its end",
         {"....", "c...", "c...", "...."},
         {{U, Res::Stopped, {3, 0}, 16},
          {D, Res::Stopped, {1, 0}, 16},  // the straight line runs to the start cell; the trail is 2 long
          {D, Res::NotMoved, {1, 0}, 16}}},
        {"a stacked train rises out of its cell and sinks back into it",
         {"....", ".L..", "....", "####"},
         {{R, Res::Stopped, {2, 3}},
          {L, Res::Stopped, {2, 1}},  // backs up onto its cell: the cars go down again
          {U, Res::Stopped, {3, 1}}}},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        LevelRig rig;
        rig.Load(sc.rows);
        Board board = Board::Build(LevelFromAscii(sc.rows));
        TrainState rules = SetupTrain(board).State;
        ExpectStanding(rig);
        for (size_t i = 0; i < sc.steps.size(); ++i) {
            const Step& st = sc.steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + " " + MoveName(st.dir));
            rig.Swipe(st.dir);
            MoveOutcome expected = ApplySwipe(board, rules, st.dir);
            EXPECT_EQ(MoveResultName(rig.snake->LastOutcome().Result),
                      std::string(MoveResultName(st.result)));
            EXPECT_EQ(rig.snake->LastOutcome().Result, expected.Result);
            EXPECT_EQ(rig.snake->HeadCoord, st.head);
            if (st.length >= 0) {
                EXPECT_EQ(rig.snake->Length(), st.length);
            }
            EXPECT_EQ(rig.snake->pathCoords(), rules.Path);
            EXPECT_EQ(rig.snake->Length(), rules.Length);
            ExpectStanding(rig);
        }
    }
}

TEST(SnakeComponent, WaitingLineAndLengths) {
    LevelRig rig;
    rig.Load({"......", "......", "......", "......", "......", "#....."});
    EXPECT_EQ(rig.snake->HeadCoord, Coord(-1, 1, 0));
    EXPECT_EQ(rig.snake->Car(0)->Coord, Coord(-2, 1, 0));
    EXPECT_EQ(rig.snake->Car(0)->gameObject().name, "test/Car_0");
    // 3 bridges, 4 cars to collect and 20 other passable cells.
    rig.Load({"==.c..", ".....c", "#....c", "....=#", "##..##", "###..c"});
    EXPECT_EQ(rig.snake->Length(), 26);
    EXPECT_EQ(rig.snake->TargetLength(), 30);
    EXPECT_EQ(rig.snake->CarCount(), 25);
    // The entry in the right half of row 0: the line first runs left.
    EXPECT_EQ(rig.snake->HeadCoord, Coord(-1, 3, 0));
    EXPECT_EQ(rig.snake->Car(1)->Coord, Coord(-2, 2, 0));
    EXPECT_FALSE(rig.snake->tail);
}

// The look's siding builder gets the board cell it joins, then the waiting cells in sight from the
// head's and, for a line too long for them, the shed's; a new level replaces the old siding, and a
// stacked start has none. Cars stand where the siding shows their cell; those past the shed's
// middle are out of sight, and each forward step brings one car out of the shed.
TEST(SnakeComponent, TheWaitingLineStandsOnOneSidingJoinedToTheEntry) {
    static std::vector<std::pair<std::vector<Vec3>, bool>> built;
    built.clear();
    LevelRig rig;
    rig.snake->buildSiding = [](SceneObject&, const std::vector<Vec3>& line, bool shed) {
        built.push_back({line, shed});
    };
    auto sidings = [&] {
        int n = 0;
        for (const auto& child : rig.snake->gameObject().Children()) n += child->name == "Siding";
        return n;
    };
    auto shown = [&](int car) { return rig.snake->Car(car)->body->activeSelf(); };
    for (int load = 0; load < 2; ++load) {
        rig.Load({"......", "......", "......", "......", "......", "#....."});
        const Snake& s = *rig.snake;
        const SidingLayout& siding = s.SidingCells();
        ASSERT_EQ(built.size(), static_cast<size_t>(load + 1));
        const auto& [line, shed] = built.back();
        // 34 cars: a row of 5 to the right edge and one of 6 back hold 10 in sight and the shed's.
        ASSERT_EQ(s.CarCount(), 34);
        EXPECT_TRUE(shed);
        EXPECT_EQ(siding.Shown, 11);
        ASSERT_EQ(line.size(), static_cast<size_t>(siding.Shown) + 2);
        EXPECT_TRUE(Near(line[0], s.Coord2WorldPos(Coord(0, 1, 0)))) << "the entry cell";
        EXPECT_TRUE(Near(line[1], s.snakeHead->transform().localPosition));
        for (int i = 0; i < siding.Shown; ++i)
            EXPECT_TRUE(Near(line[static_cast<size_t>(i) + 2], s.Car(i)->transform().localPosition)) << i;
        EXPECT_TRUE(Near(line.back(), s.Coord2WorldPos(Coord(-3, 0, 0)))) << "the shed at the second row's end";
        for (int i = 0; i < s.CarCount(); ++i) EXPECT_EQ(shown(i), i < siding.Shown) << i;
        EXPECT_EQ(s.CarsInShed(), 24);
        EXPECT_EQ(sidings(), 1);
        ASSERT_NE(s.Siding(), nullptr);
    }
    // Up the board's column 1: six cells in, six cars out; the rest still where the siding shows them.
    rig.Swipe(Direction::Top);
    ExpectStanding(rig);
    const Snake& s = *rig.snake;
    EXPECT_EQ(s.CarsInShed(), 18);
    for (int i = 0; i < s.CarCount(); ++i) EXPECT_EQ(shown(i), i < s.SidingCells().Shown + 6) << i;

    rig.Load({"....", ".L..", "....", "####"});
    EXPECT_EQ(built.size(), 2u);
    EXPECT_EQ(sidings(), 0);
}

TEST(SnakeComponent, StackedTrainStandsBelowItsCell) {
    LevelRig rig;
    rig.Load({"....", ".L..", "....", "####"});
    const Snake& s = *rig.snake;
    EXPECT_EQ(s.HeadCoord, Coord(2, 1, 0));
    ASSERT_EQ(s.CarCount(), 11);
    for (int k = 0; k < s.CarCount(); ++k) {
        EXPECT_EQ(s.Car(k)->Coord, Coord(2, 1, k + 1));
        EXPECT_FLOAT_EQ(s.Car(k)->transform().localPosition.z, static_cast<float>(k + 1));
    }
    // Two cells to the right pull two cars up; the others stay stacked below the cell.
    rig.Swipe(R);
    EXPECT_EQ(s.Car(0)->Coord, Coord(2, 2, 0));
    EXPECT_EQ(s.Car(1)->Coord, Coord(2, 1, 0));
    EXPECT_EQ(s.Car(2)->Coord, Coord(2, 1, 1));
    EXPECT_NEAR(s.Car(2)->transform().localPosition.z, 1.f, 1e-4f);
}

TEST(SnakeComponent, EveryPartTakesTheSameTimeForAMove) {
    LevelRig rig;  // MoveSpeed 6: one cell in 10 frames
    rig.Load({"....", "....", "....", "...."});
    rig.Swipe(U);
    rig.Swipe(R);  // 3 cells
    rig.Start(D);  // 3 cells again
    ASSERT_TRUE(rig.snake->IsMoving);
    rig.world.StepFrames(29);
    EXPECT_TRUE(rig.snake->IsMoving);
    rig.world.StepFrames(1);  // 0.5 s: the head and every car are at their ends
    const Snake& s = *rig.snake;
    EXPECT_TRUE(Near(s.snakeHead->transform().localPosition, s.Coord2WorldPos(Coord(0, 3))));
    for (int i = 0; i < s.CarCount(); ++i)
        EXPECT_TRUE(Near(s.Car(i)->transform().localPosition, s.PartPosition(s.pathCoords()[i + 1]))) << i;
    int more = rig.RunUntilStill();
    EXPECT_LE(more, 1);
}

TEST(SnakeComponent, CarsRideOverBridgesAndTiltOnRamps) {
    LevelRig rig;
    rig.snake->MoveSpeed = 3;                    // 20 frames per cell
    rig.Load({"....", "....", ".|..", "...."});  // vertical bridge at (1, 1): ramps (0, 1) and (2, 1)
    rig.Swipe(U);
    rig.Swipe(R);
    rig.Swipe(D);
    SnakePiece* car0 = rig.snake->Car(0);
    auto lift = [&] { return car0->body->transform().localPosition - car0->RestPosition(); };
    auto tilt = [&] { return car0->body->transform().localRotation.EulerAngles().x; };

    rig.Swipe(L);  // along row 0 onto the ramp (0, 1); car 0 ends on (0, 2)
    ExpectStanding(rig);
    EXPECT_EQ(car0->Coord, Coord(0, 2));

    // Up column 1: car 0 first moves onto the ramp from the side, which counts as not
    // climbing (0.3 along, -0.45 deep, tilt 45; halfway it has half of that), then climbs
    // toward the bridge (-45 blending to the bridge's 0) and rides on top of it along its axis.
    rig.Start(U);
    rig.world.StepFrames(10);
    EXPECT_NEAR(lift().z, -0.45f * 0.5f, 1e-3f);
    EXPECT_NEAR(lift().y, 0.3f * 0.5f, 1e-3f);
    EXPECT_NEAR(tilt(), 22.5f, 0.1f);
    rig.world.StepFrames(10);
    EXPECT_EQ(car0->Coord, Coord(0, 1));
    EXPECT_NEAR(tilt(), 45.f, 0.1f);
    rig.world.StepFrames(10);
    EXPECT_NEAR(tilt(), 360.f - 22.5f, 0.1f);
    EXPECT_NEAR(lift().z, (-0.45f - 1.f) * 0.5f, 1e-3f);
    EXPECT_NEAR(lift().y, -0.3f * 0.5f, 1e-3f);
    rig.world.StepFrames(10);
    EXPECT_EQ(car0->Coord, Coord(1, 1));
    EXPECT_NEAR(lift().z, -1.f, 1e-3f);
    EXPECT_NEAR(std::fmod(tilt() + 180.f, 360.f) - 180.f, 0.f, 0.1f);
    rig.RunUntilStill();
    ExpectStanding(rig);
    // The head never rises.
    EXPECT_FLOAT_EQ(rig.snake->snakeHead->transform().localPosition.z, 0.f);
}

TEST(SnakeComponent, CollectedCarsJoinAtTheEndAndShakeInTurn) {
    LevelRig rig;
    rig.Load({"....", "c...", "c...", "...."});
    ASSERT_EQ(rig.snake->CarCount(), 13);
    rig.Start(U);
    // Both cars are taken as the head passes, but join only when the move is done.
    rig.world.StepFrames(32);
    EXPECT_EQ(rig.snake->SnakePieceEated, 2);
    EXPECT_EQ(rig.snake->CarCount(), 13);
    rig.RunUntilStill();
    EXPECT_EQ(rig.snake->SnakePieceEated, 0);
    ASSERT_EQ(rig.snake->CarCount(), 15);
    SnakePiece* first = rig.snake->Car(13);
    SnakePiece* second = rig.snake->Car(14);
    EXPECT_EQ(first->gameObject().name, "test/Car_13");
    // They stand on the first cells of the trail, right behind the old last car.
    EXPECT_EQ(first->Coord, rig.snake->pathCoords()[14]);
    EXPECT_EQ(second->Coord, rig.snake->pathCoords()[15]);
    rig.world.Step(1 / 60.f);
    EXPECT_EQ(first->ShakeCount(), 1);
    EXPECT_EQ(second->ShakeCount(), 0);
    rig.world.StepSeconds(0.1f);
    EXPECT_EQ(second->ShakeCount(), 0);
    rig.world.StepSeconds(0.05f);
    EXPECT_EQ(second->ShakeCount(), 1);
    ExpectStanding(rig);
}

TEST(SnakeComponent, HeadTurnsTowardASwipeThatCannotMove) {
    LevelRig rig;
    rig.Load({"....", "....", "....", "...."});
    rig.Swipe(L);
    Vec3 up = rig.snake->snakeHead->transform().localRotation * Vec3::Up();
    EXPECT_TRUE(Near(up, Vec3(-1, 0, 0)));
    EXPECT_FALSE(rig.snake->IsMoving);
    // A swipe during a move is dropped.
    rig.Start(U);
    rig.Start(R);
    EXPECT_EQ(rig.snake->startDirection, U);
    rig.RunUntilStill();
    EXPECT_EQ(rig.snake->HeadCoord, Coord(3, 0));
}

// An arrow under the first car stays in sight over the car, and the back-up it refuses flashes it.
TEST(SnakeComponent, ArrowUnderACarStaysShownAndARefusedBackUpFlashesIt) {
    LevelRig rig;
    rig.Load({"..", "^.", ".."});
    Arrow* arrow = rig.Piece(1, 0)->arrow.Get();
    ASSERT_TRUE(arrow);
    rig.world.Step(1 / 60.f);
    EXPECT_FALSE(arrow->RaisedShown());
    rig.Swipe(U);
    rig.world.Step(1 / 60.f);
    ASSERT_EQ(rig.snake->HeadCoord, Coord(2, 0));
    EXPECT_TRUE(arrow->Covered());
    EXPECT_TRUE(arrow->RaisedShown());
    rig.Swipe(D);  // backing up over the arrow, against it: refused
    EXPECT_EQ(rig.snake->HeadCoord, Coord(2, 0));
    EXPECT_TRUE(arrow->Flashing());
    bool blinkedOff = false;
    for (int f = 0; f < 70; ++f) {
        rig.world.Step(1 / 60.f);
        blinkedOff = blinkedOff || !arrow->RaisedShown();
    }
    EXPECT_TRUE(blinkedOff);
    EXPECT_FALSE(arrow->Flashing());
    EXPECT_TRUE(arrow->RaisedShown());  // still under the car
}

TEST(SnakeComponent, SuccessWaveRunsDownTheTrain) {
    LevelRig rig;
    rig.Load({"......", "......"});  // 12 cells: 11 cars
    ASSERT_EQ(rig.snake->CarCount(), 11);
    SnakePiece* car0 = rig.snake->Car(0);
    SnakePiece* car5 = rig.snake->Car(5);
    const float rest = car0->body->transform().localPosition.z;
    EXPECT_NEAR(rig.snake->OnSucc(), 10 * 0.08f + 0.12f, 1e-5f);
    // Car k hops 0.8 toward the viewer and lands 0.12 s after its start at k x 0.08 s.
    float lowest0 = rest, lowest5 = rest;
    float start5 = -1;
    for (int f = 1; f <= 60; ++f) {
        rig.world.Step(1 / 60.f);
        float z0 = car0->body->transform().localPosition.z, z5 = car5->body->transform().localPosition.z;
        lowest0 = std::min(lowest0, z0);
        lowest5 = std::min(lowest5, z5);
        if (start5 < 0 && z5 < rest - 1e-4f) start5 = static_cast<float>(f) / 60.f;
        if (f == 9) {
            EXPECT_NEAR(z0, rest, 1e-4f);  // landed
        }
    }
    EXPECT_LT(lowest0, rest - 0.6f);
    EXPECT_LT(lowest5, rest - 0.6f);
    EXPECT_NEAR(start5, 0.4f, 2.5f / 60.f);
    EXPECT_NEAR(car5->body->transform().localPosition.z, rest, 1e-4f);
}

TEST(SnakeComponent, CarsAlternateTheThemeMaterials) {
    LevelRig rig;
    for (int i = 0; i < 4; ++i) rig.snake->skinMaterials.push_back(Material::Create("m" + std::to_string(i)));
    auto* head = rig.snake->snakeHead->AddComponent<Renderer>();
    rig.snake->HeadRenderer = head;
    Templates::Register("test/SkinnedCar", [&rig](SceneObject* parent) {
        SceneObject* o = World::Current().CreateObject("Car", parent);
        o->SetActive(false);
        auto* c = o->AddComponent<SnakePiece>();
        c->body.Reset(World::Current().CreateObject("Body", o));
        c->bodyRenderer = c->body->AddComponent<Renderer>();
        c->skinMaterials = rig.snake->skinMaterials;
        o->SetActive(true);
        return o;
    });
    rig.snake->snakePieceTemplate.name = "test/SkinnedCar";
    // Theme 1 through a controller with two backgrounds and train look 1.
    auto* flow = rig.world.CreateObject("Flow")->AddComponent<GamePlay>();
    flow->SetEnabled(false);  // no level of its own
    flow->BgMats = {Material::Create("bg0"), Material::Create("bg1")};
    Game::SkinManager().CurrentTrain.SetValue(1);
    rig.Load({"....", "...."});
    EXPECT_EQ(head->sharedMaterial()->name, "m2");
    EXPECT_EQ(rig.snake->Car(0)->bodyRenderer->sharedMaterial()->name, "m3");
    EXPECT_EQ(rig.snake->Car(1)->bodyRenderer->sharedMaterial()->name, "m2");
    EXPECT_EQ(rig.snake->Car(2)->bodyRenderer->sharedMaterial()->name, "m3");
    Game::SkinManager().CurrentTrain.SetValue(0);
    rig.snake->ResetSnakeSKin();
    EXPECT_EQ(head->sharedMaterial()->name, "m0");
    EXPECT_EQ(rig.snake->Car(0)->bodyRenderer->sharedMaterial()->name, "m1");
}

TEST(SnakePieceComponent, OffsetAndSlopeReplaceEarlierPoses) {
    LevelRig rig;
    rig.Load({"..", ".."});
    SnakePiece* car = rig.snake->Car(0);
    Vec3 rest = car->RestPosition();
    car->SetSlope(-45);
    car->SetSlope(0);
    EXPECT_EQ(car->body->transform().localRotation, Quat::Identity());
    car->SetOffsetZ({0, 0, -1});
    EXPECT_EQ(car->body->transform().localPosition, rest + Vec3(0, 0, -1));
    car->PlayAnim(2);
    rig.world.StepSeconds(0.22f);
    EXPECT_EQ(car->ShakeCount(), 0);
    rig.world.StepSeconds(0.03f);
    EXPECT_EQ(car->ShakeCount(), 1);
}
