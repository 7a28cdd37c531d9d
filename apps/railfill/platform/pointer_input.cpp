/*
 * Turns SDL mouse, finger and arrow-key events into pointer presses, moves and releases on the
 * current EventSystem. A window point goes through ViewMapping to game pixels with y down, then
 * through FromWindowPixels to the screen coordinates the injected events use. Arrow keys skip that
 * path and replay a synthetic drag from the picture's centre. The mouse flag and the finger map
 * carry state between events, so a drag or release counts only after a press that landed inside
 * the picture.
 */
#include "apps/railfill/platform/pointer_input.h"

#include <algorithm>

#include "engine/device.h"
#include "engine/ui/event_system.h"
#include "game/level/GamePlay.h"
#include "game/level/TouchPad.h"
#include "render/sdl/window_renderer.h"

namespace rf {

std::optional<Vec2> ViewMapping::ToGame(float x, float y, bool clamp) const {
    if (viewW <= 0 || viewH <= 0) return std::nullopt;
    // Scales to drawable pixels before taking off the picture's offset: at density 2 with viewX
    // 100, x = 150 gives px = 200.
    float px = x * density - viewX, py = y * density - viewY;
    bool inside = px >= 0 && py >= 0 && px < viewW && py < viewH;
    if (!inside && !clamp) return std::nullopt;
    // Stopping one pixel short of the size keeps the result below gameWidth: a 360-pixel view of a
    // 720-pixel game tops out at 359 * 720 / 360 = 718.
    px = std::clamp(px, 0.f, viewW - 1);
    py = std::clamp(py, 0.f, viewH - 1);
    return Vec2{px * static_cast<float>(gameWidth) / viewW, py * static_cast<float>(gameHeight) / viewH};
}

std::vector<Vec2> SwipePath(Vec2 start, Direction direction, float threshold) {
    Vec2 d{0, 0};
    switch (direction) {
        case Direction::Top:
            d = {0, 1};
            break;
        case Direction::Right:
            d = {1, 0};
            break;
        case Direction::Bottom:
            d = {0, -1};
            break;
        case Direction::Left:
            d = {-1, 0};
            break;
    }
    std::vector<Vec2> path{start};
    // With a threshold of 50 the points lie 20, 40, 60 and 75 from the start, so the third move is
    // the first past it.
    for (float k : {0.4f, 0.8f, 1.2f, 1.5f}) path.push_back(start + d * (threshold * k));
    return path;
}

float PointerInput::SwipeThreshold(int screenWidth) {
    return GamePlay::CurrentSwipeThreshold(screenWidth);
}

void PointerInput::InjectSwipe(Vec2 start, Direction direction, float threshold, int pointerId) {
    EventSystem* events = EventSystem::Current();
    if (!events) return;
    std::vector<Vec2> path = SwipePath(start, direction, threshold);
    events->InjectPointerDown(path.front(), pointerId);
    for (size_t i = 1; i < path.size(); ++i) events->InjectPointerMove(path[i], pointerId);
    // The release repeats the last move's point, so it adds no travel of its own.
    events->InjectPointerUp(path.back(), pointerId);
}

int PointerInput::FingerPointer(SDL_FingerID finger) {
    auto it = m_fingers.find(finger);
    if (it != m_fingers.end()) return it->second;
    // Takes the lowest free id from 1 up, skipping the arrow keys' pointer: with 1 and 3 held, a
    // new finger gets 2; with 1 to 8 held, it gets 10.
    int id = 1;
    for (;; ++id) {
        bool used = false;
        for (auto& [f, p] : m_fingers) used = used || p == id;
        if (!used && id != kKeyPointer) break;
    }
    m_fingers[finger] = id;
    return id;
}

bool PointerInput::Handle(const SDL_Event& e, const ViewMapping& view) {
    EventSystem* events = EventSystem::Current();
    if (!events) return false;
    auto toScreen = [](Vec2 game) { return EventSystem::FromWindowPixels(game.x, game.y); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; they are taken as touches below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (auto p = view.ToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) {
                events->InjectPointerDown(toScreen(*p), kMousePointer);
                // Set only for a press inside the picture; one in the border is still reported as
                // handled, but its release is then ignored.
                m_mouseDown = true;
            }
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            // A held button keeps dragging past the picture's edge; hovering outside it is nothing.
            if (auto p =
                    view.ToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), m_mouseDown))
                events->InjectPointerMove(toScreen(*p), kMousePointer);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
                return false;
            m_mouseDown = false;
            // Clamped, so a button let go outside the picture still ends the drag, at the nearest
            // edge.
            if (auto p = view.ToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y), true))
                events->InjectPointerUp(toScreen(*p), kMousePointer);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are fractions of the window: 0.5 across 450 points is 225.
            float x = e.tfinger.x * view.windowW, y = e.tfinger.y * view.windowH;
            // A finger that went down outside the picture was not added to the map, so its later
            // moves and release inject nothing.
            bool known = m_fingers.count(e.tfinger.fingerId) > 0;
            if (e.type == SDL_FINGERDOWN) {
                auto p = view.ToGame(x, y);
                if (!p) return true;
                events->InjectPointerDown(toScreen(*p), FingerPointer(e.tfinger.fingerId));
            } else if (known) {
                auto p = view.ToGame(x, y, true);
                int id = m_fingers[e.tfinger.fingerId];
                if (e.type == SDL_FINGERMOTION) {
                    events->InjectPointerMove(toScreen(*p), id);
                } else {
                    events->InjectPointerUp(toScreen(*p), id);
                    // Erased after the release has used the id, which frees it for the next
                    // finger.
                    m_fingers.erase(e.tfinger.fingerId);
                }
            }
            return true;
        }
        case SDL_KEYDOWN: {
            // Auto-repeat is dropped, so holding an arrow makes one swipe.
            if (e.key.repeat) return false;
            std::optional<Direction> d;
            switch (e.key.keysym.sym) {
                case SDLK_UP:
                    d = Direction::Top;
                    break;
                case SDLK_RIGHT:
                    d = Direction::Right;
                    break;
                case SDLK_DOWN:
                    d = Direction::Bottom;
                    break;
                case SDLK_LEFT:
                    d = Direction::Left;
                    break;
                default:
                    return false;
            }
            // Only over the touch surface: a drag that started on a button could press it.
            Vec2 centre{view.gameWidth * 0.5f, view.gameHeight * 0.5f};
            SceneObject* hit = events->RaycastTopmost(centre);
            if (!hit || !hit->GetComponentInParent<TouchPad>()) return true;
            // No second press is sent while the key pointer still counts as down; the key is
            // reported as handled all the same.
            if (events->IsPointerDown(kKeyPointer)) return true;
            InjectSwipe(centre, *d, SwipeThreshold(Screen::width()), kKeyPointer);
            return true;
        }
        default:
            return false;
    }
}

ViewMapping MappingFor(SDL_Window* window, const WindowRenderer& renderer) {
    ViewMapping m;
    SDL_Rect view = renderer.Viewport();
    m.viewX = static_cast<float>(view.x);
    m.viewY = static_cast<float>(view.y);
    m.viewW = static_cast<float>(view.w);
    m.viewH = static_cast<float>(view.h);
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer.Renderer(), &ow, &oh);
    m.windowW = static_cast<float>(ww);
    m.windowH = static_cast<float>(wh);
    // Taken from the widths alone and applied to both axes: 900 output pixels over 450 points
    // gives 2. A zero width falls back to 1 instead of dividing by zero.
    m.density = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.f;
    m.gameWidth = Screen::width();
    m.gameHeight = Screen::height();
    return m;
}

}  // namespace rf
