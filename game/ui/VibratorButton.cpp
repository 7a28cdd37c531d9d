/*
 * Shows the stored vibration flag as one of two sprites and flips it on a click, redrawing after
 * the change.
 */
#include "game/ui/VibratorButton.h"

#include "engine/ui/button.h"
#include "game/core/Game.h"
#include "game/player/User.h"

namespace rf {

void VibratorButton::Start() {
    Refresh();
    if (Button* button = GetComponent<Button>()) {
        // The listener tests a Ref before the call, in case the button outlives this component.
        Ref<VibratorButton> self(this);
        button->onClick.AddListener([self] {
            if (self) self->ToggleVibrator();
        });
    }
}

void VibratorButton::Refresh() {
    if (img) img->sprite = Game::User().VibratorEnable.Value() ? onSprite : offSprite;
}

void VibratorButton::ToggleVibrator() {
    BoolAttrValue& flag = Game::User().VibratorEnable;
    flag.SetValue(!flag.Value());
    Refresh();
}

}  // namespace rf
