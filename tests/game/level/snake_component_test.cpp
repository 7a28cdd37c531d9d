#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween.h"
#include "level_rig.h"

using namespace rf;
using rf::test::LevelRig;

namespace {

constexpr auto U = Direction::Top;
constexpr auto R = Direction::Right;
constexpr auto D = Direction::Bottom;
constexpr auto L = Direction::Left;
using Res = MoveResult;

bool Near(Vec3 a, Vec3 b, float eps = 1e-3f) { return Vec3::Distance(a, b) < eps; }

// Every part stands where its bookkeeping says: head at entry 0, car i at entry i + 1, each on
// its cell's centre (stacked cars at their depth), bodies back at rest unless on a ramp or bridge.
void ExpectStanding(const LevelRig& rig) {
    const Snake& s = *rig.snake;
    const auto& path = s.pathCoords();
    ASSERT_FALSE(s.IsMoving);
    EXPECT_EQ(s.HeadCoord, path[0]);
    EXPECT_TRUE(Near(s.snakeHead->transform().localPosition, s.Coord2WorldPos(s.HeadCoord)));
    ASSERT_EQ(s.CarCount(), s.Length() - 1);
    for (int i = 0; i < s.CarCount(); ++i) {
        const SnakePiece& car = *s.Car(i);
        EXPECT_EQ(car.Index, i);
        EXPECT_EQ(car.pathIndex, i + 1) << "car " << i;
        EXPECT_EQ(car.Coord, path[static_cast<size_t>(i) + 1]) << "car " << i;
        EXPECT_TRUE(Near(car.transform().localPosition, s.Coord2WorldPos(car.Coord))) << "car " << i;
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
         {{L, Res::NotMoved, {-1, 0}}, {D, Res::NotMoved, {-1, 0}}, {R, Res::NotMoved, {-1, 0}},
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
            EXPECT_EQ(MoveResultName(rig.snake->LastOutcome().Result), std::string(MoveResultName(st.result)));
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
