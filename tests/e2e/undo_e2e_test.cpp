// Undo and a second finger in the real game, driven through the runner's script: a resting
// finger does not turn a short drag into a move, the undo button shows from the first move and
// backs the train up as the swipe toward its first car would, and the click is reported.
#include "tests/e2e/PlayHarness.h"

namespace rf::e2e {
namespace {

class Undo : public PlayHarness {
protected:
    std::string At(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(Undo, AShortDragBesideARestingFingerMovesNothingAndUndoBacksTheFirstMoveOut) {
    const std::string script =
        "frames 2; tap BtnStart; wait 0.5; dump " + At("start.json") +
        // finger 1 drags 12 pixels down while finger 2 rests below it
        "; finger 1 down 360 700; finger 2 down 360 300; finger 1 move 360 694; finger 1 move 360 688; "
        "finger 1 up; wait 0.5; dump " + At("short.json") +
        "; swipe up with finger 3; settle; finger 2 up; dump " + At("moved.json") +
        "; tap BtnUndo; settle; dump " + At("undone.json");
    PlayRun r = Play({"--seed", "3", "--do", script});
    ASSERT_EQ(r.status, 0) << r.err;

    Json start = Dump("start.json"), shortDrag = Dump("short.json"), moved = Dump("moved.json"),
         undone = Dump("undone.json");
    EXPECT_EQ(start["ui"]["undo"], false);
    EXPECT_EQ(shortDrag["train"]["head"], start["train"]["head"]);
    EXPECT_EQ(shortDrag["ui"]["undo"], false);
    EXPECT_NE(moved["train"]["head"], start["train"]["head"]);
    EXPECT_EQ(moved["ui"]["undo"], true);
    // The first move came in from the waiting line: backing it out puts the train where it stood.
    EXPECT_EQ(undone["train"]["head"], start["train"]["head"]);
    EXPECT_EQ(undone["train"]["path"], start["train"]["path"]);

    std::vector<Json> events = AnalyticsEvents();
    size_t undo = FindEvent(events, {{"kind", "progression"}, {"p1", "continuePage3"}, {"p2", "Undo"}});
    ASSERT_NE(undo, std::string::npos);
    EXPECT_EQ(events[undo]["status"], "Complete");
}

}  // namespace
}  // namespace rf::e2e
