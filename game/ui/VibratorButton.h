#pragma once
// A stand-alone vibration switch for any screen: the button on the same
// object flips the stored flag.
#include <string>

#include "engine/engine.h"
#include "engine/ui/image.h"

namespace rf {

class VibratorButton : public Component {
public:
    Ref<Image> img;
    std::string onSprite;
    std::string offSprite;

    void Start() override;
    void OnEnable() override { Refresh(); }
    void ToggleVibrator();

private:
    void Refresh();
};

}  // namespace rf
