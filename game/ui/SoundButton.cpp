/*
 * Connects a button on the same object to the shared sound switch, redrawing its picture at start
 * and on enable; the click handler holds a Ref and does nothing once this component is gone.
 */
#include "game/ui/SoundButton.h"

#include "engine/ui/button.h"
#include "game/ui/SoundSwitch.h"

namespace rf {

void SoundButton::Start() {
    UpdateSoundButton();
    if (Button* button = GetComponent<Button>()) {
        Ref<SoundButton> self(this);
        button->onClick.AddListener([self] {
            if (self) self->ToggleSound();
        });
    }
}

void SoundButton::UpdateSoundButton() {
    screens::UpdateSoundSwitch(img.Get(), onSprite, offSprite);
}

void SoundButton::ToggleSound() {
    screens::ToggleSoundSwitch(img.Get(), onSprite, offSprite);
}

}  // namespace rf
