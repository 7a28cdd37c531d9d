/*
 * Plays levels through `LevelSession` without a scene and checks what each swipe reports and what
 * the session remembers. Boards are drawn as text, swiped, and then compared by train path and
 * move list. Undo and replay are checked against plain swipes, which are the reference for both.
 * The last test covers the step before a session: finding a layout by level number or in a file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "game/level/LevelError.h"
#include "game/level/LevelPack.h"
#include "game/level/LevelSession.h"
#include "game/level/tools/Ascii.h"

using namespace rf;

namespace {

constexpr auto U = Direction::Top;
constexpr auto R = Direction::Right;
constexpr auto D = Direction::Bottom;
constexpr auto L = Direction::Left;

// The session is labelled pack level 1 whatever the lines are; the board comes from the lines
// alone.
LevelSession Open(const std::vector<std::string>& lines) {
    return LevelSession::Start(LevelSource::PackLevel(1), LevelFromAscii(lines), 0);
}

}  // namespace

TEST(LevelSession, SwipeReportsThePlanTheOutcomeAndTheWin) {
    // The last line is row 0, so the car `c` stands at row 2, column 0. Up enters the three cells
    // of the left column, right enters one and down the last two, which fills all 3 + 1 + 2 = 6
    // cells and wins.
    LevelSession s = Open({"c.", "..", ".."});
    // A blocked swipe is not recorded, so the next one that moves still counts as the first move.
    MoveReport blocked = s.Swipe(L);
    EXPECT_FALSE(blocked.Moved());
    EXPECT_FALSE(blocked.FirstMove);
    EXPECT_TRUE(s.Moves().empty());

    MoveReport up = s.Swipe(U);
    EXPECT_TRUE(up.Moved());
    EXPECT_TRUE(up.FirstMove);
    EXPECT_EQ(up.CarsTaken, 1);
    EXPECT_EQ(up.Outcome.CarsAdded, 1);
    // The parts travel a path with the entered cells at its front ...
    ASSERT_EQ(up.MotionPath.size(), s.Train().Path.size());
    EXPECT_EQ(up.MotionPath[0], Coord(2, 0));
    EXPECT_EQ(up.Plan.Inserted.size(), 3u);

    EXPECT_FALSE(s.Swipe(R).FirstMove);
    MoveReport last = s.Swipe(D);
    EXPECT_TRUE(last.Won);
    EXPECT_TRUE(s.IsWon());
    EXPECT_EQ(s.MovesText(), "up right down");
    // ... and a won level takes no more moves.
    MoveReport after = s.Swipe(U);
    EXPECT_TRUE(after.Refused);
    EXPECT_FALSE(after.Moved());
    EXPECT_EQ(s.Moves().size(), 3u);
}

TEST(LevelSession, BackwardMotionPathStillHoldsTheCellsGivenBack) {
    LevelSession s = Open({"...", "...", "..."});
    s.Swipe(U);
    s.Swipe(R);
    const size_t before = s.Train().Path.size();
    // Right had entered the two cells (2, 1) and (2, 2), and left gives them back. The train's
    // path is two shorter afterwards, while the motion path keeps its old length because the parts
    // still have to travel over those cells.
    MoveReport back = s.Swipe(L);
    ASSERT_TRUE(back.Moved());
    EXPECT_TRUE(back.Plan.Backward);
    EXPECT_EQ(back.MotionPath.size(), before);
    EXPECT_EQ(s.Train().Path.size(), before - 2);
}

// Undo is the swipe toward the first car: same state, same refusals.
TEST(LevelSession, BackUpIsTheSwipeTowardTheFirstCar) {
    // `before` is played on both sessions first; `moves` tells whether backing up must then
    // succeed.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Direction> before;
        bool moves;
    };
    // In the dead end the fifth swipe stops at row 2, column 1, with the wall `#` on its right and
    // the train's own cells above and to the left. Back is the only way out.
    const Case cases[] = {
        {"nothing to undo before the first move", {"...", "...", "..."}, {}, false},
        {"backs up a straight run", {"...", "...", "..."}, {U, R}, true},
        {"backs up out of a dead end", {"....", "..#.", "....", "...."}, {U, R, D, L, U}, true},
        {"a stacked start has no car beside the head", {"L...", "....", "####"}, {}, false},
        {"an arrow the first car stands on stops it", {"..", "^."}, {U}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSession undo = Open(c.lines), swipe = Open(c.lines);
        for (Direction d : c.before) {
            undo.Swipe(d);
            swipe.Swipe(d);
        }
        // Read before `BackUp()`, which changes the train and with it the direction.
        std::optional<Direction> toward = undo.BackUpDirection();
        MoveReport u = undo.BackUp();
        EXPECT_TRUE(u.Undo);
        EXPECT_EQ(u.Moved(), c.moves);
        // Without a direction there is no swipe to compare with, so it is enough that nothing
        // moved.
        if (!toward) {
            EXPECT_FALSE(u.Moved());
            continue;
        }
        MoveReport w = swipe.Swipe(*toward);
        EXPECT_EQ(u.Moved(), w.Moved());
        EXPECT_EQ(u.Outcome.Result, w.Outcome.Result);
        EXPECT_EQ(undo.Train().Path, swipe.Train().Path);
        EXPECT_EQ(undo.MovesText(), swipe.MovesText());
    }
}

TEST(LevelSession, MoveListsReplayAndRestart) {
    LevelSession s = Open({"....", "..#.", "....", "...."});
    for (Direction d : {U, R, D, L, U, D}) s.Swipe(d);
    const std::string text = s.MovesText();
    // A copy, so it still holds the played state after `s` is restarted below.
    const TrainState played = s.Train();

    LevelSession again = Open({"....", "..#.", "....", "...."});
    ASSERT_TRUE(again.Replay(text));
    EXPECT_EQ(again.Train().Path, played.Path);
    EXPECT_EQ(again.MovesText(), text);

    std::string error;
    // `again` still holds the full game replayed above, so the empty move list shows that a failed
    // replay drops earlier moves too.
    EXPECT_FALSE(again.Replay("up sideways", &error));
    EXPECT_NE(error.find("sideways"), std::string::npos);
    EXPECT_TRUE(again.Moves().empty());
    // Both words are valid, but after the first up the head is already at the top. Moves are
    // numbered from 1 in the message.
    EXPECT_FALSE(again.Replay("up up", &error));
    EXPECT_NE(error.find("move 2 (up)"), std::string::npos) << error;
    EXPECT_EQ(again.Train().Path, again.Setup().State.Path);  // restarted, not left half-played

    s.Restart();
    EXPECT_TRUE(s.Moves().empty());
    EXPECT_EQ(s.Train().Path, s.Setup().State.Path);
    EXPECT_TRUE(s.Swipe(U).FirstMove);
}

TEST(LevelSource, PackLevelsWrapAndFilesAreReadWithClearErrors) {
    LevelTable_LevelDatas table;
    LevelDatas layouts;
    for (int i = 0; i < 2; ++i) {
        GameTable::LevelData rec;
        rec.LevelID = i + 1;
        // The index runs against the level number, so a mix-up of record and layout shows: level 1
        // uses layout 1 and level 2 uses layout 0.
        rec.Index = 1 - i;
        table.LevelDatas.push_back(rec);
        layouts.Datas.push_back(LevelFromAscii(i == 0 ? std::vector<std::string>{"..", ".."}
                                                      : std::vector<std::string>{"...", "..."}));
    }
    // Level 3 wraps to record (3 - 1) % 2 = 0, whose index is 1: the layout three columns wide.
    SourcedLevel third = LoadLevelSource(LevelSource::PackLevel(3), table, layouts);
    EXPECT_EQ(third.LayoutIndex, 1);
    EXPECT_EQ(third.Layout.cols, 3);
    EXPECT_EQ(LevelSource::PackLevel(3).Describe(), "pack level 3");

    const std::string path = ::testing::TempDir() + "/session_source_levels.json";
    { std::ofstream(path) << LevelDatasToText(layouts); }
    // Table and layouts are passed empty, so the layout can only come from the file. The number
    // counts from 0 here, and -1 stands for no place in the pack.
    SourcedLevel fromFile = LoadLevelSource(LevelSource::FromFile(path, 1), {}, {});
    EXPECT_EQ(fromFile.Layout.cols, 3);
    EXPECT_EQ(fromFile.LayoutIndex, -1);
    try {
        LoadLevelSource(LevelSource::FromFile(path, 5), {}, {});
        FAIL() << "layout 5 of a two-layout file";
    } catch (const LevelError& e) {
        EXPECT_NE(std::string(e.what()).find("2 layouts"), std::string::npos) << e.what();
    }
    std::remove(path.c_str());
}
