/*
 * Passes pointer events on to the current GamePlay and keeps no state. Without an instance they
 * are dropped. HurryPad ignores the event's data: a press anywhere on it counts.
 */
#include "game/level/TouchPad.h"

#include "game/level/GamePlay.h"

namespace rf {

void TouchPad::OnPointerDown(PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnPointerDown(eventData);
}

void TouchPad::OnPointerUp(PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnPointerUp(eventData);
}

void TouchPad::OnDrag(PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnDrag(eventData);
}

void HurryPad::OnPointerDown(PointerEventData&) {
    if (GamePlay::Instance) GamePlay::Instance->HurrySuccess();
}

}  // namespace rf
