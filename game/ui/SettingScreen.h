#pragma once
// The settings popup with the sound and vibration switches. Game time stands
// still while it is open.
#include <string>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "game/ui/UIScreen.h"

namespace rf {

class SettingScreen : public UIScreen {
public:
    Ref<Animator> VibratorAnim;  // states "On" and "Off"
    Ref<Animator> SoundAnim;
    Ref<Image> VibratorImage;
    std::string VibratorOnSprite;
    std::string VibratorOffSprite;
    Ref<Image> SoundImage;
    std::string SoundOnSprite;
    std::string SoundOffSprite;

    void Start() override { Time::timeScale = 0; }
    void OnDestroy() override { Time::timeScale = 1; }
    void OnEnable() override;

    void UpdateVibratorButton();
    void UpdateSoundButton();
    void OnClickSoundButton();
    void ToggleSound();
    void OnClickVibratorButton();
    void ToggleVibrator();
    void OnClickClose();
};

}  // namespace rf
