#pragma once
// What a screen reader says about play: the level on show, a swipe that moved nothing, a win
// and the coins. Fed the facts of each frame, it gives the sentences that changed since the
// frame before (the web page reads them out through a live region).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/level/GamePlay.h"

namespace rf {

struct PlayFacts {
    int level = 0;
    GameState state = GameState::Hall;
    int coins = 0;
    std::size_t blockedSwipes = 0;  // how many swipes so far moved nothing
};

// The facts of the running game: the flow's level and state, the stored coins and the
// "blocked" sounds played so far.
PlayFacts CurrentPlayFacts();

class Announcer {
public:
    std::vector<std::string> Next(const PlayFacts& now);

private:
    std::optional<PlayFacts> m_last;
};

}  // namespace rf
