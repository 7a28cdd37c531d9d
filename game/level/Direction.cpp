/*
 * Translates between directions, grid steps and text; unrecognised steps or words give an empty
 * optional, and values without a name give "?".
 */
#include "game/level/Direction.h"

#include <algorithm>
#include <cctype>

namespace rf {

// Matches exact one-cell steps only: (1, 0) is Top, while (2, 0), (1, 1) and a zero step give
// nothing.
std::optional<Direction> StepDirection(Coord step) {
    if (step.Height != 0) return std::nullopt;
    if (step == Coord(1, 0)) return Direction::Top;
    if (step == Coord(0, 1)) return Direction::Right;
    if (step == Coord(-1, 0)) return Direction::Bottom;
    if (step == Coord(0, -1)) return Direction::Left;
    return std::nullopt;
}

const char* MoveName(Direction d) {
    switch (d) {
        case Direction::Top: return "up";
        case Direction::Right: return "right";
        case Direction::Bottom: return "down";
        case Direction::Left: return "left";
    }
    return "?";
}

std::optional<Direction> ParseMove(const std::string& text) {
    std::string t = text;
    // Taking unsigned char keeps tolower defined for bytes that would be negative as plain char.
    // Spaces are not trimmed, so "UP" parses but " up" does not.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (t == "up" || t == "top" || t == "u") return Direction::Top;
    if (t == "right" || t == "r") return Direction::Right;
    if (t == "down" || t == "bottom" || t == "d") return Direction::Bottom;
    if (t == "left" || t == "l") return Direction::Left;
    return std::nullopt;
}

const char* GridPieceDirectionName(GridPieceDirection d) {
    // Indexed by enum value, so the order must follow GridPieceDirection: 5 reads "TopRight". A
    // new value needs its name here and a higher bound below.
    static const char* const names[] = {"None",        "Top",          "Right",           "Bottom",
                                        "Left",        "TopRight",     "BottomRight",     "BottomLeft",
                                        "TopLeft",     "Vertical",     "Horizontal",      "HorizontalTop",
                                        "HorizontalBottom", "VerticalRight", "VerticalLeft", "All"};
    auto v = static_cast<int32_t>(d);
    return v >= 0 && v <= 15 ? names[v] : "?";
}

}  // namespace rf
