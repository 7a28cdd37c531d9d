#pragma once
// The window's pointers as the game's: mouse buttons and touches become
// pointer presses, drags and releases through the UI's event system, and the
// arrow keys become swipes (a quick drag past the game's swipe threshold).
#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "game/level/Direction.h"

namespace rf {

// Where the game's picture sits in the window.
struct ViewMapping {
    float viewX = 0, viewY = 0, viewW = 0, viewH = 0;  // drawable pixels, top left, y down
    float density = 1;                                 // drawable pixels per window point
    float windowW = 0, windowH = 0;                    // the window in points (touches are fractions of it)
    int gameWidth = 720, gameHeight = 1280;            // the device screen the game sees

    // A window point (SDL mouse coordinates) as game screen pixels, top left, y down.
    // Outside the picture: nothing, or the nearest edge point when `clamp` is set.
    std::optional<Vec2> ToGame(float x, float y, bool clamp = false) const;
};

class WindowRenderer;
// The mapping of a window and the renderer drawing the game into it, as of now.
ViewMapping MappingFor(SDL_Window* window, const WindowRenderer& renderer);

// The points of a synthetic swipe in screen pixels (lower left, y up): the
// press first, the release last, travelling 1.5 thresholds in a few steps so a
// drag measured from the press passes the threshold exactly once.
std::vector<Vec2> SwipePath(Vec2 start, Direction direction, float threshold);

class PointerInput {
public:
    // Feeds one SDL event to the event system; true when it was a pointer or swipe key.
    bool Handle(const SDL_Event& event, const ViewMapping& view);

    // A swipe made of pointer events, pressed at `start` (screen pixels, lower left, y up).
    static void InjectSwipe(Vec2 start, Direction direction, float threshold, int pointerId);
    // The swipe threshold of the game being played, in screen pixels.
    static float SwipeThreshold(int screenWidth);

    static constexpr int kMousePointer = 0;
    static constexpr int kKeyPointer = 9;  // apart from the mouse and the fingers

private:
    int FingerPointer(SDL_FingerID finger);
    std::map<SDL_FingerID, int> m_fingers;
    bool m_mouseDown = false;
};

}  // namespace rf
