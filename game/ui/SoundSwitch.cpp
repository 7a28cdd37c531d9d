/*
 * Keeps the master volume, the stored sound flag and a switch's picture in agreement.
 */
#include "game/ui/SoundSwitch.h"

#include "engine/audio/audio.h"
#include "engine/ui/image.h"
#include "game/core/Game.h"
#include "game/player/User.h"

namespace rf::screens {

void UpdateSoundSwitch(Image* image, const std::string& onSprite, const std::string& offSprite) {
    bool on = Game::User().SoundEnable.Value();
    AudioListener::volume = on ? 1.f : 0.f;
    if (image) image->sprite = on ? onSprite : offSprite;
}

void ToggleSoundSwitch(Image* image, const std::string& onSprite, const std::string& offSprite) {
    if (AudioListener::volume == 0) {
        AudioListener::volume = 1;
        Game::User().SoundEnable.SetValue(true);
    } else if (AudioListener::volume == 1) {
        AudioListener::volume = 0;
        Game::User().SoundEnable.SetValue(false);
    }
    // The refresh derives the volume from the flag, so even an in-between volume is settled: 0.5
    // with the flag on becomes 1. The image may be null.
    UpdateSoundSwitch(image, onSprite, offSprite);
}

}  // namespace rf::screens
