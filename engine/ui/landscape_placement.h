#pragma once
// A second placement for a rectangle, for a short canvas (a phone on its side: Canvas::isShort),
// where the portrait layout's rows along the top and the bottom would crowd the middle. The
// rectangle is built where the portrait layout puts it; this puts whichever placement fits the
// canvas's shape in place when it wakes and whenever the shape changes, in the frame's update,
// before the late updates read the layout (the board's framing) and before any press. A change
// others made to the rectangle's position or size (a window shortened by a hidden band) is kept
// across a switch.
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
    // Sets the two placements and puts the one for the canvas's present shape in place.
    void Place(const Placement& portrait, const Placement& landscape);
    const Placement& portrait() const { return m_portrait; }
    const Placement& landscape() const { return m_landscape; }

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    // The placement for the canvas's present shape; nothing when it already holds.
    void Apply();

private:
    Placement m_portrait, m_landscape;
    bool m_placed = false;  // nothing is moved before the placements are given
    int m_shown = -1;       // 0 portrait, 1 landscape
};

}  // namespace rf
