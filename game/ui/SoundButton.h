#pragma once
// A stand-alone sound switch for any screen; it keeps the master volume and
// the stored sound flag in step like the settings popup's switch.
#include <string>

#include "engine/engine.h"
#include "engine/ui/image.h"

namespace rf {

class SoundButton : public Component {
public:
    Ref<Image> img;
    std::string onSprite;
    std::string offSprite;

    void Start() override;
    void OnEnable() override { UpdateSoundButton(); }
    void UpdateSoundButton();
    void ToggleSound();
};

}  // namespace rf
