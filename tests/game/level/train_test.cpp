#include <gtest/gtest.h>

#include <set>

#include "game/level/LevelError.h"
#include "game/level/rules/Train.h"
#include "game/level/tools/Ascii.h"
#include "game/level/tools/Solver.h"

using namespace rf;

namespace {

constexpr auto U = Direction::Top;
constexpr auto R = Direction::Right;
constexpr auto D = Direction::Bottom;
constexpr auto L = Direction::Left;
using Res = MoveResult;

struct Play {
    Board board;
    TrainSetup setup;
    TrainState& st() { return setup.State; }
    explicit Play(const std::vector<std::string>& lines)
        : board(Board::Build(LevelFromAscii(lines), 0)), setup(SetupTrain(board)) {}
    MoveOutcome Swipe(Direction d) { return ApplySwipe(board, setup.State, d); }
    std::vector<Coord> Cars() {
        std::vector<Coord> out;
        for (int i = 0; i < st().CarCount(); ++i) out.push_back(st().CarCoord(i));
        return out;
    }
};

struct Step {
    Direction dir;
    Res result;
    Coord head;
    int length = -1;  // -1: not checked
};

struct Scenario {
    const char* name;
    std::vector<std::string> lines;
    std::vector<Step> steps;
};

// Breadth-first over the states a player can reach, backing up included; the first that matches.
template <typename Pred>
std::optional<TrainState> FindReachable(const Board& board, Pred match) {
    std::vector<TrainState> queue{SetupTrain(board).State};
    std::set<std::string> seen{StateKey(board, queue[0])};
    for (size_t i = 0; i < queue.size(); ++i) {
        if (match(queue[i])) return queue[i];
        for (Direction d : kAllDirections) {
            TrainState next = queue[i];
            if (ApplySwipe(board, next, d).Moved && seen.insert(StateKey(board, next)).second) queue.push_back(next);
        }
    }
    return std::nullopt;
}

}  // namespace

TEST(TrainSetup, WaitingLineStartsBelowTheEntryAndZigZags) {
    Play p({"......", "......", "......", "......", "......", "#....."});
    const TrainState& s = p.st();
    EXPECT_EQ(s.HeadCoord(), Coord(-1, 1, 0));
    EXPECT_EQ(s.StartCoord, Coord(-1, 1, 0));
    EXPECT_EQ(s.Length, 35);
    EXPECT_EQ(s.Path.size(), 35u);
    EXPECT_EQ(p.setup.StartSign, 1);
    EXPECT_EQ(p.setup.Ext, 1);  // 34 steps between columns 1..4 would turn 8 times
    EXPECT_EQ(s.Path[1], Coord(-2, 1));  // first car right below the head
    EXPECT_EQ(s.Path[5], Coord(-2, 5));  // the line runs to the widened right edge ...
    EXPECT_EQ(s.Path[6], Coord(-3, 5));  // ... and turns down and back
    EXPECT_EQ(s.Path[11], Coord(-3, 0));
    EXPECT_EQ(s.Path[12], Coord(-4, 0));
    for (size_t i = 1; i < s.Path.size(); ++i) {
        Coord d = s.Path[i] - s.Path[i - 1];
        EXPECT_EQ(std::abs(d.Row) + std::abs(d.Col), 1) << "entries " << i - 1 << " and " << i << " touch";
    }
    EXPECT_EQ(p.setup.CarPositions[0], Vec3(-1.5f, -4.5f, 0));

    // An entry in the right half starts the line toward the left.
    Play right({"......", "......", "......", "......", "......", "####.."});
    EXPECT_EQ(right.setup.StartSign, -1);
    EXPECT_EQ(right.st().Path[2], Coord(-2, 3));
}

