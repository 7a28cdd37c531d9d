#pragma once
// The success popup after a won level: a cheer and an emoji, the level's coin
// reward with an offer to triple it for a rewarded video, and the count-up of
// the train-look progress. Leaving it flies the coins to the counter and then
// starts the next level.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/UISingletonScreen.h"

namespace rf {

class CoinFly;

class SuccScreen : public UISingletonScreen<SuccScreen> {
public:
    static constexpr const char* ScreenName = "SuccScreen";
    static constexpr int CoinsPerLevel = 5;
    static constexpr int MaxCoins = 1000;
    static constexpr int VideoMultiplier = 3;
    static constexpr float ProgressSeconds = 0.5f;
    static constexpr float FlightPace = 4.f;  // game speed while the coins fly
    static constexpr int LastTrainLook = 4;

    Ref<Text> SuccText;
    Ref<Text> SwipesText;  // the grade of the win (SwipesLine)
    std::vector<std::string> SuccTexts;
    Ref<Image> Emoji;
    std::vector<std::string> EmojiSprites;
    Ref<Text> CoinText;
    Ref<Text> CoinVideoText;
    Ref<SceneObject> Reward_;
    // Height the popup's window gives up when the progress panel is hidden (the panel and
    // the space above it), so no empty band is left where the bar was; 0 keeps the window.
    float RewardBand = 0;
    Ref<Image> RewardProgress;
    Ref<Text> RewardProgressText;
    Ref<SceneObject> BtnVideo;
    Ref<SceneObject> BtnNext;
    Ref<Animator> BtnVideoAnim;
    Ref<CoinFly> FlyCoins;
    Ref<SceneObject> TouchMask;

    void Awake() override;
    void Start() override;
    // "7 swipes, shortest 5"; "5 swipes: the shortest way!" when none could have been saved;
    // just the swipes when the shortest is not known (0).
    static std::string SwipesLine(int swipes, int shortest);
    // Hides the progress panel and closes the window up around it (once).
    void HideReward();
    void OnDestroy() override;

    void ClickVideo();
    void ClickNextLevel();
    void NextLevel();
    void CoinFlyEnd();
    void ProgressAnimEnd();

    // The level's reward: 5 coins per level, at most 1000.
    static int CoinReward(int level);
    static std::string PercentText(int percent);

    int Coin() const { return m_coin; }
    bool TrainReward() const { return m_trainReward; }

private:
    void FlyFrom(const Ref<SceneObject>& button, int coins);
    void ShowProgress();

    bool m_trainReward = false;
    int m_coin = 0;
    int m_coinFlyEndHandler = 0;
};

}  // namespace rf
