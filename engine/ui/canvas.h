#pragma once
// The root of a UI tree, laid out for a portrait reference resolution.
//
// A root canvas (one with no canvas above it) sizes itself to the screen:
// a portrait screen is 720 units across and as tall as its aspect makes it, a
// screen wider than 9:16 is 1280 units up; but where the screen's points are
// known, a unit is never less than half a point while 720 units still fit
// across (so a phone on its side gets a canvas shorter than 1280: isShort). A root
// canvas object with no parent is placed so that world coordinates of the UI
// are canvas units: origin at the lower-left corner, y up.
//
// Screen pixels here are measured from the lower-left corner with y up, as
// Input::mousePosition reports them (see EventSystem for the conversion from
// window coordinates).
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/rect.h"

namespace rf {

class RectTransform;
class World;

class Canvas : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    // The smallest unit, in layout points: an 88-unit button is then 44 points, the least a
    // finger hits surely, and 24-unit text 12 points.
    static constexpr float kMinUnitPoints = 0.5f;
    // Canvases with a higher order are drawn over (and take presses before) lower ones.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in units (width = reference width).
    Vec2 size() const;
    Vec2 ScreenToCanvas(Vec2 screenPixels) const;
    Vec2 CanvasToScreen(Vec2 canvasUnits) const;

    // Wider than tall and shorter than the reference height: the portrait layout does not fit,
    // the screens take their landscape placements (LandscapePlacement).
    bool isShort() const;
    // The screen's safe-area insets in canvas units: left, bottom (as offsetMin), right, top.
    Vec2 SafeOffsetMin() const;
    Vec2 SafeOffsetMax() const;

    bool isRootCanvas() const;
    RectTransform& rectTransform() const;
    // Matches the canvas to the current screen size; cheap when nothing changed.
    void Refresh();

    void Awake() override;
    void Update() override { Refresh(); }

    // The outermost canvas at or above this object.
    static Canvas* RootCanvasOf(const SceneObject& object);
    // Active root canvases, bottom first: by sorting order, then hierarchy order.
    static std::vector<Canvas*> InDrawOrder(const World& world);

private:
    int m_screenW = -1, m_screenH = -1;
    float m_points = -1;
};

// A new object with a rectangle (anchored at the parent's centre, 100 x 100).
RectTransform* CreateUIObject(World& world, const std::string& name, SceneObject* parent);
// A new root canvas object sized to the screen.
Canvas* CreateCanvas(World& world, const std::string& name, int sortingOrder = 0);

}  // namespace rf
