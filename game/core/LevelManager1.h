#pragma once
// The level service handed out by the Game locator; it has no state.

namespace rf {

class LevelManager1 {
public:
    void Init() {}
};

}  // namespace rf
