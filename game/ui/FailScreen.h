#pragma once
// The fail popup: how far the attempt got, and either a revive offer with a
// five-second count-down or a restart button (behind an interstitial when the
// pacing allows one).
#include <vector>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/UISingletonScreen.h"

namespace rf {

class ProgressUI;
class ResultScoreUI;

class FailScreen : public UISingletonScreen<FailScreen> {
public:
    static constexpr const char* ScreenName = "FailScreen";
    static constexpr float CountdownSeconds = 5;
    static constexpr float NoThanksAfterSeconds = 2;
    static constexpr float ReviveDelaySeconds = 0.1f;

    Ref<ProgressUI> Progress;
    std::vector<Ref<ResultScoreUI>> ResultScoreUi;
    Ref<SceneObject> ArriveUI;
    Ref<SceneObject> NoArriveUI;
    bool IsArrive = false;
    Ref<SceneObject> BtnRestart;
    Ref<SceneObject> NetworkFail;
    Ref<SceneObject> BtnRevive;
    Ref<SceneObject> BtnNoThanks;
    Ref<SceneObject> NodeScore;
    Ref<SceneObject> NodeProgress;
    Ref<SceneObject> NodeCountdown;
    Ref<Text> CountdownText;
    Ref<Image> CountdownProgress;

    void Start() override;

    void Show(bool revive);
    void ClickRestart() { Restart(true); }
    void ClickNoThanks();
    void ClickVideoRevive();
    // The two ways out of a revive offer: back into the same level, or a
    // restart without an interstitial. Each waits 0.1 s of real time first.
    void StartReviveDelay() { StartRoutine(DoReviveDelay()); }
    void StartReviveFailDelay() { StartRoutine(DoReviveFailDelay()); }
    void Restart(bool withAds);

    bool IsCountingDown() const { return m_countdown.IsRunning(); }

private:
    Routine Countdown();
    Routine DoReviveDelay();
    Routine DoReviveFailDelay();
    void StopCountdown();

    RoutineHandle m_countdown;
};

}  // namespace rf
