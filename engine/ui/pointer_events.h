#pragma once
// Pointer events and the interfaces a component implements to receive them.
//
//   class TouchPad : public Component, public IPointerDownHandler, public IDragHandler { ... };
//
// Positions are screen pixels from the lower-left corner, y up.
#include "engine/math.h"
#include "engine/object.h"

namespace rf {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;   // 0 for the mouse's left button or the first finger
    Vec2 position;       // where the pointer is now
    Vec2 delta;          // movement since the previous event of this pointer
    Vec2 pressPosition;  // where the press began
    float pressTime = 0;
    // The object under the pointer at the press, the one that took the press
    // (and may get the click), and the one that takes the drag.
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    // The object hit by the last raycast of this pointer.
    Ref<SceneObject> pointerCurrentRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;
    void Use() { used = true; }
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace rf
