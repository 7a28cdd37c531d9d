/*
 * Polls whether the skip button may show and, on a press, hides it and asks for a rewarded video.
 * A watched video moves both the stored progress and the running game to the next level.
 */
#include "game/ui/SkipButton.h"

#include "engine/math.h"
#include "game/analytics/GAWrapper.h"
#include "game/core/Game.h"
#include "game/level/GamePlay.h"
#include "game/player/Progress.h"
#include "game/ui/ScreenServices.h"
#include "game/ui/ScreenTools.h"

namespace rf {

void SkipButton::Update() {
    GamePlay* flow = screens::Flow();
    if (!flow || !flow->IsGameState()) return;
    // A press at 10.0 s holds checks back until after 12.0 s; otherwise the next poll could bring
    // the button back while the video is still being requested.
    if (Time::time - m_lastClickSkipTime > ClickQuietSeconds &&
        Time::time - m_lastCheckVideoTime > CheckIntervalSeconds) {
        UpdateSkipButton();
        m_lastCheckVideoTime = Time::time;
    }
}

void SkipButton::UpdateSkipButton() {
    if (!EnableSkip) return;
    bool show = screens::CurrentLevel() >= StartShowLevel && GAWrapper::ShowAd() &&
                screens::IsRewardedVideoReady(AdPlacement::SkipReward);
    if (Button_ && Button_->activeSelf() != show) Button_->SetActive(show);
}

void SkipButton::OnClickSkip() {
    m_lastClickSkipTime = Time::time;
    Hide();
    // The callback captures nothing, so it does not depend on the button still existing.
    screens::ShowRewardedVideo(
        [](bool isReqSucc, bool isRewarded, Advertiser) {
            if (!isReqSucc || !isRewarded) return;
            // Read before AdvanceLevel, so the skipped level is the one recorded.
            int level = screens::CurrentLevel();
            screens::SetLastRewardVideoLevel(level);
            if (GAWrapper* ga = screens::Analytics()) ga->PE_SkipClick(level);
            Progress::AdvanceLevel();
            if (GamePlay* flow = screens::Flow()) flow->NextLevel();
        },
        AdPlacement::SkipReward);
}

void SkipButton::Hide() {
    screens::SetShown(Button_, false);
}

}  // namespace rf
