#pragma once
// Swipes read from pointers, one detector per pointer and each from that pointer's own
// positions: a second finger resting on the board is no drag, and two fingers never add up
// into one. A pointer swipes once it has travelled past the threshold along either axis since
// its press or its last swipe; the longer axis and its sign give the direction (a tie goes
// vertical).
#include <map>
#include <optional>

#include "engine/math.h"
#include "game/level/Direction.h"

namespace rf {

// The screen width the drag distance is authored for.
inline constexpr float kTouchDistScreenWidth = 720.f;
// The drag that makes a swipe, in pixels: TouchDist pixels of a 720-pixel-wide screen, scaled to
// the screen's width. The game, the window's arrow keys and the runner's scripted swipes all
// measure with this one rule.
inline float SwipeThreshold(float touchDist, int screenWidth) {
    return touchDist / kTouchDistScreenWidth * static_cast<float>(screenWidth);
}

class SwipeDetector {
public:
    explicit SwipeDetector(Vec2 press) : m_origin(press) {}
    // The pointer is at `position` now: the swipe it has made, if any, measured from its press
    // or from where its last swipe was taken.
    std::optional<Direction> Drag(Vec2 position, float threshold);
    Vec2 Origin() const { return m_origin; }

    // Set when the rest of this press should move nothing (it started play from the start view).
    bool Spent = false;

private:
    Vec2 m_origin;
};

// The detectors of the pointers that are down, by pointer id.
class SwipeDetectors {
public:
    void Press(int pointerId, Vec2 position);
    // The swipe of one pointer; nothing for a pointer that is not down (its press was not seen).
    std::optional<Direction> Drag(int pointerId, Vec2 position, float threshold);
    void Release(int pointerId);
    void Clear() { m_down.clear(); }
    SwipeDetector* Find(int pointerId);
    int Count() const { return static_cast<int>(m_down.size()); }

private:
    std::map<int, SwipeDetector> m_down;
};

}  // namespace rf
