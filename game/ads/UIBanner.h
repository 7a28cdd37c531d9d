#pragma once
// Sizes the UI's banner area (anchored to the bottom of the screen) from the
// banner geometry the adapters report: the banner's height plus the two
// margins, scaled by the device scale.
#include "engine/engine.h"

namespace rf {

class RectTransform;

class UIBanner : public Component {
public:
    // The area that is resized; when unset, the rectangle of this object.
    Ref<RectTransform> rectTransform;

    // Re-lays out the area one frame later; a later call replaces a pending one.
    // Nothing happens (now or later) while the area is inactive.
    void ResetSize();
    // The fixed-height banner: Ads::BannerHeight becomes 35 device-scaled units.
    void ResetSize(float pd);
    // Lays the area out now.
    void UpdateSize();
    // The banner has gone: the area folds down to nothing (and a pending re-layout is dropped),
    // so what the game lays out above it comes back down.
    void Collapse();

    // The height the area takes for the tallest banner the networks send on this screen (the
    // full-width adaptive one or the fixed-height one), in the area's units. What waits for a
    // banner can keep this space from the start, so the banner's arrival moves nothing.
    static float ReservedHeight();

    // The device scale as the AdMob SDK reports it; 1 (and an error logged)
    // when it cannot be asked.
    static float GetDeviceScale();

private:
    Routine Relayout();
    RectTransform* Area() const;
    RoutineHandle m_relayout;
};

}  // namespace rf
