/*
 * Feeds a table of successive play states to one announcer and checks the exact lines returned for
 * each, where an empty list means silence.
 */
#include <gtest/gtest.h>

#include "apps/railfill/platform/announcer.h"

using namespace rf;

// One run of play as its frames' facts, and what a screen reader hears at each.
TEST(Announcer, SaysTheLevelABlockedSwipeAWinAndTheCoinsOnceEach) {
    // A blocked count jumping from 1 to 3 still gives one "Blocked", and coins going from 1 to 25
    // are spoken as the new total.
    struct Frame {
        PlayFacts facts;
        std::vector<std::string> said;
    } frames[] = {
        {{1, GameState::Hall, 0, 0}, {"Level 1"}},
        {{1, GameState::Hall, 0, 0}, {}},
        {{1, GameState::Gaming, 0, 0}, {"Level 1"}},
        {{1, GameState::Gaming, 0, 1}, {"Blocked"}},
        {{1, GameState::Gaming, 0, 1}, {}},
        {{1, GameState::Gaming, 0, 3}, {"Blocked"}},
        {{1, GameState::Result, 0, 3}, {"Level 1 won"}},
        {{1, GameState::Result, 1, 3}, {"1 coin"}},
        {{1, GameState::Result, 25, 3}, {"25 coins"}},
        {{2, GameState::Gaming, 25, 3}, {"Level 2"}},
        {{2, GameState::Hall, 25, 3}, {}},
        {{3, GameState::Hall, 25, 3}, {"Level 3"}},
    };
    // Shared by all rows, since each expectation depends on the rows before it.
    Announcer a;
    int i = 0;
    for (const Frame& f : frames) EXPECT_EQ(a.Next(f.facts), f.said) << "frame " << i++;
}
