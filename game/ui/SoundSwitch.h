#pragma once
// The sound switch shared by the settings popup and the stand-alone sound
// button: the master volume follows the stored sound flag whenever a switch is
// shown, and a toggle flips the two together.
#include <string>

namespace rf {

class Image;

namespace screens {

// Sets the master volume to 1 or 0 by the stored flag and shows the matching picture.
void UpdateSoundSwitch(Image* image, const std::string& onSprite, const std::string& offSprite);
// A volume of 0 turns sound on, 1 turns it off; any other volume changes nothing.
// Then the switch is refreshed.
void ToggleSoundSwitch(Image* image, const std::string& onSprite, const std::string& offSprite);

}  // namespace screens
}  // namespace rf
