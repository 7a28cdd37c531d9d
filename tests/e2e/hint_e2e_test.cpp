// The hint button in the built game: the arrow it shows, what it costs, what it reports.
#include "game/level/rules/MoveGraph.h"
#include "tests/e2e/PlayHarness.h"
#include "tests/e2e/ShippedPack.h"

namespace rf::e2e {
namespace {

constexpr int kLevel = 5;  // the first level with a trap: backing up is taught there

// Into the first trap off the shipped level's line, and the hints that lead on from there,
// read from the level's own move graph (the same the hint answers from).
struct TrapRoute {
    std::string Script;              // the start and the swipes into the trap
    std::vector<std::string> Hints;  // each hinted swipe from the trap to the win
};

TrapRoute IntoTheFirstTrap() {
    const ShippedPack& shipped = Shipped();
    LevelSelection sel = SelectLevel(shipped.Levels.Table, shipped.Levels.Layouts, kLevel);
    Board board = Board::Build(*sel.Layout, sel.LayoutIndex);
    MoveGraph g = MoveGraph::Explore(board);
    TrapRoute route;
    route.Script = "wait 1; tap BtnStart; wait 0.6";
    int32_t at = MoveGraph::kStart;
    for (;;) {
        const MoveGraph::Node& n = g.At(at);
        EXPECT_NE(n.DistToWin, MoveGraph::kNone);
        if (n.Won) return route;
        const Direction line = *g.BestMove(at);
        for (Direction d : kAllDirections) {
            if (d == line || !n.IsForward(d)) continue;
            int32_t trap = n.Next[static_cast<size_t>(d)];
            if (g.At(trap).ForwardDistToWin != MoveGraph::kNone || g.At(trap).DistToWin == MoveGraph::kNone) continue;
            route.Script += std::string("; swipe ") + MoveName(d) + "; settle";
            for (int32_t k = trap; !g.At(k).Won; k = g.At(k).Next[static_cast<size_t>(*g.BestMove(k))])
                route.Hints.push_back(MoveName(*g.BestMove(k)));
            return route;
        }
        route.Script += std::string("; swipe ") + MoveName(line) + "; settle";
        at = n.Next[static_cast<size_t>(line)];
    }
}

class HintE2E : public PlayHarness {
protected:
    Json Run(const std::string& script) {
        PlayRun r = Play({"--seed", "3", "--do", script + "; dump " + (dir / "dump.json").string()});
        EXPECT_EQ(r.status, 0) << r.err;
        out = r.out;
        return Dump("dump.json");
    }
    // Hint events whose id starts with `prefix`.
    int Hints(const std::string& prefix) {
        int n = 0;
        for (const Json& e : AnalyticsEvents())
            if (e["kind"] == "design" && e["eventId"].get<std::string>().rfind(prefix, 0) == 0) ++n;
        return n;
    }
    std::string out;
};

TEST_F(HintE2E, AHintFromATrapSaysWhichWayToBackUpAndCostsItsPrice) {
    const TrapRoute route = IntoTheFirstTrap();
    ASSERT_FALSE(route.Hints.empty());
    const std::string back = route.Hints.front();  // toward the first car: back out of the trap
    StoreInts({{"LevelNum", kLevel}, {"Coins", 50}, {"GuideSeenBackingUp", 1}});
    Json d = Run(route.Script + "; tap BtnHint; frames 2");
    EXPECT_EQ(d["ui"]["hint"], back);
    EXPECT_EQ(d["settings"]["Coins"], 30);
    EXPECT_EQ(Hints("gamepage:hint:5:" + back), 1);

    // The arrow stays until the next move, then goes.
    StoreInts({{"LevelNum", kLevel}, {"Coins", 50}, {"GuideSeenBackingUp", 1}});
    d = Run(route.Script + "; tap BtnHint; wait 2; swipe " + back + "; frames 2");
    EXPECT_EQ(d["ui"]["hint"], "none");
}

TEST_F(HintE2E, FollowingHintsAloneWinsTheLevel) {
    const TrapRoute route = IntoTheFirstTrap();
    StoreInts({{"LevelNum", kLevel}, {"Coins", 20 * static_cast<int>(route.Hints.size())}, {"GuideSeenBackingUp", 1}});
    std::string script = route.Script;
    for (const std::string& move : route.Hints) script += "; tap BtnHint; frames 2; swipe " + move + "; settle";
    Json d = Run(script + "; wait 8");
    EXPECT_EQ(d["gameState"], "Result");
    EXPECT_EQ(StoredInt("LevelNum"), kLevel + 1);
    // Each swipe above was the one hinted.
    std::map<std::string, int> hinted;
    for (const std::string& move : route.Hints) ++hinted[move];
    for (const auto& [move, times] : hinted) EXPECT_EQ(Hints("gamepage:hint:5:" + move), times) << move;
}

TEST_F(HintE2E, WithTooFewCoinsTheButtonShowsButCannotBePressed) {
    StoreInts({{"LevelNum", kLevel}, {"Coins", 19}, {"GuideSeenBackingUp", 1}});
    Json d = Run(IntoTheFirstTrap().Script + "; tap BtnHint; frames 2");
    EXPECT_NE(out.find("tap BtnHint: it is not interactable; nothing happens"), std::string::npos) << out;
    EXPECT_EQ(d["ui"]["hint"], "none");
    EXPECT_EQ(d["settings"]["Coins"], 19);
    EXPECT_EQ(Hints("gamepage:hint"), 0);
}

}  // namespace
}  // namespace rf::e2e
