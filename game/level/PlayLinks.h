#pragma once
// Calls from level play into the screens, connected from outside the level folder by the
// screens that implement them (so that level play includes no screen). An empty link does
// nothing.
#include <functional>
#include <optional>

namespace rf {

struct PlayLinks {
    std::function<void()> GameScreenOnGameStart;    // one frame after each level is built
    std::function<void()> GameScreenHide;           // while the success sequence runs
    std::function<void()> GameScreenShowOnSuccess;  // shown again, reset button hidden
    std::function<void()> HideSkipButton;           // on entering the result state and on a fail
    std::function<void()> GameScreenOnClickStart;   // a swipe on the start view starts play
    std::function<void(bool)> GameScreenPulseReset;  // after a dead end, until the next move
    std::function<void(bool)> GameScreenShowUndo;    // from the level's first move to its end
    std::function<void()> ShowDailyWin;             // the daily's card after its win

    // The screens the game flow switches between; the screen manager connects them when it wakes.
    std::function<void()> ShowGameUI;
    std::function<void()> ShowResultUI;
    std::function<void()> ShowSkinReward;
    std::function<void()> ShowSuccScreen;
    std::function<void(int)> SetScore;
    // dailyDay: the day number of the daily puzzle in play, or nothing.
    std::function<void(int level, float progress, int score, std::optional<int> dailyDay)> ResetGameScreen;

    static PlayLinks& Get();
    // Back to all empty (tests).
    static void Clear();
};

template <class F, class... Args>
void CallLink(const F& link, Args&&... args) {
    if (link) link(std::forward<Args>(args)...);
}

}  // namespace rf
