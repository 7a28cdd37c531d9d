#pragma once
// Calls from level play into parts of the game that live outside the level folder and are
// connected from outside it (the scene content connects the ones whose subsystems exist).
// An empty link does nothing; an empty query link gives the fallback written beside it.
#include <functional>

namespace rf {

struct PlayLinks {
    // Haptics of the train's moves and the level's outcomes.
    std::function<void()> OnMove;
    std::function<void()> OnMoveStop;
    std::function<void()> OnMoveEnd;
    std::function<void()> OnNoWay;
    std::function<void(float)> OnHitArrow;
    std::function<void()> OnSuccess;

    // Player profile and train look.
    std::function<void()> InitServices;          // profile, level manager, skin manager
    std::function<int()> GetLevelNum;            // fallback: the controller's own count, from 1
    std::function<void(int)> SetLevelNum;
    std::function<int()> GetPoints;              // fallback 0
    std::function<int()> GetBestScore;           // fallback 0
    std::function<void(int)> SetBestScore;
    std::function<void()> AddCurrentPlayCount;
    std::function<int()> GetCurrentTrain;        // fallback 0
    // Subscribes a handler to changes of the train look.
    std::function<void(std::function<void(int)>)> OnCurrentTrainChanged;

    // The in-game screen.
    std::function<void()> GameScreenOnGameStart;
    std::function<void()> GameScreenHide;
    std::function<void()> GameScreenShowOnSuccess;
    std::function<void()> HideSkipButton;

    // Ads: pacing and the interstitial after a won level.
    std::function<bool()> UseALevel;             // the A/B flag; fallback false
    std::function<bool()> CanPlayInterstitial;   // fallback false
    // Answers (isReqSucc, isRewarded) exactly once.
    std::function<void(std::function<void(bool, bool)>)> ShowInterstitial;
    std::function<void()> PlayedInterstitialAds;

    // Analytics.
    std::function<void()> DE_Enter;
    std::function<void(int)> OnProgressionStart;
    std::function<void(int)> OnProgressionComplete;
    std::function<void(int)> OnProgressionFailScore;
    std::function<void(int, int)> PE_ResetClickCount;
    std::function<void(int)> PE_SuccessPageInterstitialOnClickNext;

    static PlayLinks& Get();
    // Back to all empty (tests).
    static void Clear();
};

template <class F, class... Args>
void CallLink(const F& link, Args&&... args) {
    if (link) link(std::forward<Args>(args)...);
}

template <class R, class... Args>
R QueryLink(const std::function<R(Args...)>& link, R fallback) {
    return link ? link() : fallback;
}

}  // namespace rf
