#pragma once
// Keeps a full-screen rectangle's bottom edge on top of the banner area, so that what is laid
// out along its bottom (buttons, a popup's window) stays clear of the banner and comes back
// down when the banner hides.
#include "engine/engine.h"

namespace rf {

class RectTransform;

class AboveBanner : public Component {
public:
    // The height of the game's banner area now, in canvas units; 0 while no banner is shown.
    static float BannerInset();

    void LateUpdate() override;

private:
    float m_applied = 0;
};

}  // namespace rf
