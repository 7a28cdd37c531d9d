/*
 * Shows the right buttons for each stage of a level and passes clicks on to the game flow. The
 * first level waits behind the start button; later ones begin with the reset button showing.
 * Reset, undo and skin clicks are also reported to analytics when it is available. Update drives
 * two separate pulses, one on the reset button and one on the settings button, both on unscaled
 * time so that slowed or stopped game time does not hold them up.
 */
#include "game/ui/GameScreen.h"

#include <cmath>
#include <string>

#include "game/core/Game.h"
#include "game/player/User.h"

#include "game/analytics/GAWrapper.h"
#include "game/level/GamePlay.h"
#include "game/ui/ScreenServices.h"
#include "game/ui/ScreenTools.h"
#include "game/ui/SkipButton.h"
#include "game/ui/UIManager.h"

namespace rf {

void GameScreen::SetLevel(int level) {
    if (LevelCaption) LevelCaption->text = "LEVEL";
    if (LevelText) LevelText->text = std::to_string(level);
}

void GameScreen::SetDaily(int dayOfMonth) {
    if (LevelCaption) LevelCaption->text = "DAILY";
    if (LevelText) LevelText->text = std::to_string(dayOfMonth);
}

void GameScreen::ShowReset(bool shown) {
    if (BtnResset) BtnResset->gameObject().SetActive(shown);
}

void GameScreen::OnGameStart() {
    // A pulse or undo button left from the previous level must not carry over into this one.
    PulseReset(false);
    ShowUndo(false);
    if (m_first) {
        // Nothing sets this flag again, so the start button is offered once in the life of this
        // screen.
        m_first = false;
        screens::SetShown(BtnStart, true);
        ShowReset(false);
        if (GamePlay* flow = screens::Flow()) flow->SetStartState();
    } else {
        screens::SetShown(BtnStart, false);
        ShowReset(true);
    }
}

void GameScreen::OnClickStart() {
    screens::SetShown(BtnStart, false);
    ShowReset(true);
    if (GamePlay* flow = screens::Flow()) {
        // The board is reset before the game state is entered, in the same order as in
        // OnClickReset; a start, however, does not raise ResetCount.
        flow->ResetGame(false);
        flow->EnterGameState();
    }
}

void GameScreen::OnClickReset() {
    Log::Info("reset game");
    if (GAWrapper* ga = screens::Analytics()) ga->PE_ResetClick(screens::CurrentLevel());
    if (GamePlay* flow = screens::Flow()) {
        flow->ResetCount += 1;
        flow->ResetGame(false);
        flow->EnterGameState();
    }
    if (BtnResset) BtnResset->Play("Retry", 0, 0);
}

void GameScreen::OnClickUndo() {
    // The button's visibility is the rule for whether undo is allowed. A call while it or a parent
    // is inactive neither reports nor undoes anything.
    if (!IsUndoShown()) return;
    if (GAWrapper* ga = screens::Analytics()) ga->PE_UndoClick(screens::CurrentLevel());
    if (GamePlay* flow = screens::Flow()) flow->Undo();
}

void GameScreen::ShowUndo(bool shown) {
    screens::SetShown(BtnUndo, shown);
}

bool GameScreen::IsUndoShown() const {
    return BtnUndo && BtnUndo->activeInHierarchy();
}

void GameScreen::OnClickSkin() {
    if (GAWrapper* ga = screens::Analytics()) ga->DE_Shop();
    // The check keeps a second press from opening another shop over the first.
    if (UIManager::Instance && !UIManager::Instance->IsPopupOpen("ShopScreen")) UIManager::Instance->ShowShopScreen();
}

void GameScreen::OnClickSetting() {
    // This ends the sound cue for the rest of this screen's life, even if the sound stays off.
    m_settingsOpened = true;
    if (UIManager::Instance) UIManager::Instance->ShowSettingScreen();
}

void GameScreen::ShowOnSuccess() {
    m_wonThisRun = true;
    gameObject().SetActive(true);
    ShowReset(false);
    ShowUndo(false);
}

void GameScreen::Hide() {
    gameObject().SetActive(false);
}

void GameScreen::PulseReset(bool on) {
    m_resetPulse = on;
    m_pulseTime = 0;
    // Update stops writing the scale once the pulse is off, so without this the button would stay
    // at whatever size it had reached.
    if (!on && BtnResset) BtnResset->gameObject().transform().localScale = Vec3{1, 1, 1};
}

namespace {
// About one and a half beats a second, growing to 112 % and back: seen, not alarming.
float PulseScale(float t) {
    constexpr float kBeatsPerSecond = 1.5f, kGrowth = 0.12f;
    // The cosine starts at 1, so a pulse begins at normal size without a jump: scale 1 at 0 s,
    // 1.12 at a third of a second, and 1 again at two thirds.
    return 1 + kGrowth * 0.5f * (1 - std::cos(t * kBeatsPerSecond * 2 * 3.14159265f));
}
}  // namespace

void GameScreen::Update() {
    GamePlay* flow = GamePlay::Instance.Get();
    // The conditions are checked afresh each frame, so the cue stops by itself when the sound is
    // turned on, the board leaves view or play ends.
    const bool cue = m_wonThisRun && !m_settingsOpened && !Game::User().SoundEnable.Value() && flow && flow->IsGameState() &&
                     flow->IsBoardInView() && BtnSetting;
    if (cue) {
        m_cueTime += Time::unscaledDeltaTime;
        float s = PulseScale(m_cueTime);
        BtnSetting->transform().localScale = Vec3{s, s, s};
    } else if (m_soundCue && BtnSetting) {
        // m_soundCue still holds the previous frame's answer here, so the scale is restored once,
        // on the frame the cue ends. It must therefore be updated only after this branch.
        BtnSetting->transform().localScale = Vec3{1, 1, 1};
    }
    m_soundCue = cue;

    // This early return comes after the cue, which has to run whether or not the reset button is
    // pulsing.
    if (!m_resetPulse || !BtnResset) return;
    m_pulseTime += Time::unscaledDeltaTime;
    float s = PulseScale(m_pulseTime);
    BtnResset->gameObject().transform().localScale = Vec3{s, s, s};
}

void GameScreen::OnGameFinished() {
    if (SkipButton_) SkipButton_->Hide();
}

}  // namespace rf