TEST(TrainSetup, GetExtWidensOnlyWhenTheLineWouldTurnMoreThanFiveTimes) {
    EXPECT_EQ(GetExt(6, 20, 1, Coord(0, 2)), 0);
    EXPECT_EQ(GetExt(6, 26, 1, Coord(0, 2)), 1);
    EXPECT_EQ(GetExt(6, 1, 1, Coord(0, 2)), 0);
    EXPECT_EQ(GetExt(2, 12, 1, Coord(0, 1)), 2);  // two columns are too narrow for 11 steps
}

// The narrowest width found by halving is the first that fits when every width is tried in turn.
TEST(TrainSetup, GetExtIsTheNarrowestWidthThatFits) {
    auto turnsAt = [](int cols, int n, int sign, int col, int w) {
        int c = col, b = sign, turns = 0;
        for (int i = 0; i < n; ++i) {
            c += b;
            if (b > 0 && c > cols - 2 + w) c -= 1, ++turns, b = -b;
            if (b < 0 && c < 1 - w) c += 1, ++turns, b = -b;
        }
        return turns;
    };
    for (int cols = 2; cols <= 10; ++cols)
        for (int length = 1; length <= 90; ++length)
            for (int sign : {-1, 1})
                for (int col = 0; col < cols; ++col) {
                    int w = 0;
                    while (length > 1 && turnsAt(cols, length - 1, sign, col, w) > 5) ++w;
                    ASSERT_EQ(GetExt(cols, length, sign, Coord(0, col)), w)
                        << cols << " columns, length " << length << ", sign " << sign << ", column " << col;
                }
}

TEST(TrainSetup, StackedOnTheLongCatCellWhenRowZeroIsClosed) {
    Play p({"....", "....", "L...", "####"});
    const TrainState& s = p.st();
    EXPECT_TRUE(s.Stacked);
    EXPECT_EQ(s.HeadCoord(), Coord(1, 0, 0));
    ASSERT_EQ(s.Length, 12);
    for (int k = 1; k < 12; ++k) EXPECT_EQ(s.Path[static_cast<size_t>(k)], Coord(1, 0, k));
    EXPECT_EQ(p.setup.CarPositions[2], Vec3(-1.5f, -0.5f, 3));
    // The first car is still below the board: no swipe backs up.
    for (Direction d : kAllDirections) EXPECT_FALSE(PlanMove(p.board, s, d).Backward);
    EXPECT_FALSE(CheckSuccess(p.board, s));

    Play none({"##", "##"});
    EXPECT_FALSE(none.st().Placed);
    EXPECT_EQ(none.Swipe(U).Result, Res::NotMoved);
}

TEST(TrainSetup, OneColumnHasNoRoomForAWaitingLine) {
    EXPECT_THROW(Play({".", "."}), LevelError);
}

