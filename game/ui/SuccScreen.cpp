/*
 * Runs the success popup from its first frame to the next level. Start fills in the texts and the
 * coin reward, then either closes the progress panel or credits the win's points and animates the
 * bar. Both buttons end in FlyFrom, the video one with the multiplied reward if the video was
 * rewarded, and CoinFlyEnd then asks GamePlay for the next level. m_coin is set in Start and read
 * by both buttons, so Start has to run before a click.
 */
#include "game/ui/SuccScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/GAWrapper.h"
#include "game/core/Game.h"
#include "game/framework/RandomTools.h"
#include "game/level/GamePlay.h"
#include "game/player/Progress.h"
#include "game/player/SkinManager.h"
#include "game/player/User.h"
#include "game/ui/CoinFly.h"
#include "game/ui/ScreenServices.h"
#include "game/ui/ScreenTools.h"

namespace rf {

int SuccScreen::CoinReward(int level) {
    // Stored as pending with the win; the popup shows what is already the player's.
    return Progress::LevelCoins(level);
}

std::string SuccScreen::SwipesLine(int swipes, int shortest) {
    const std::string made = std::to_string(swipes) + (swipes == 1 ? " swipe" : " swipes");
    // This test comes first because an unknown shortest of 0 would otherwise be printed as a real
    // one.
    if (shortest <= 0) return made;
    if (swipes <= shortest) return made + ": the shortest way!";
    return made + ", shortest " + std::to_string(shortest);
}

std::string SuccScreen::PercentText(int percent) {
    return std::to_string(percent) + "%";
}

void SuccScreen::Awake() {
    UISingletonScreen<SuccScreen>::Awake();
    if (FlyCoins) {
        Ref<SuccScreen> self(this);
        // The handler id is kept so that OnDestroy can take the callback off again; 0 means none
        // was added.
        m_coinFlyEndHandler = FlyCoins->onCoinFlyEnd.Add([self] {
            if (self) self->CoinFlyEnd();
        });
    }
}

void SuccScreen::OnDestroy() {
    if (FlyCoins && m_coinFlyEndHandler) FlyCoins->onCoinFlyEnd.Remove(m_coinFlyEndHandler);
    UISingletonScreen<SuccScreen>::OnDestroy();
}

void SuccScreen::Start() {
    if (SuccText && !SuccTexts.empty()) SuccText->text = RandomTools::PickRandomOne(SuccTexts);
    if (Emoji && !EmojiSprites.empty()) Emoji->sprite = RandomTools::PickRandomOne(EmojiSprites);

    if (GamePlay* flow = screens::Flow(); flow && SwipesText)
        SwipesText->text = SwipesLine(flow->SwipesMade(), flow->ShortestSwipes());

    // Both labels and both flights use this one value: a reward of 50 shows 150 on the video
    // offer.
    m_coin = CoinReward(screens::CurrentLevel());
    if (CoinText) CoinText->text = std::to_string(m_coin);
    if (CoinVideoText) CoinVideoText->text = std::to_string(VideoMultiplier * m_coin);
    screens::SetShown(TouchMask, false);
    m_trainReward = false;

    // From look 4 on the method returns before ShowProgress, so this popup credits no points.
    if (Game::SkinManager().CurrentTrain.Value() >= LastTrainLook) {
        HideReward();
        return;
    }
    ShowProgress();
}

void SuccScreen::HideReward() {
    // The activeSelf test makes a second call harmless; without it the window would shrink by
    // RewardBand again.
    if (!Reward_ || !Reward_->activeSelf()) return;
    screens::SetShown(Reward_, false);
    // The window's top items hang from its top edge and its buttons stand on its bottom edge,
    // so a shorter window brings the two together.
    if (RectTransform* window = GetRect(Reward_->parent()); window && RewardBand > 0)
        window->SetSizeDelta(window->sizeDelta() - Vec2{0, RewardBand});
}

void SuccScreen::ShowProgress() {
    // Read before CreditPoints, because the count-up runs from this value to the one that call
    // returns. From 40 to 65 the bar fills from 0.4 to 0.65.
    const int start = Progress::Points();
    if (RewardProgress) RewardProgress->SetFillAmount(static_cast<float>(start) / 100.f);
    if (RewardProgressText) RewardProgressText->text = PercentText(start);

    GamePlay* flow = screens::Flow();
    const int p = Progress::CreditPoints(flow ? flow->GetCurrentPoints() : start);

    // At 100 or more the panel closes without a count-up, and the smile animation plays instead.
    if (p >= 100) {
        m_trainReward = true;
        HideReward();
        if (flow) flow->PlayPeopleSmileAnim();
        return;
    }

    if (RewardProgress) DOFillAmount(*RewardProgress, static_cast<float>(p) / 100.f, ProgressSeconds);
    if (BtnVideoAnim) BtnVideoAnim->SetEnabled(false);
    Ref<SuccScreen> self(this);
    // The label is rounded down on the way, so 64.9 reads 64%; the completion step then writes the
    // exact end value.
    Tweens::Float(static_cast<float>(start), static_cast<float>(p), ProgressSeconds,
                  [self](float value) {
                      if (self && self->RewardProgressText)
                          self->RewardProgressText->text = PercentText(static_cast<int>(std::floor(value)));
                  })
        .SetTarget(this)
        .OnComplete([self, p] {
            if (!self) return;
            if (self->RewardProgressText) self->RewardProgressText->text = PercentText(p);
            self->ProgressAnimEnd();
        });
}

void SuccScreen::ProgressAnimEnd() {
    if (!m_trainReward) return;
    screens::SetShown(BtnVideo, screens::AdsOn());
    screens::SetShown(BtnNext, true);
    if (BtnVideoAnim) BtnVideoAnim->SetEnabled(true);
}

void SuccScreen::ClickVideo() {
    if (GAWrapper* ga = screens::Analytics()) ga->PE_DoubleCoinClick(true, screens::CurrentLevel());
    Ref<SuccScreen> self(this);
    screens::ShowRewardedVideo(
        [self](bool isReqSucc, bool isRewarded, Advertiser) {
            if (!self) return;
            // The tripled reward is settled before its flight starts. A failed request or a video
            // without a reward falls back to the single reward, so the player still moves on.
            if (isReqSucc && isRewarded) {
                Progress::SettleReward(VideoMultiplier * self->m_coin);
                self->FlyFrom(self->BtnVideo, VideoMultiplier * self->m_coin);
            }
            else
                self->NextLevel();
        },
        AdPlacement::CoinReward);
}

void SuccScreen::ClickNextLevel() {
    const int level = screens::CurrentLevel();
    if (GAWrapper* ga = screens::Analytics()) ga->PE_DoubleCoinClick(false, level);
    if (!screens::UseALevel() || !screens::CanPlayInterstitial()) {
        NextLevel();
        return;
    }
    Ref<SuccScreen> self(this);
    // The level is captured before the ad, so the analytics event names the level just won.
    // NextLevel runs whether or not the ad was shown.
    screens::ShowInterstitial([self, level](bool isReqSucc, bool, Advertiser) {
        if (isReqSucc) {
            screens::PlayedInterstitialAds();
            if (GAWrapper* ga = screens::Analytics()) ga->PE_SuccessPageInterstitialOnClickNext(level);
        }
        if (self) self->NextLevel();
    });
}

// Starts no level itself: it flies the single reward, and the level changes in CoinFlyEnd.
void SuccScreen::NextLevel() {
    FlyFrom(BtnNext, m_coin);
}

// The mask and the game speed set here last until CoinFlyEnd resets them, so each path through
// this method has to lead there.
void SuccScreen::FlyFrom(const Ref<SceneObject>& button, int coins) {
    screens::SetShown(TouchMask, true);
    // The same flight, quicker, so that the next board comes within half a second of the press.
    Time::timeScale = FlightPace;
    if (!FlyCoins) {
        // Without a coin flight the reward is credited at once.
        Progress::CreditReward(coins);
        CoinFlyEnd();
        return;
    }
    if (button) FlyCoins->transform().SetPosition(button->transform().position());
    FlyCoins->FlyCoin(coins);
}

// Called by the coin flight's end event, or directly when there is no flight. The speed goes back
// to 1 before the next level is requested.
void SuccScreen::CoinFlyEnd() {
    screens::SetShown(TouchMask, false);
    Time::timeScale = 1;
    if (GamePlay* flow = screens::Flow()) flow->NextLevel();
}

}  // namespace rf
