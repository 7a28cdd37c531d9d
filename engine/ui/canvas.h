#pragma once
// The root of a UI tree, laid out for a portrait reference resolution.
//
// A root canvas (one with no canvas above it) sizes itself to the screen:
// its width is always the reference width (720 units) and its height follows
// the screen's aspect, so one unit is Screen::width() / 720 pixels. A root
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
    // Canvases with a higher order are drawn over (and take presses before) lower ones.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in units (width = reference width).
    Vec2 size() const;
    Vec2 ScreenToCanvas(Vec2 screenPixels) const;
    Vec2 CanvasToScreen(Vec2 canvasUnits) const;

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
};

// A new object with a rectangle (anchored at the parent's centre, 100 x 100).
RectTransform* CreateUIObject(World& world, const std::string& name, SceneObject* parent);
// A new root canvas object sized to the screen.
Canvas* CreateCanvas(World& world, const std::string& name, int sortingOrder = 0);

}  // namespace rf