TEST(TrainMoves, Scenarios) {
    const Scenario scenarios[] = {
        {"open 2x2: entry, then around",
         {"..", ".."},
         {{L, Res::NotMoved, {-1, 0}}, {D, Res::NotMoved, {-1, 0}}, {R, Res::NotMoved, {-1, 0}},
          {U, Res::Stopped, {1, 0}}, {R, Res::Stopped, {1, 1}}, {D, Res::Success, {0, 1}}}},
        {"blocked cells stop a run and refuse a first step",
         {".#", ".."},
         {{U, Res::Stopped, {1, 0}}, {R, Res::NotMoved, {1, 0}}, {D, Res::Stopped, {-1, 0}}}},
        {"own trail stops a run just before it",
         {"....", "....", "....", "...."},
         {{U, Res::Stopped, {3, 0}}, {R, Res::Stopped, {3, 3}}, {D, Res::Stopped, {0, 3}},
          {L, Res::Stopped, {0, 1}}, {U, Res::Stopped, {2, 1}}, {L, Res::NotMoved, {2, 1}},
          {R, Res::Stopped, {2, 2}}, {D, Res::Success, {1, 2}}}},
        {"dead end, backing up, and re-entering the freed cells",
         {"....", "..#.", "....", "...."},
         {{U, Res::Stopped, {3, 0}}, {R, Res::Stopped, {3, 3}}, {D, Res::Stopped, {0, 3}},
          {L, Res::Stopped, {0, 1}}, {U, Res::NoWay, {2, 1}}, {D, Res::Stopped, {0, 1}},
          {U, Res::NoWay, {2, 1}}}},
        {"a head on the border is never in a dead end",
         {"....", "####", "..#.", "...."},
         {{U, Res::Stopped, {1, 0}}, {R, Res::Stopped, {1, 1}}, {D, Res::Stopped, {0, 1}},
          {R, Res::Stopped, {0, 3}}, {U, Res::Stopped, {1, 3}}}},
        {"wrong-way arrow stops after some cells, then is passed its own way",
         {"<.", ".."},
         {{U, Res::Arrow, {0, 0}}, {R, Res::Stopped, {0, 1}}, {U, Res::Stopped, {1, 1}},
          {L, Res::Success, {1, 0}}}},
        {"backing onto an arrow the first car stands on is an arrow hit",
         {"..", "^."},
         {{U, Res::Stopped, {1, 0}}, {D, Res::Arrow, {1, 0}}}},
        {"an arrow stop that fills the board is a success",
         {"....", "^..."},
         {{U, Res::Stopped, {1, 0}}, {R, Res::Stopped, {1, 3}}, {D, Res::Stopped, {0, 3}},
          {L, Res::Success, {0, 1}}}},
        {"an arrow stop is not checked for a dead end",
         {".>..", "..#.", "....", "...."},
         {{U, Res::Stopped, {3, 0}}, {R, Res::Stopped, {3, 3}}, {D, Res::Stopped, {0, 3}},
          {L, Res::Stopped, {0, 1}}, {U, Res::Arrow, {2, 1}}}},
        {"collected cars join and count toward the target",
         {"c.", "c.", "..", ".."},
         {{U, Res::Stopped, {3, 0}, 8}, {R, Res::Stopped, {3, 1}, 8}, {D, Res::Success, {0, 1}, 8}}},
        {"a bridge is crossed twice",
         {"....", "..#.", ".|..", "#..."},
         {{U, Res::Stopped, {3, 1}}, {R, Res::Stopped, {3, 3}}, {D, Res::Stopped, {0, 3}},
          // A car on the bridge counts as no way out, although the bridge may be crossed again.
          {L, Res::Stopped, {0, 2}}, {U, Res::NoWay, {1, 2}}, {L, Res::Stopped, {1, 0}},
          {U, Res::Success, {3, 0}}}},
        {"a stacked train rises out of its cell",
         {"L...", "####"},
         {{L, Res::NotMoved, {1, 0}}, {D, Res::NotMoved, {1, 0}}, {R, Res::Success, {1, 3}}}},
        {"a stacked train backs down into its cell",
         {"....", "....", "L...", "####"},
         {{R, Res::Stopped, {1, 3}}, {L, Res::Stopped, {1, 0}}, {U, Res::Stopped, {3, 0}}}},
        {"a train of one part grows a car behind its head",
         {"##", ".c"},
         {{U, Res::Stopped, {0, 0}, 1}, {R, Res::Success, {0, 1}, 2}}},
    };
    for (const auto& sc : scenarios) {
        Play p(sc.lines);
        for (size_t i = 0; i < sc.steps.size(); ++i) {
            const Step& step = sc.steps[i];
            MoveOutcome out = p.Swipe(step.dir);
            std::string where = std::string(sc.name) + ", move " + std::to_string(i + 1) + " (" +
                                MoveName(step.dir) + ")\n" + DrawBoard(p.board, &p.st());
            EXPECT_EQ(out.Result, step.result) << where << "got " << MoveResultName(out.Result);
            EXPECT_EQ(p.st().HeadCoord(), step.head) << where;
            if (step.length >= 0) {
                EXPECT_EQ(p.st().Length, step.length) << where;
            }
            EXPECT_EQ(p.st().StartDirection, step.dir);
            // Between moves the path holds at least the whole train.
            EXPECT_GE(p.st().Path.size(), static_cast<size_t>(p.st().Length)) << where;
        }
    }
}

