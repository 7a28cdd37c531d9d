#include "game/ui/SkinReward.h"

#include "game/analytics/GAWrapper.h"
#include "game/core/Game.h"
#include "game/player/SkinManager.h"
#include "game/player/User.h"
#include "game/ui/ScreenServices.h"
#include "game/ui/ScreenTools.h"
#include "game/ui/UIManager.h"

namespace rf {

void SkinReward::Start() {
    int train = Game::SkinManager().CurrentTrain.Value();
    m_skinId = train + 1;
    if (Icon) {
        if (train >= 0 && train < static_cast<int>(IconSprites.size()))
            Icon->sprite = IconSprites[static_cast<size_t>(train)];
        else
            Log::Warning("SkinReward: no picture for train look " + std::to_string(m_skinId));
    }
    // With ads off there is no video to watch for the look: only the way out is offered, at once.
    const bool adsOn = screens::AdsOn();
    screens::SetShown(BtnTakeLook, !adsOn);
    if (!adsOn) {
        screens::SetShown(BtnCancel, true);
        return;
    }
    screens::SetShown(BtnCancel, false);
    StartRoutine(ShowCancelLater());
}

Routine SkinReward::ShowCancelLater() {
    co_await WaitSeconds{CancelDelaySeconds};
    screens::SetShown(BtnCancel, true);
}

void SkinReward::OnClickUse() {
    int level = screens::CurrentLevel();
    if (GAWrapper* ga = screens::Analytics()) ga->PE_SkinRewardClick(true, level);
    Ref<SkinReward> self(this);
    screens::ShowRewardedVideo(
        [self, level](bool isReqSucc, bool isRewarded, Advertiser) {
            screens::SetLastRewardVideoLevel(level);
            if (!self || !isReqSucc || !isRewarded) return;
            if (GAWrapper* ga = screens::Analytics()) ga->RE_VideoSkin();
            self->Grant();
        },
        AdPlacement::TrainReward);
}

void SkinReward::OnClickTake() {
    // Only offered while ads are off; a press that races the switch gets the video offer's rules.
    if (screens::AdsOn()) return;
    const int level = screens::CurrentLevel();
    if (GAWrapper* ga = screens::Analytics()) ga->PE_SkinRewardTake(level);
    // As with a watched video, the level's reward moment: no interstitial follows on it.
    screens::SetLastRewardVideoLevel(level);
    Grant();
}

void SkinReward::Grant() {
    User& user = Game::User();
    user.SkinRewardToPlayed.SetValue(-1);
    Game::SkinManager().CurrentTrain.SetValue(m_skinId);
    user.LastSkinRewardLevel.SetValue(user.LevelNum());
    if (GAWrapper* ga = screens::Analytics()) ga->PE_SKinRewardGet(screens::CurrentLevel());
    Close();
}

void SkinReward::OnClickCancel() {
    Game::User().SkinRewardToPlayed.SetValue(-1);
    int level = screens::CurrentLevel();
    if (GAWrapper* ga = screens::Analytics()) ga->PE_SkinRewardClick(false, level);
    // A refused offer is the level's reward moment as much as a watched one: no interstitial
    // follows it, here or behind the success screen's next button.
    screens::SetLastRewardVideoLevel(level);
    if (!screens::CanPlayInterstitial()) {
        Close();
        return;
    }
    Ref<SkinReward> self(this);
    screens::ShowInterstitial([self](bool isReqSucc, bool, Advertiser) {
        if (isReqSucc) {
            screens::PlayedInterstitialAds();
            if (GAWrapper* ga = screens::Analytics())
                ga->PE_SuccessPageInterstitialOnClickNext(screens::CurrentLevel());
        }
        if (self) self->Close();
    });
}

void SkinReward::Close() {
    world().Destroy(&gameObject());
    if (UIManager::Instance) UIManager::Instance->ShowSuccScreen();
}

}  // namespace rf
