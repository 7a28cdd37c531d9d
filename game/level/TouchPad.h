#pragma once
// The full-screen, invisible input surface: its presses, releases and drags go to the game flow.
#include "engine/engine.h"
#include "engine/ui/pointer_events.h"

namespace rf {

class TouchPad : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
};

// Lies under the touch surface and takes the presses it lets through while it is hidden, in the
// result state: a tap there hurries the success sequence on to its popup.
class HurryPad : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData& eventData) override;
};

}  // namespace rf
