#pragma once
// Directions of a train move and authored orientations of track pieces.
#include <cstdint>
#include <optional>
#include <string>

#include "game/level/Coord.h"

namespace rf {

enum class Direction : int32_t { Top = 0, Right = 1, Bottom = 2, Left = 3 };

enum class GridPieceDirection : int32_t {
    None = 0,
    Top = 1,
    Right = 2,
    Bottom = 3,
    Left = 4,
    TopRight = 5,
    BottomRight = 6,
    BottomLeft = 7,
    TopLeft = 8,
    Vertical = 9,
    Horizontal = 10,
    HorizontalTop = 11,
    HorizontalBottom = 12,
    VerticalRight = 13,
    VerticalLeft = 14,
    All = 15,
};

constexpr Direction kAllDirections[4] = {Direction::Top, Direction::Right, Direction::Bottom, Direction::Left};

// The one-cell step of a move.
constexpr Coord DirectionStep(Direction d) {
    switch (d) {
        case Direction::Top: return {1, 0, 0};
        case Direction::Right: return {0, 1, 0};
        case Direction::Bottom: return {-1, 0, 0};
        case Direction::Left: return {0, -1, 0};
    }
    return {};
}
constexpr Coord GetNextCoord(Coord c, Direction d) { return c + DirectionStep(d); }
// The move as a unit vector of the grid's plane.
constexpr Vec3 DirectionVector(Direction d) { return DirectionStep(d).Vector3(); }

// Top..Left of a piece are the move directions one value lower; anything else is no single direction.
constexpr std::optional<Direction> ToDirection(GridPieceDirection d) {
    auto v = static_cast<int32_t>(d);
    if (v >= 1 && v <= 4) return static_cast<Direction>(v - 1);
    return std::nullopt;
}

// The move a swipe asks for: its dominant axis and the sign of that component.
constexpr Direction SwipeDirection(bool horizontal, float sign) {
    if (horizontal) return sign > 0 ? Direction::Right : Direction::Left;
    return sign > 0 ? Direction::Top : Direction::Bottom;
}

// The Direction of a neighbouring step (a difference of two coordinates), if it is one.
std::optional<Direction> StepDirection(Coord step);

// Plain-text moves: "up", "right", "down", "left".
const char* MoveName(Direction d);
std::optional<Direction> ParseMove(const std::string& text);  // also accepts top/bottom and u/r/d/l
const char* GridPieceDirectionName(GridPieceDirection d);    // "?" for values outside the list

}  // namespace rf
