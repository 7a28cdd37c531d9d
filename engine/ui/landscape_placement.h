#pragma once
// A second placement for a rectangle, for a short canvas (a phone on its side: Canvas::isShort),
// where the portrait layout's rows along the top and the bottom would crowd the middle. The
// rectangle is built where the portrait layout puts it; this puts whichever placement fits the
// canvas's shape in place when it wakes and whenever the shape changes, in the frame's update,
// before the late updates read the layout (the board's framing) and before any press.
#include "engine/scene.h"
#include "engine/ui/rect.h"

namespace rf {

class RectTransform;

class LandscapePlacement : public Component {
public:
    struct Placement {
        Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
        static Placement Of(const RectTransform& rect);
        void ApplyTo(RectTransform& rect) const;
    };
    Placement portrait, landscape;

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    // The placement for the canvas's present shape; nothing when it already holds, unless
    // forced (after the placements were set).
    void Apply(bool force = false);

private:
    int m_shown = -1;  // 0 portrait, 1 landscape
};

}  // namespace rf
