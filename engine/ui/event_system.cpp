/*
 * Turns a stream of down, move and up calls into handler calls on scene objects, with one
 * PointerEventData per held pointer. A down raycasts, picks the press and drag objects and stores
 * them; moves reuse them without a new raycast; an up removes the entry and raycasts again to
 * decide on a click. Handlers get a local copy of the data, because they may inject events or
 * reset the system and so change the map. Input is updated before the handlers run, so one that
 * polls position or held state sees the new values.
 */
#include "engine/ui/event_system.h"

#include <exception>

#include "engine/device.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/mask.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace rf {
namespace {

// The first object from `start` up whose enabled components include a handler of I.
template <class I>
SceneObject* HandlerObject(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->parent())
        for (auto& c : o->Components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return o;
    return nullptr;
}

// Sends an event to every enabled handler of I on the object. A failing
// handler is logged; the others still get the event.
template <class I, class F>
bool Execute(SceneObject* target, const char* what, F&& call) {
    if (!target) return false;
    // The handlers are gathered first because a call may add or remove components, which would
    // upset a loop over Components().
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->Components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers) {
        // An earlier handler may have disabled this one.
        if (!h || !h->isActiveAndEnabled()) continue;
        try {
            call(*dynamic_cast<I*>(h.Get()));
        } catch (const std::exception& e) {
            Log::Error(std::string(what) + " of " + target->name + ": " + e.what());
        } catch (...) {
            Log::Error(std::string(what) + " of " + target->name + ": unknown error");
        }
    }
    return !handlers.empty();
}

template <class I, class F>
SceneObject* ExecuteHierarchy(SceneObject* start, const char* what, F&& call) {
    // Only the nearest object with an enabled handler gets the event. It is returned even when its
    // handler throws, so the caller can still record it as the press.
    SceneObject* target = HandlerObject<I>(start);
    if (target) Execute<I>(target, what, std::forward<F>(call));
    return target;
}

}  // namespace

EventSystem* EventSystem::Current() {
    static EventSystem system;
    return &system;
}

Vec2 EventSystem::FromWindowPixels(float x, float y) {
    return {x, static_cast<float>(Screen::height()) - y};
}

SceneObject* EventSystem::RaycastTopmost(Vec2 screenPos) const {
    return World::HasCurrent() ? UIRaycastTopmost(World::Current(), screenPos) : nullptr;
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vec2 screenPos) const {
    return World::HasCurrent() ? UIRaycastAll(World::Current(), screenPos) : std::vector<SceneObject*>{};
}

bool EventSystem::IsPointerDown(int pointerId) const {
    return m_pointers.count(pointerId) > 0;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

void EventSystem::Reset() {
    // Held pointers are dropped without an OnPointerUp or OnEndDrag.
    m_pointers.clear();
    Input::Reset();
}

void EventSystem::InjectPointerDown(Vec2 pos, int pointerId) {
    if (IsPointerDown(pointerId)) InjectPointerUp(pos, pointerId);  // a lost release
    Input::SetPointer(pointerId, pos, true);
    PointerEventData d;
    d.pointerId = pointerId;
    d.position = d.pressPosition = pos;
    d.pressTime = Time::unscaledTime;
    d.eligibleForClick = true;
    SceneObject* hit = RaycastTopmost(pos);
    d.pointerCurrentRaycast.Reset(hit);
    d.rawPointerPress.Reset(hit);
    d.pointerDrag.Reset(HandlerObject<IDragHandler>(hit));
    SceneObject* press = ExecuteHierarchy<IPointerDownHandler>(
        hit, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not presses still becomes the press; otherwise a release
    // on it would have nothing to match.
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    d.pointerPress.Reset(press);
    // Stored after the handlers ran, so IsPointerDown is still false for this pointer inside
    // OnPointerDown.
    m_pointers[pointerId] = d;
}

void EventSystem::InjectPointerMove(Vec2 pos, int pointerId) {
    auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end()) {
        Input::SetPointer(pointerId, pos, false);
        return;
    }
    Input::SetPointer(pointerId, pos, true);
    PointerEventData d = it->second;
    d.delta = pos - d.position;
    d.position = pos;
    d.used = false;
    // The distance is taken from pressPosition, so small steps add up. With a threshold of 10, a
    // pointer (6, 8) away from the press has moved exactly 10 and starts the drag.
    if (d.pointerDrag && !d.dragging && (pos - d.pressPosition).Magnitude() >= pixelDragThreshold) {
        Execute<IBeginDragHandler>(d.pointerDrag.Get(), "OnBeginDrag",
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (d.dragging && d.pointerDrag && d.delta != Vec2{}) {
        // A drag ends the press of another object: it gets its release and no click.
        if (d.pointerPress && d.pointerPress.Get() != d.pointerDrag.Get()) {
            Execute<IPointerUpHandler>(d.pointerPress.Get(), "OnPointerUp",
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
            d.rawPointerPress.Reset();
        }
        Execute<IDragHandler>(d.pointerDrag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
    }
    // Looked up again since a handler may have released or reset the pointer, which would leave
    // the first iterator invalid.
    if (auto again = m_pointers.find(pointerId); again != m_pointers.end()) again->second = d;
}

void EventSystem::InjectPointerUp(Vec2 pos, int pointerId) {
    auto it = m_pointers.find(pointerId);
    Input::SetPointer(pointerId, pos, false);
    if (it == m_pointers.end()) return;
    PointerEventData d = it->second;
    // Erased before the handlers run, so a press they inject for the same pointer is kept.
    m_pointers.erase(it);
    d.delta = pos - d.position;
    d.position = pos;
    d.used = false;
    SceneObject* hit = RaycastTopmost(pos);
    d.pointerCurrentRaycast.Reset(hit);
    SceneObject* press = d.pointerPress.Get();
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    SceneObject* clickTarget = HandlerObject<IPointerClickHandler>(hit);
    // A release on a child of the press object can still click, since clickTarget is the nearest
    // click handler at or above the hit. Dragging the press object itself leaves eligibleForClick
    // set, so it can get both OnPointerClick and OnEndDrag.
    if (d.pointerPress && d.pointerPress.Get() == clickTarget && d.eligibleForClick)
        Execute<IPointerClickHandler>(clickTarget, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging && d.pointerDrag)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), "OnEndDrag",
                                 [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

}  // namespace rf
