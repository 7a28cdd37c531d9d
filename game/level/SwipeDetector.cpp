/*
 * Turns pointer positions into swipe directions. Press starts a detector for a pointer, Drag asks
 * that detector alone, and Release drops it; a second Press of the same id replaces the old
 * detector and its origin.
 */
#include "game/level/SwipeDetector.h"

#include <cmath>

namespace rf {

std::optional<Direction> SwipeDetector::Drag(Vec2 position, float threshold) {
    Vec2 d = position - m_origin;
    if (std::fabs(d.x) <= threshold && std::fabs(d.y) <= threshold) return std::nullopt;
    // Measuring restarts here and the excess is dropped: with threshold 50, a drag from (100, 100)
    // to (160, 130) gives one horizontal swipe, and the next needs more than 50 from (160, 130).
    m_origin = position;
    bool horizontal = std::fabs(d.x) > std::fabs(d.y);
    return SwipeDirection(horizontal, horizontal ? d.x : d.y);
}

void SwipeDetectors::Press(int pointerId, Vec2 position) {
    m_down.insert_or_assign(pointerId, SwipeDetector(position));
}

std::optional<Direction> SwipeDetectors::Drag(int pointerId, Vec2 position, float threshold) {
    SwipeDetector* d = Find(pointerId);
    if (!d) return std::nullopt;
    return d->Drag(position, threshold);
}

void SwipeDetectors::Release(int pointerId) {
    m_down.erase(pointerId);
}

SwipeDetector* SwipeDetectors::Find(int pointerId) {
    auto it = m_down.find(pointerId);
    return it == m_down.end() ? nullptr : &it->second;
}

}  // namespace rf
