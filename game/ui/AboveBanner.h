#pragma once
// Keeps a full-screen rectangle inside the screen's safe area (clear of a notch, rounded
// corners and a home bar) and its bottom edge on top of the banner area, so that what is laid
// out along its edges (buttons, a popup's window) stays where it can be seen and pressed, and
// comes back down when the banner hides.
#include "engine/engine.h"

namespace rf {

class RectTransform;

class AboveBanner : public Component {
public:
    // The height of the game's banner area now, in canvas units; 0 while no banner is shown.
    static float BannerInset();

    void LateUpdate() override;

private:
    Vec2 m_min{0, 0}, m_max{0, 0};  // the offsets applied
};

// Stretches a rectangle that lies in a safe-area container back out to the screen's edges (down
// to the banner as before): a popup's dimmer covers the strips beside a notch too.
class ToScreenEdges : public Component {
public:
    void LateUpdate() override;
};

}  // namespace rf
