#pragma once
// The placement of a UI object inside its parent's rectangle.
//
// The object's Transform keeps the position (localPosition is the pivot, in
// the parent's local space, measured from the parent's pivot), its rotation
// and its scale. RectTransform adds the anchors, the pivot and the size, and
// derives the anchored position from the Transform, so a move made through the
// Transform (a tween, SetPosition) and one made through anchoredPosition are
// the same thing. When a rectangle changes size, its children keep their
// anchored positions, as anchored layouts expect.
//
// World rectangles are given in canvas units: origin at the canvas's
// lower-left corner, x to the right, y up (see Canvas).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/rect.h"

namespace rf {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 sizeDelta() const { return m_sizeDelta; }
    // Keep the anchored position and size delta: the rectangle follows its new anchors.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // Keeps the anchored position: the rectangle moves around its new pivot.
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // The pivot's offset from the anchor reference point (the anchors
    // interpolated by the pivot) in the parent's rectangle.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }

    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Counts every change of any rectangle's anchors, pivot or size: a size read from a rectangle
    // stays good while this and its world's hierarchy version stand still.
    static uint64_t LayoutVersion();

    // Makes the rectangle this wide (or high) with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the object's own space: the pivot is the origin.
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }

    // Corners (lower-left, upper-left, upper-right, lower-right) in world space.
    void GetWorldCorners(Vec3 corners[4]) const;
    // The bounds of the rectangle in canvas units (lower-left origin, y up),
    // with every parent's scale and rotation applied; world units when the
    // object is not under a canvas.
    Rect GetWorldRect() const;
    // A world point as canvas units, and back.
    Vec2 WorldToCanvas(Vec3 world) const;
    Vec3 CanvasToWorld(Vec2 canvasPoint) const;
    // Whether a point in canvas units falls on the rectangle (rotation and scale included).
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;

    // The outermost canvas above this object (this object included), or nullptr.
    Canvas* canvas() const;
    // The rectangle of the parent in the parent's own space (empty when the
    // parent has no rectangle).
    Rect ParentRect() const;

private:
    Vec2 AnchorReference() const;
    void SetAnchoredPositionRaw(Vec2 v);
    // Runs a change of this rectangle while keeping the anchored positions of
    // the rectangles that depend on it (and of this one when asked).
    void KeepLayout(bool includeSelf, const std::function<void()>& change);
    static void CollectDependents(const SceneObject& object,
                                  std::vector<std::pair<RectTransform*, Vec2>>& out);

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100, 100};
};

// The rectangle of an object, or nullptr.
RectTransform* GetRect(const SceneObject& object);
RectTransform* GetRect(const SceneObject* object);

}  // namespace rf