TEST(TrainMoves, ForwardPlanInsertsCellsAndNumbersParts) {
    Play p({"....", "....", "....", "...."});
    MovePlan up = PlanMove(p.board, p.st(), U);
    EXPECT_TRUE(up.Moved);
    EXPECT_FALSE(up.Backward);
    EXPECT_EQ(up.Inserted, (std::vector<Coord>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(up.HeadPathIndex, 4);
    EXPECT_EQ(up.CarPathIndex(0), 5);
    EXPECT_EQ(up.EndIndex(-1), 0);
    EXPECT_EQ(up.EndIndex(2), 3);
    std::vector<Coord> before = p.st().Path;
    BeginMove(p.st(), up);
    ASSERT_EQ(p.st().Path.size(), before.size() + 4);
    EXPECT_EQ(p.st().Path[0], Coord(3, 0));
    EXPECT_EQ(p.st().Path[4], before[0]);
    // The head walks toward the front of the path, one entry per cell.
    EXPECT_EQ(GetTarCoord(p.st().Path, false, 4, 0), Coord(0, 0));
    EXPECT_EQ(GetTarCoord(p.st().Path, false, 0, 0), std::nullopt);
    FinishMove(p.board, p.st(), up);
    EXPECT_EQ(p.st().HeadCoord(), Coord(3, 0));
    EXPECT_EQ(p.Cars()[0], Coord(2, 0));
    EXPECT_EQ(p.Cars()[3], Coord(-1, 0));
}

TEST(TrainMoves, BackingUpGivesCellsBackFromTheFront) {
    Play p({"....", "....", "....", "...."});
    p.Swipe(U);
    p.Swipe(R);
    MovePlan back = PlanMove(p.board, p.st(), L);
    EXPECT_TRUE(back.Backward);
    EXPECT_EQ(back.CurrentMoveEndIdx, 3);  // straight back along row 3 to where the trail turned
    EXPECT_EQ(back.HeadPathIndex, 0);
    EXPECT_EQ(back.CarPathIndex(14), 15);
    EXPECT_EQ(GetTarCoord(p.st().Path, true, 0, back.EndIndex(-1)), Coord(3, 2));
    size_t before = p.st().Path.size();
    MoveOutcome out = FinishMove(p.board, p.st(), back);
    EXPECT_EQ(out.Result, Res::Stopped);
    EXPECT_EQ(p.st().Path.size(), before - 3);
    EXPECT_EQ(p.st().HeadCoord(), Coord(3, 0));
    // The freed cells can be entered again.
    EXPECT_EQ(PlanMove(p.board, p.st(), R).Inserted.size(), 3u);
    // All the way back: out to the start below the entry.
    EXPECT_EQ(p.Swipe(D).Result, Res::Stopped);
    EXPECT_EQ(p.st().HeadCoord(), p.st().StartCoord);
    EXPECT_EQ(p.st().Path.size(), 16u);
}

TEST(TrainMoves, CollectedCarsJoinBehindTheLastCarOnceEach) {
    Play p({"c.", ".."});
    EXPECT_EQ(p.st().Length, 3);
    EXPECT_EQ(p.st().TargetLength, 4);
    MoveOutcome up = p.Swipe(U);
    EXPECT_EQ(up.CarsAdded, 1);
    EXPECT_EQ(p.st().Length, 4);
    // The new car stands on the trail's first cell, here still in the waiting area.
    EXPECT_EQ(p.Cars(), (std::vector<Coord>{{0, 0}, {-1, 0}, {-2, 0}}));
    EXPECT_FALSE(CheckSuccess(p.board, p.st()));
    // Backing out and driving in again takes no second car from the same cell.
    p.Swipe(D);
    MoveOutcome again = p.Swipe(U);
    EXPECT_EQ(again.CarsAdded, 0);
    EXPECT_EQ(p.st().Length, 4);
    EXPECT_EQ(p.st().EatenCount, 1);
}

// A car collected on the way takes the trail's first cell, so the trail behind the last car is
// shorter than the straight run back to the start. Backing up stops where the trail ends.
TEST(TrainMoves, BackingUpStopsWhereTheTrailEnds) {
    Play p({"c.", ".."});
    p.Swipe(U);  // head (1,0), cars (0,0) (-1,0) and the new one at (-2,0); one waiting cell left behind
    ASSERT_EQ(p.st().TrailLength(), 1);
    MovePlan back = PlanMove(p.board, p.st(), D);
    EXPECT_TRUE(back.Backward);
    EXPECT_EQ(back.CurrentMoveEndIdx, 1);  // the straight run (2 cells) is longer than the trail (1)
    // Every part's end index stays on the path.
    EXPECT_LT(back.EndIndex(p.st().CarCount() - 1), static_cast<int>(p.st().Path.size()));
    MoveOutcome out = FinishMove(p.board, p.st(), back);
    EXPECT_EQ(out.Result, Res::Stopped);
    EXPECT_EQ(p.st().HeadCoord(), Coord(0, 0));
    EXPECT_EQ(p.Cars(), (std::vector<Coord>{{-1, 0}, {-2, 0}, {-3, 0}}));
    EXPECT_EQ(p.st().TrailLength(), 0);
    // With no trail left there is nothing to back into: the swipe does not move the train.
    MovePlan none = PlanMove(p.board, p.st(), D);
    EXPECT_FALSE(none.Moved);
    EXPECT_EQ(p.Swipe(D).Result, Res::NotMoved);
    // The level is still winnable from here.
    for (Direction d : {U, R}) EXPECT_EQ(p.Swipe(d).Result, Res::Stopped);
    EXPECT_EQ(p.Swipe(D).Result, Res::Success);
}

TEST(TrainChecks, IsWayAndCheckNoWay) {
    Play p({"....", "..#.", "....", "...."});
    for (Direction d : {U, R, D, L}) p.Swipe(d);
    // Head (0,1): the trail cell to its right is not a car, so it counts as open.
    EXPECT_EQ(p.st().HeadCoord(), Coord(0, 1));
    EXPECT_TRUE(IsWay(p.board, p.st(), Coord(1, 1)));
    EXPECT_FALSE(IsWay(p.board, p.st(), Coord(0, 2)));      // a car
    EXPECT_FALSE(IsWay(p.board, p.st(), Coord(2, 2)));      // a block
    EXPECT_FALSE(IsWay(p.board, p.st(), Coord(0, 1)));      // the head itself
    EXPECT_TRUE(IsWay(p.board, p.st(), Coord(-1, 1)));      // outside the grid
    EXPECT_FALSE(CheckNoWay(p.board, p.st()));
}

TEST(TrainMoves, PlainTextMoves) {
    EXPECT_EQ(ParseMoves("up, right down;left"), (std::vector<Direction>{U, R, D, L}));
    EXPECT_EQ(ParseMoves(""), std::vector<Direction>{});
    EXPECT_FALSE(ParseMoves("up sideways"));
    EXPECT_EQ(MovesToText({U, L}), "up left");
}

// Over a block of bridges the train can circle, entering each bridge again and again, so the
// last car's cell also lies further back in the trail. Backing up must use the last car's own
// place in the path (Length - 1), not the last place its cell appears.
TEST(TrainMoves, BackingUpNumbersPartsByTheirOwnPlaceWhenACellRecurs) {
    Play p({"||", "||"});
    ASSERT_EQ(p.st().Length, 8);
    for (Direction d : {U, R, D, L, U, R, D, L, U, R, D}) ASSERT_TRUE(p.Swipe(d).Moved);
    const std::vector<Coord> before = p.st().Path;
    const int lastCar = p.st().CarCount() - 1;
    Coord lastCell = p.st().CarCoord(lastCar);
    auto lastIndexOfCell = static_cast<int>(std::find(before.rbegin(), before.rend(), lastCell).base() - before.begin() - 1);
    ASSERT_GT(lastIndexOfCell, lastCar + 1) << "the fixture must have the last car's cell again in the trail";

    MovePlan back = PlanMove(p.board, p.st(), U);  // toward car 0 at (1, 1)
    ASSERT_TRUE(back.Backward);
    EXPECT_EQ(back.CurrentMoveEndIdx, 1);
    EXPECT_EQ(back.HeadPathIndex, 0);
    EXPECT_EQ(back.CarPathIndex(lastCar), lastCar + 1);
    FinishMove(p.board, p.st(), back);
    ASSERT_EQ(p.st().Path.size(), before.size() - 1);
    EXPECT_EQ(p.st().HeadCoord(), before[1]);
    for (int i = 0; i < p.st().CarCount(); ++i) EXPECT_EQ(p.st().CarCoord(i), before[static_cast<size_t>(i) + 2]);
}

TEST(TrainMoves, ArrowsBesideABridgeKeepTheirDirectionAndStayRamps) {
    // An arrow on either ramp of a horizontal and of a vertical bridge: it admits moves its own
    // way only, lifts cars as a ramp, and the board can be won through it.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        Coord arrow, bridge;
        Direction own;
    };
    const Case cases[] = {
        {"horizontal, left ramp", {"...#", ".^=.", "....", "...."}, {2, 1}, {2, 2}, U},
        {"horizontal, right ramp", {"....", ".=^.", "#...", "...."}, {2, 2}, {2, 1}, U},
        {"vertical, bottom ramp", {"#...", ".|..", ".v..", "...."}, {1, 1}, {2, 1}, D},
        {"vertical, top ramp", {"#<..", ".|..", "....", "...."}, {3, 1}, {2, 1}, L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board = Board::Build(LevelFromAscii(c.lines), 0);
        const BoardCell& cell = *board.At(c.arrow);
        EXPECT_TRUE(cell.IsBridgeRamp);
        EXPECT_EQ(cell.BridgeCoord, c.bridge);
        EXPECT_EQ(cell.ArrowDirection(), c.own);
        Coord towardBridge = c.bridge - c.arrow;
        EXPECT_EQ(cell.GetOffset(towardBridge), Vec3(0, -0.3f, BoardCell::kFloorBridgeRampZ));
        EXPECT_FLOAT_EQ(cell.GetTiltAngle(towardBridge), -45.f);

        // Driven next to the arrow from either side, the own way enters it and the wrong way is a hit.
        SolveResult solved = Solve(board);
        ASSERT_EQ(solved.Status, SolveStatus::Solved) << DrawBoard(board, nullptr);
        TrainState st = SetupTrain(board).State;
        bool entered = false;
        for (Direction d : solved.Moves) {
            MovePlan plan = PlanMove(board, st, d);
            entered = entered || std::find(plan.Inserted.begin(), plan.Inserted.end(), c.arrow) != plan.Inserted.end();
            ApplySwipe(board, st, d);
        }
        EXPECT_TRUE(entered);
        EXPECT_TRUE(CheckSuccess(board, st));
        // From any reachable state beside the arrow, a swipe into it another way is an arrow hit.
        int hits = 0;
        for (Direction d : kAllDirections) {
            if (d == c.own) continue;
            std::optional<TrainState> beside = FindReachable(board, [&](const TrainState& t) {
                return GetNextCoord(t.HeadCoord(), d) == c.arrow &&
                       std::find(t.Path.begin(), t.Path.end(), c.arrow) == t.Path.end();
            });
            if (!beside) continue;
            MovePlan wrong = PlanMove(board, *beside, d);
            EXPECT_TRUE(wrong.HitArrow) << MoveName(d);
            EXPECT_FALSE(wrong.Moved) << MoveName(d);
            ++hits;
        }
        EXPECT_GT(hits, 0);
    }
}
