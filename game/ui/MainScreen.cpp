/*
 * Starts a game from a press on the home screen and runs the settings panel as a two-state toggle.
 * The closed flag flips as soon as a fold begins, while the animating flag blocks further clicks
 * until the animation's finished event clears it.
 */
#include "game/ui/MainScreen.h"

#include "game/level/GamePlay.h"
#include "game/ui/ScreenServices.h"

namespace rf {

void MainScreen::Awake() {
    if (SettingAnimEvent) {
        Ref<MainScreen> self(this);
        m_animFinishedHandler = SettingAnimEvent->onAnimFinished.Add([self] {
            if (self) self->OnSettingAnimFinished();
        });
    }
}

void MainScreen::OnDestroy() {
    if (SettingAnimEvent && m_animFinishedHandler) SettingAnimEvent->onAnimFinished.Remove(m_animFinishedHandler);
}

void MainScreen::CloseSetting() {
    // Starts the clip at its end, so the panel is shut at once and there is no animation to wait
    // for.
    if (SettingAnimator) SettingAnimator->Play("Close", 0, 1);
    m_settingClose = true;
    m_settingAniming = false;
}

void MainScreen::ClickSetting() {
    if (m_settingAniming) return;
    if (m_settingClose) {
        if (SettingAnimator) SettingAnimator->Play("Open", 0);
        m_settingClose = false;
    } else {
        if (SettingAnimator) SettingAnimator->Play("Close", 0);
        m_settingClose = true;
    }
    m_settingAniming = true;
}

void MainScreen::OnPointerDown(PointerEventData&) {
    if (GamePlay* flow = screens::Flow()) {
        flow->ResetGame(false);
        flow->EnterGameState();
    }
}

}  // namespace rf
