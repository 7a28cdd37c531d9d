#pragma once
// The in-game screen: the level label and the start, reset, skin and settings
// buttons around a level being played.
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/ui/ScreenLinks.h"
#include "game/ui/UIScreen.h"

namespace rf {

class SkipButton;

class GameScreen : public UIScreen, public IGameScreenLink {
public:
    Ref<Text> LevelCaption;  // "LEVEL", or "DAILY" while a daily puzzle plays
    Ref<Text> LevelText;
    Ref<rf::SkipButton> SkipButton_;
    Ref<Animator> BtnResset;  // its object is the reset button; state "Retry"
    Ref<SceneObject> BtnStart;
    // Backs the train up by its last move; shown from the level's first move to its end.
    Ref<SceneObject> BtnUndo;
    Ref<SceneObject> BtnSetting;  // pulses as a cue to the sound switch (SoundCue)

    void Awake() override { SetLevel(1); }

    void SetLevel(int level) override;
    void SetDaily(int dayOfMonth) override;
    // The game flow calls this one frame after each level has been loaded.
    void OnGameStart();
    void OnClickStart();
    void OnClickReset();
    void OnClickUndo();
    void ShowUndo(bool shown);
    bool IsUndoShown() const;
    void OnClickSkin();
    void OnClickSetting();
    void ShowOnSuccess();
    void Hide();
    void OnGameFinished();
    // The reset button pulses after a dead end until the next move starts (or play restarts).
    void PulseReset(bool on);
    bool IsResetPulsing() const { return m_resetPulse; }
    // Sound is off until the player finds its switch. While it is off, after the run's first
    // won level the settings button pulses as a level is played, until the settings are opened.
    bool IsSoundCueOn() const { return m_soundCue; }
    void Update() override;

    // Kept for the screen manager; they change nothing on this screen.
    void SetScore(int) override {}
    void SetProgresss(float, bool) override {}
    void Show() {}
    void ShowSkinButton() {}
    void HideSkinButton(bool) {}
    void PlayResetNotify() {}

    bool IsFirstStart() const { return m_first; }

private:
    void ShowReset(bool shown);
    bool m_first = true;
    bool m_resetPulse = false;
    bool m_wonThisRun = false;
    bool m_settingsOpened = false;
    bool m_soundCue = false;
    float m_cueTime = 0;
    float m_pulseTime = 0;
};

}  // namespace rf
