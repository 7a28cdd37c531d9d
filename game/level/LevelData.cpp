#include "game/level/LevelData.h"

namespace rf {

std::string GridPieceTypeName(GridPieceType t) {
    static const char* const names[] = {"Default",  "Blank",    "Junction", "Bridge",   "SnakePiece",
                                        "Arrow",    "LongCat",  "Door",     "PinBall",  "PullPin",
                                        "PushHole", "PushCube", "FinishLine", "Entry"};
    auto v = static_cast<int32_t>(t);
    if (v >= 0 && v <= 13) return names[v];
    return std::to_string(v);
}

bool IsSupportedPieceType(GridPieceType t) {
    auto v = static_cast<int32_t>(t);
    return v >= 0 && v <= 8 && t != GridPieceType::Junction;
}

bool IsRefusedPieceType(GridPieceType t) {
    auto v = static_cast<int32_t>(t);
    return t == GridPieceType::Junction || (v >= 9 && v <= 13);
}

Coord PieceCoord(int32_t cols, int32_t rows, int32_t x, int32_t y) {
    int32_t col = x <= 0 ? cols / 2 + x : cols / 2 + x - 1;
    int32_t row = y <= 0 ? rows / 2 + y : rows / 2 + y - 1;
    return {row, col, 0};
}

Vec3 PieceDrawPosition(const GridPieceData& piece) {
    auto half = [](int32_t v) { return v <= 0 ? static_cast<float>(v) + 0.5f : static_cast<float>(v) - 0.5f; };
    return {half(piece.x), half(piece.y), 0};
}

int32_t CentredNumber(int32_t index, int32_t count) {
    int32_t v = index - count / 2;
    return v < 0 ? v : v + 1;
}

}  // namespace rf
