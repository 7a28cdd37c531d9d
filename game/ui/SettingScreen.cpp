/*
 * Keeps the sound and vibration switches in step with the user's profile. A click toggles the
 * setting first and then plays the animator state named by the value read back, so the picture
 * follows what is stored. OnEnable sets both switches from the same values without changing them.
 */
#include "game/ui/SettingScreen.h"

#include "game/analytics/GAWrapper.h"
#include "game/core/Game.h"
#include "game/player/User.h"
#include "game/ui/ScreenServices.h"
#include "game/ui/SoundSwitch.h"

namespace rf {
namespace {
const char* SwitchState(bool on) {
    return on ? "On" : "Off";
}
}  // namespace

void SettingScreen::OnEnable() {
    UpdateVibratorButton();
    UpdateSoundButton();
    // Starting at the end of the clip shows each switch already in position when the popup
    // appears; the click handlers leave that argument out, so the switch is seen moving.
    if (VibratorAnim) VibratorAnim->Play(SwitchState(Game::User().VibratorEnable.Value()), 0, 1);
    if (SoundAnim) SoundAnim->Play(SwitchState(Game::User().SoundEnable.Value()), 0, 1);
}

void SettingScreen::UpdateVibratorButton() {
    if (VibratorImage)
        VibratorImage->sprite = Game::User().VibratorEnable.Value() ? VibratorOnSprite : VibratorOffSprite;
}

void SettingScreen::UpdateSoundButton() {
    screens::UpdateSoundSwitch(SoundImage.Get(), SoundOnSprite, SoundOffSprite);
}

void SettingScreen::OnClickSoundButton() {
    ToggleSound();
    if (SoundAnim) SoundAnim->Play(SwitchState(Game::User().SoundEnable.Value()));
}

void SettingScreen::ToggleSound() {
    screens::ToggleSoundSwitch(SoundImage.Get(), SoundOnSprite, SoundOffSprite);
    if (GAWrapper* ga = screens::Analytics()) ga->DE_Sound();
}

void SettingScreen::OnClickVibratorButton() {
    ToggleVibrator();
    if (VibratorAnim) VibratorAnim->Play(SwitchState(Game::User().VibratorEnable.Value()));
}

void SettingScreen::ToggleVibrator() {
    BoolAttrValue& flag = Game::User().VibratorEnable;
    flag.SetValue(!flag.Value());
    // Must follow SetValue, because the sprite is chosen from the stored flag.
    UpdateVibratorButton();
    if (GAWrapper* ga = screens::Analytics()) ga->DE_Vibrate();
}

void SettingScreen::OnClickClose() {
    // Destroying the popup also sets game time running again, through OnDestroy.
    world().Destroy(&gameObject());
}

}  // namespace rf
