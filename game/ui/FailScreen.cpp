/*
 * Drives the fail popup through its revive offer and restart. Show(true) starts the count-down,
 * which calls Show(false) when it runs out and so swaps the offer for the restart button.
 * Declining goes straight to Restart, while the delayed routines lead either to the game flow's
 * Revive or to a restart without an ad. IsArrive selects the panels and must be set before Start
 * and Show.
 */
#include "game/ui/FailScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/analytics/GAWrapper.h"
#include "game/level/GamePlay.h"
#include "game/ui/ProgressUI.h"
#include "game/ui/ResultScoreUI.h"
#include "game/ui/ScreenServices.h"
#include "game/ui/ScreenTools.h"

namespace rf {

// ArriveUI and NoArriveUI are set here alone, so a later change of IsArrive does not reach them
// through Show.
void FailScreen::Start() {
    screens::SetShown(ArriveUI, IsArrive);
    screens::SetShown(NodeScore, IsArrive);
    screens::SetShown(NoArriveUI, !IsArrive);
    screens::SetShown(NodeProgress, !IsArrive);
    if (Progress) Progress->RefreshResultUI(false);
    for (auto& score : ResultScoreUi)
        if (score) score->Refresh();
}

void FailScreen::StopCountdown() {
    if (m_countdown) StopRoutine(m_countdown);
}

void FailScreen::Show(bool revive) {
    screens::SetShown(NetworkFail, false);
    screens::SetShown(BtnNoThanks, false);
    screens::SetShown(BtnRestart, !revive);
    screens::SetShown(NodeCountdown, revive);
    screens::SetShown(BtnRevive, revive);
    screens::SetShown(NodeScore, IsArrive && !revive);
    screens::SetShown(NodeProgress, !IsArrive);
    // Stops an earlier count-down first, so that two never write the same text and ring.
    StopCountdown();
    if (!revive) return;
    if (CountdownText) CountdownText->text = std::to_string(static_cast<int>(CountdownSeconds));
    if (CountdownProgress) CountdownProgress->SetFillAmount(1);
    m_countdown = StartRoutine(Countdown());
}

Routine FailScreen::Countdown() {
    const float duration = CountdownSeconds;
    const float start = Time::time;
    float t = 0;
    while (true) {
        if (t > duration) {
            m_countdown.Clear();  // ends here; Show must not stop the routine it runs in
            Show(false);
            co_return;
        }
        if (t > NoThanksAfterSeconds && !screens::IsShown(BtnNoThanks)) screens::SetShown(BtnNoThanks, true);
        if (CountdownProgress) CountdownProgress->SetFillAmount(std::clamp((duration - t) / duration, 0.f, 1.f));
        // Rounding up keeps each number for its full second: at t = 1.2 the text is ceil(3.8) = 4
        // and the ring 3.8 / 5 = 0.76.
        if (CountdownText) CountdownText->text = std::to_string(static_cast<int>(std::ceil(duration - t)));
        co_await NextFrame{};
        t = Time::time - start;
    }
}

void FailScreen::ClickNoThanks() {
    // Ends the count-down, which would otherwise call Show(false) later, along with any delayed
    // revive or restart still waiting.
    StopAllRoutines();
    screens::SetShown(BtnNoThanks, false);
    if (GAWrapper* ga = screens::Analytics()) ga->PE_VideoReviveClick(false, screens::CurrentLevel());
    Restart(true);
}

void FailScreen::ClickVideoRevive() {
    if (GAWrapper* ga = screens::Analytics()) ga->PE_VideoReviveClick(true, screens::CurrentLevel());
}

Routine FailScreen::DoReviveDelay() {
    co_await WaitRealSeconds{ReviveDelaySeconds};
    const int level = screens::CurrentLevel();
    if (GAWrapper* ga = screens::Analytics()) {
        ga->PE_VideoRevive(level);
        ga->RE_VideRevive();
    }
    if (GamePlay* flow = screens::Flow()) flow->Revive();
}

Routine FailScreen::DoReviveFailDelay() {
    co_await WaitRealSeconds{ReviveDelaySeconds};
    Restart(false);
}

void FailScreen::Restart(bool withAds) {
    // Read before the flow restarts and captured by value, so the ad callback reports the level
    // that was failed whenever it runs.
    const int level = screens::CurrentLevel();
    if (withAds && screens::CanPlayInterstitial()) {
        Log::Info("Play ads");
        screens::ShowInterstitial([level](bool isReqSucc, bool, Advertiser) {
            // An unsuccessful request returns before PlayedInterstitialAds and the analytics
            // event. The restart below does not depend on this result.
            if (!isReqSucc) return;
            screens::PlayedInterstitialAds();
            if (GAWrapper* ga = screens::Analytics()) ga->PE_FailPageInterstitialOnClickRestart(level);
        });
    }
    if (GamePlay* flow = screens::Flow()) {
        flow->SetScore(0);
        flow->Restart();
    }
}

}  // namespace rf
